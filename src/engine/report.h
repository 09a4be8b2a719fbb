#pragma once
// zqt-report: the loading sequence and table log text, headless.
namespace zqt {
int zqt_report_main(int argc, char** argv);
}
