#pragma once
// The MASTER file converter: standard library only.
namespace zqt {
int zqtmeta_main(int argc, char** argv);
}
