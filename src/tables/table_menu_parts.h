#pragma once
// The pieces of the table function menu that live in files of their own.
#include "screens/common/button_screen_layout.h"
#include "tables/table_menu_screen.h"

namespace zqt {

// The client area as the menu lays it out: the client width and height
// kept by the shell.
ScreenFrame table_menu_frame(const Program& program);

// Paints the menu; after NEXT or PREV SYMBOL only the stock boxes.
void paint_table_menu(Program& program, TableMenuState& state, ws::Window client);

// MODIFY SYMBOL: the company name and target price dialogs for the current
// stock, then the stock is stored and written.
void modify_symbol(Program& program, ws::Window client);

}  // namespace zqt
