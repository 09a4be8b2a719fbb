#pragma once
// The colour selection control: the three modeless colour windows whose
// whole surface is one "ZqtDlg1" control, run by ZqtDlg in its colour kinds.
//
//   kind 107, template 6  "Select Graph Color": a chart element colour (slots 0..7)
//   kind 177, template 41 "Select Graph Palette Colors": the graph palette (slots 16..31)
//   kind 127, template 7  "Select Chart Color": a column's graph colour (0..15),
//                          read back from DialogRequest.value when it has closed
//
// Every step stores the colour at once (kinds 107 and 177), so the colour
// table is always what the window shows. OK, cancel and Escape all close the
// window the same way: DialogKind becomes 1 and the frame is destroyed, which
// makes the window behind repaint; that paint sees DialogKind 1, resets it
// and draws with the new colours.
#include <cstdint>
#include <string>

#include "engine/dialog_id.h"
#include "shell/dialog_kind.h"
#include "shell/program.h"

namespace zqt {

inline constexpr int16_t kTemplateElementColour = template_number(DialogId::kElementColour);
inline constexpr int16_t kTemplateGraphColour = template_number(DialogId::kGraphColour);
inline constexpr int16_t kTemplatePalette = template_number(DialogId::kPaletteColours);

// Opens the element colour window for slot 0..7. Returns the dialog frame.
ws::Window open_element_colour_dialog(Program& program, int16_t slot);
// Opens the palette window on entry 0.
ws::Window open_palette_dialog(Program& program);
// Opens the graph colour window after the caller has set DialogKind 127 and
// the DialogRequest fields it needs (value, minimum, maximum, display_id,
// big_step).
ws::Window open_graph_colour_dialog(Program& program);

// The colour kinds' part of ZqtDlg (DialogState::colour_proc): window is the
// "ZqtDlg1" control.
ws::MsgResult colour_control(Program& program, ws::Window control, ws::Msg msg, ws::MsgParam mp1,
                             ws::MsgParam mp2);

// The text the control shows for the request, by kind.
std::string colour_display_text(int16_t kind, const DialogRequest& request);

}  // namespace zqt
