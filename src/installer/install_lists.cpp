/*
 * Holds the installer's fixed tables and chooses, by data type, the parameter file and start lists
 * to install.
 */
#include "installer/install_lists.h"

namespace zqt {

const std::array<std::string_view, 12> kGroupDirectories = {
    "ALL",  "BANK", "CHEMICAL", "DRUG", "FOLIO", "FOOD",
    "GOLD", "HOT",  "MEDICAL",  "OIL",  "PAPER", "SOFTWARE",
};

// The order differs from kGroupDirectories, with HOT and FOLIO second and third here, so match the
// two tables by directory name and not by index.
const std::array<ProgramObject, 12> kProgramObjects = {{
    {"ALL", "ZQT/2 (All)", "<ZQT2_OS2A>"},
    {"HOT", "ZQT/2 (Hot List)", "<ZQT2_OS2H>"},
    {"FOLIO", "ZQT/2 (Portfolio)", "<ZQT2_OS2Z>"},
    {"BANK", "ZQT/2 (Bank)", "<ZQT2_OS2B>"},
    {"CHEMICAL", "ZQT/2 (Chemical)", "<ZQT2_OS2C>"},
    {"DRUG", "ZQT/2 (Drug)", "<ZQT2_OS2D>"},
    {"FOOD", "ZQT/2 (Food)", "<ZQT2_OS2F>"},
    {"GOLD", "ZQT/2 (GOLD)", "<ZQT2_OS2G>"},
    {"MEDICAL", "ZQT/2 (Medical)", "<ZQT2_OS2M>"},
    {"OIL", "ZQT/2 (Oil)", "<ZQT2_OS2O>"},
    {"PAPER", "ZQT/2 (Paper)", "<ZQT2_OS2P>"},
    {"SOFTWARE", "ZQT/2 (Software)", "<ZQT2_OS2S>"},
}};

const std::array<std::string_view, 20> kSampleSymbols = {
    "ALD",  "ANDW", "CCI",  "CHV", "G",   "GE",  "GT",  "HWP",  "INTC", "JPM",
    "LOTS", "MCD",  "NDSN", "OAT", "PVH", "SEE", "SGP", "TECD", "WEN",  "WHR",
};

const std::array<std::string_view, 19> kScripts = {
    "CIS1.ASP",   "CIS2.ASP",   "CIS3.ASP",  "CSW1.ASP",  "CSW2.ASP",  "CSW3.ASP",   "DJNR1.ASP",
    "DJNR2.ASP",  "DJNR3.ASP",  "DJW1.ASP",  "DJW2.ASP",  "DJW3.ASP",  "DJYEAR.ASP", "GENIE1.ASP",
    "GENIE2.ASP", "GENIE3.ASP", "NEWS1.ASP", "NEWS2.ASP", "NEWS3.ASP",
};

const std::array<std::string_view, 11> kCommonFiles = {
    "FAQ.DOC", "README.DOC", "UPGRADE.DOC", "ZQT2OS2.EXE", "ZQTMETA.EXE", "C01.ZQT",
    "C02.ZQT", "EPS.ZQT",    "TABLE.ZQT",   "PALETTE.ZQT", "ZQT2OS2.ICO",
};

namespace {

// Each pair is source name, then target name. The last name is a source only, since it replaces
// the start list.
const StartupFiles kNative = {{"PARMS.ZQT", "PARMS.ZQT"}, {"START.ZQT", "START.ZQT"}, "R256.ZQT"};
// PARM2.ZQT is installed as PARMS.ZQT and TC2000.ZQT as START.ZQT, so the installed names do not
// depend on the data type.
const StartupFiles kTc2000 = {{"PARM2.ZQT", "PARMS.ZQT"}, {"TC2000.ZQT", "START.ZQT"}, "T256.ZQT"};
const StartupFiles kMetaStock = {{"PARM2.ZQT", "PARMS.ZQT"}, {"META.ZQT", "START.ZQT"}, "M256.ZQT"};

}  // namespace

// A number other than 2 or 3 gets the native set, so there is no failure result for the caller to
// test.
const StartupFiles& startup_files(int data_type) {
    switch (data_type) {
    case 2: return kTc2000;
    case 3: return kMetaStock;
    default: return kNative;
    }
}

}  // namespace zqt
