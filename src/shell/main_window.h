#pragma once
// The process around the main window: opening it, and closing it after the
// message loop.
#include "shell/program.h"

namespace zqt {

// Registers the dialog templates and the colour swatch class, creates the
// main window (its creation message reaches the start screen), sizes it by
// the display and centres it.
void open_main_window(Program& program);

// Destroys the frame (whose destroy message runs the shutdown sequence when
// nothing ran it yet).
void close_main_window(Program& program);

// The whole process: the group lock, command line, window, message loop;
// returns the exit status: 0, 1 after a failed start-up, 5 when another
// program holds the group.
int run_program(Program& program, const char* argument);

}  // namespace zqt
