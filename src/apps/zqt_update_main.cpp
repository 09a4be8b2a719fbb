/*
 * Passes the command line to zqt_update_main and returns its result as exit status.
 */
#include "maintenance/update/update_tool.h"

int main(int argc, char** argv) { return zqt::zqt_update_main(argc, argv); }
