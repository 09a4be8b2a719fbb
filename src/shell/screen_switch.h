#pragma once
// What every screen does to hand the client window over, and to take it.
#include <cstdint>

#include "shell/program.h"
#include "shell/window_size.h"

namespace zqt {

// Sets the next screen mode and hides the client window; returns the status
// 1 that the screen procedure passes back. The screen destroys the child
// windows it created before it returns.
int16_t switch_screen(Program& program, ws::Window client, ScreenMode next);

// The start of every creation: show the client window again.
void show_client(ws::Window client);
void hide_client(ws::Window client);

// The first creation of the table function menu or the system date screen
// moves and sizes the frame from the saved window size; later creations
// leave it alone.
void restore_saved_window_size_once(Program& program, ws::Window client);

// The title bar, borders and present menu bar of the frame.
FrameParts frame_parts(ws::Window frame);

}  // namespace zqt
