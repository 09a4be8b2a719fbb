/*
 * Passes the command line to zqt_report_main and returns its result as exit status.
 */
#include "engine/report.h"

int main(int argc, char** argv) { return zqt::zqt_report_main(argc, argv); }
