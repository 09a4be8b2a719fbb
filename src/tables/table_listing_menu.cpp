/*
 * Builds the table listing's menu as a tree: movement commands and the exit at the top level,
 * symbol, group and log commands in a submenu.
 */
#include <string>

#include "tables/table_listing_screen.h"

namespace zqt {

namespace {

ws::MenuItem item(int16_t id, std::string text) { return ws::MenuItem{id, std::move(text), {}}; }

}  // namespace

ws::MenuTemplate table_listing_menu() {
    ws::MenuTemplate m;
    m.id = kListingMenuId;
    // The tilde marks the mnemonic letter, which has to differ within a level: PgDn uses n because
    // Down has D.
    m.items = {
        item(kListTop, "~Top"),
        item(kListBottom, "~Bottom"),
        item(kListPageUp, "~PgUp"),
        item(kListPageDown, "PgD~n"),
        item(kListUp, "~Up"),
        item(kListDown, "~Down"),
        item(kListLeft, "~Left"),
        item(kListRight, "~Right"),
        ws::MenuItem{0,
                     "~Other",
                     {item(kListNextSymbol, "~Next Symbol"), item(kListPrevSymbol, "~Prev Symbol"),
                      item(kListNextGroup, "Next ~Group"), item(kListPrevGroup, "Prev G~roup"),
                      item(kListLogTable, "~Log Table")}},
        item(kListExit, "E~xit"),
    };
    return m;
}

}  // namespace zqt
