/*
 * Passes the command line to zqtmeta_main and returns its result as exit status.
 */
#include "converter/zqtmeta.h"

int main(int argc, char** argv) { return zqt::zqtmeta_main(argc, argv); }
