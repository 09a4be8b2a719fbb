#pragma once
// What a caller tells the common dialog procedure before a dialog and reads
// back after it. One dialog at a time uses it.
#include <cstdint>
#include <functional>
#include <string>

#include "shell/dialog_kind.h"
#include "winsys/messages.h"

namespace zqt {

struct Program;

struct DialogRequest {
    int16_t value = 0;  // the chosen value or button
    // Stepping and colour dialogs: the range of the value and the step of
    // << and >> (the graph type dialog keeps its horizontal button there).
    int16_t minimum = 0;
    int16_t maximum = 0;
    int16_t big_step = 0;
    int16_t display_id = 0;     // the control that shows the value
    int16_t upper_text_id = 0;  // the control above it (symbol, table, colour)
    int16_t opening_value = 0;  // the value when the dialog opened
    // Entry dialogs: each field's control and the characters it keeps.
    int16_t first_field_id = 0;
    int16_t first_field_size = 0;
    int16_t second_field_id = 0;
    int16_t second_field_size = 0;
    int16_t colour_index = 0;
    int16_t palette_slot = 0;
};

struct DialogState {
    int16_t dialog_kind = 0;     // `DialogKind`
    DialogRequest request;       // `DialogRequest`
    std::string text_buffer;     // first entry field, and every formatted display text
    std::string second_text;     // second entry field
    std::string caption;         // caption of kinds 252 and 254
    int16_t focus_position = 1;  // 1 << , 2 < , 3 OK, 4 > , 5 >> , 6 NEXT (kind 177)
    // Cancel and Escape put back what the dialog opened with: the request
    // and the current stock (which the symbol dialog's steps select).
    DialogRequest opened_request;
    int16_t opened_stock = 0;
    // The last modal dialog was closed with Cancel or Escape: nothing it
    // showed is to be taken.
    bool cancelled = false;
    // The colour kinds' handling (the colour selection control); without it
    // their messages go to the default window procedure.
    std::function<ws::MsgResult(Program&, ws::Window, ws::Msg, ws::MsgParam, ws::MsgParam)> colour_proc;
};

}  // namespace zqt
