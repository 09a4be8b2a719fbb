#pragma once
// zqt-update: the automated update of the update screen, run from the
// command line in a group directory, for a nightly job.
namespace zqt {
int zqt_update_main(int argc, char** argv);
}
