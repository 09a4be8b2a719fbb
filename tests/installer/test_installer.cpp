// The installer end to end on the record back end: scripted answers, a flat
// copy of the distribution in the current directory, the drives and the
// desktop entries inside a scratch directory.
#include <algorithm>
#include <cctype>
#include <deque>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/test_support.h"
#include "installer/desktop_entry.h"
#include "installer/install_lists.h"
#include "installer/install_state.h"
#include "installer/installer_window.h"
#include "store/colour_index.h"
#include "store/dos_path.h"
#include "winsys/record/record_window_system.h"
#include "winsys/winsys.h"

namespace zqt {
namespace {

namespace fs = std::filesystem;
using ws::MbResult;
constexpr MbResult Yes = MbResult::Yes;
constexpr MbResult No = MbResult::No;

// The tests compare box texts with these strings exactly, down to the blanks before the question
// marks and colons, so a change of wording in the installer has to be made here as well.
constexpr const char* kDriveC = "Install to Drive C: ?";
constexpr const char* kDriveD = "Install to Drive D: ?";
constexpr const char* kDriveE = "Install to Drive E: ?";
constexpr const char* kColours = "Are you using a 256-color graphics driver?";
constexpr const char* kTc2000 = "Are your data files TC2000 format?";
constexpr const char* kMetaStock = "Are your data files MetaStock format?";
constexpr const char* kDesktop = "Create Desktop Folder For ZQT/2 V2.1 For OS/2 Version?";
constexpr const char* kMultiple = "Note : This install program may be executed multiple times";
constexpr const char* kComplete = "ZQT/2 V2.1 For OS/2 Installation Complete!";

// A record back end that lets a test look around before each message box,
// and that ends an endless drive loop rather than hanging the suite.
class WatchedDesktop : public ws::RecordWindowSystem {
public:
    // Called just before a box is recorded. The index counts from zero, so 0 is the first box of
    // the run.
    std::function<void(size_t index, std::string_view text)> before_box;

    MbResult show_message_box(ws::Window owner, std::string_view text, std::string_view title,
                              ws::MbButtons buttons, ws::MbIcon icon) override {
        // The base class has not recorded this box yet, so the number of boxes so far is its
        // index. In the test that refuses every drive, index 3 is the second question about drive
        // C.
        if (before_box) before_box(message_boxes().size(), text);
        // Unlisted questions are answered No, and three times No starts the drive questions again.
        // Once 101 boxes are on record each further one queues a Yes, which accepts a drive and
        // lets the loop end.
        if (message_boxes().size() > 100) answer_message_box(Yes);
        return RecordWindowSystem::show_message_box(owner, text, title, buttons, icon);
    }
};

// Lists the direct entries of a directory, subdirectories included, sorted because the iterator
// promises no order. A directory that does not exist gives an empty list instead of an exception,
// so an empty result does not prove that the directory is there.
std::vector<std::string> files_in(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The constructor lays out the distribution and points the installer at the scratch directory,
// install() makes one run, and the members then show what that run asked and left behind. Only
// drive C is mapped by a variable; the tests look for D and E as its siblings.
class InstallerTest : public ::testing::Test {
protected:
    InstallerTest() {
        setenv("ZQT_DRIVE_C", (dir / "C").c_str(), 1);
        setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        fs::create_directories(dist);
        // Subdirectories of the source are flattened by keeping only the file name. Two files of
        // the same name in different subdirectories would make copy_file throw, since it does not
        // overwrite by default.
        for (const auto& e : fs::recursive_directory_iterator(fs::path(ZQT_SOURCE_DIR) / "dist"))
            if (e.is_regular_file()) fs::copy_file(e.path(), dist / e.path().filename());
        put_program("ZQT2OS2.EXE");
        put_program("ZQTMETA.EXE");
        // This text is no icon image. With it the tests expect entries to name the icon file by
        // its path; the theme name zqt2os2 is expected only after the distribution's own icon has
        // been copied over it.
        test::write_file(dist / "ZQT2OS2.ICO", "icon stand-in");
        // The installer reads the distribution from the current directory. That directory and the
        // environment belong to the whole process, so these tests cannot run side by side in
        // threads.
        fs::current_path(dist);
    }
    ~InstallerTest() override {
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
    }

    // Writes a shell script that does nothing and marks it executable, so that a test can check
    // that the execute permission survives the copy.
    void put_program(const std::string& name) const {
        test::write_file(dist / name, "#!/bin/sh\nexit 0\n");
        fs::permissions(dist / name, fs::perms(0755));
    }

    // One run of the installer with these answers (unlisted questions: No).
    void install(std::vector<MbResult> answers) {
        // Each run gets a desktop of its own, so boxes and leftover answers of an earlier run do
        // not mix with the new ones. A deque keeps references to its elements valid when another
        // is added at the end.
        WatchedDesktop& d = desktops.emplace_back();
        d.before_box = before_box;
        // Ends the previous scope before the next one begins. A plain assignment would construct
        // the new scope first and destroy the old one after it, which breaks their nesting.
        active.reset();
        active = std::make_unique<ws::ScopedWindowSystem>(d);
        // Answers are queued in the order of the questions, so each list must follow the dialogue:
        // drives, colours, data formats, desktop folder.
        for (MbResult a : answers) d.answer_message_box(a);
        // Clears the choices and window handles of the previous run. The object itself stays the
        // same, so hooks that captured the fixture can read state.frame while the installer is
        // running.
        state = InstallState{};
        run_installer(state);
    }
    // Needs at least one install() before it, since back() of an empty deque is undefined.
    const WatchedDesktop& last() const { return desktops.back(); }
    std::vector<std::string> box_texts() const {
        std::vector<std::string> t;
        for (const auto& b : last().message_boxes()) t.push_back(b.text);
        return t;
    }
    std::string dist_file(const std::string& name) const { return test::read_file(dist / name); }

    // Declared first because the paths below are built from it, and members are initialised in
    // order of declaration. It is also destroyed last.
    test::ScratchDir dir;
    fs::path dist = dir / "DIST";
    fs::path root = dir / "C" / "ZQT2O";
    fs::path applications = dir / "xdg" / "applications";
    fs::path directories = dir / "xdg" / "desktop-directories";
    fs::path menus = dir / "config" / "menus" / "applications-merged";
    // Set it before install(), which copies it into the new desktop. It stays in force for later
    // runs of the same test.
    std::function<void(size_t, std::string_view)> before_box;
    std::deque<WatchedDesktop> desktops;
    // Declared after desktops so that it is destroyed first, while the desktop it refers to still
    // exists.
    std::unique_ptr<ws::ScopedWindowSystem> active;
    InstallState state;
};

// Checks the part of the tree that does not depend on the data type, which is why both the native
// and the foreign tests call it.
void expect_common_files(const fs::path& root, const fs::path& dist) {
    for (std::string_view f : kCommonFiles)
        EXPECT_EQ(test::read_file(root / f), test::read_file(dist / f)) << f;
    // The loop below only finds missing or wrong notes; the count also catches extra ones.
    EXPECT_EQ(files_in(root / "NOTES").size(), 20u);
    for (std::string_view s : kSampleSymbols) {
        const std::string name = std::string(s) + ".NOT";
        EXPECT_EQ(test::read_file(root / "NOTES" / name), test::read_file(dist / name)) << name;
    }
    // Comparing the whole listing shows that a group directory starts with its BASENAME and
    // nothing else.
    for (std::string_view g : kGroupDirectories)
        EXPECT_EQ(files_in(root / g), std::vector<std::string>{"BASENAME"}) << g;
    EXPECT_EQ(test::read_file(root / "HOT" / "BASENAME"), test::read_file(dist / "BASENAME"));
}

TEST_F(InstallerTest, NativeInstallLaysOutTheTreeAndTheDesktopFolder) {
    // The window has to be examined while the first question is open, because the installer has
    // destroyed it by the time install() returns.
    before_box = [&](size_t index, std::string_view) {
        if (index != 0) return;
        EXPECT_EQ(ws::query_window_text(state.frame), "ZQT/2 V2 For OS/2 Installation");
        const ws::WindowPos pos = ws::query_window_pos(state.frame);
        // The frame is centred on a desktop of 1024 by 768: (1024 - 360) / 2 = 332 across and (768
        // - 200) / 2 = 284 up.
        EXPECT_EQ(pos.x, (1024 - 360) / 2);
        EXPECT_EQ(pos.y, (768 - 200) / 2);
        EXPECT_EQ(pos.cx, 360);
        EXPECT_EQ(pos.cy, 200);
        const ws::Rect client = ws::query_window_rect(state.client);
        const auto& ops = desktops.back().ops();
        // Looks for one red fill of exactly the client rectangle; a fill of only a part of it
        // would not count.
        EXPECT_TRUE(std::any_of(ops.begin(), ops.end(), [&](const ws::DrawOp& op) {
            return op.kind == ws::DrawOp::Kind::FillRect && op.colour == CLR_RED && op.rect == client;
        }));
        EXPECT_FALSE(fs::exists(root));
    };
    // Yes to drive C, No to 256 colours, No to both foreign formats, which leaves native data, and
    // Yes to the desktop folder.
    install({Yes, No, No, No, Yes});

    EXPECT_EQ(box_texts(), (std::vector<std::string>{kDriveC, kColours, kTc2000, kMetaStock, kDesktop,
                                                     kMultiple, kComplete}));
    for (size_t i = 0; i < last().message_boxes().size(); ++i) {
        const ws::ShownMessageBox& b = last().message_boxes()[i];
        EXPECT_EQ(b.title, "ZqtOS2");
        EXPECT_EQ(b.icon, ws::MbIcon::Warning);
        EXPECT_EQ(b.buttons, i < 5 ? ws::MbButtons::YesNo : ws::MbButtons::Ok);
    }
    EXPECT_EQ(last().unanswered(), 2);  // the two notes
    EXPECT_TRUE(last().quit_seen());
    EXPECT_FALSE(ws::is_window(state.frame));
    EXPECT_EQ(state.target_drive, DRIVE_C);
    EXPECT_EQ(state.data_type, NATIVE_DATA);
    EXPECT_EQ(state.colour_choice, ORDINARY_DRIVER);

    // The expected listing is put together in full and sorted like the result of files_in, so a
    // stray file in the root fails the test as surely as a missing one.
    std::vector<std::string> top(kCommonFiles.begin(), kCommonFiles.end());
    top.insert(top.end(), kGroupDirectories.begin(), kGroupDirectories.end());
    for (const char* more : {"ASP", "DATA", "NOTES", "PARMS.ZQT", "START.ZQT"}) top.push_back(more);
    std::sort(top.begin(), top.end());
    EXPECT_EQ(files_in(root), top);
    EXPECT_EQ(test::read_file(root / "START.ZQT"), dist_file("START.ZQT"));
    EXPECT_EQ(test::read_file(root / "PARMS.ZQT"), dist_file("PARMS.ZQT"));
    expect_common_files(root, dist);
    EXPECT_EQ(files_in(root / "DATA").size(), 20u);
    for (std::string_view s : kSampleSymbols) {
        const std::string name = std::string(s) + ".DAT";
        EXPECT_EQ(test::read_file(root / "DATA" / name), dist_file(name)) << name;
    }
    // The listing is sorted but kScripts is taken as it stands, so that table has to be kept in
    // sorted order.
    EXPECT_EQ(files_in(root / "ASP"), std::vector<std::string>(kScripts.begin(), kScripts.end()));
    EXPECT_EQ(test::read_file(root / "ASP" / "DJNR2.ASP"), dist_file("DJNR2.ASP"));
    EXPECT_EQ(fs::status(root / "ZQT2OS2.EXE").permissions() & fs::perms::owner_exec,
              fs::perms::owner_exec);

    const fs::path folder = applications / "ZQT2V21C_FOLDER";
    std::vector<std::string> entries;
    // Object ids carry angle brackets, which the file names leave out: <ZQT2_OS2A> becomes
    // ZQT2_OS2A.desktop.
    for (const ProgramObject& o : kProgramObjects)
        entries.push_back(std::string(o.object_id.substr(1, o.object_id.size() - 2)) + ".desktop");
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(files_in(folder), entries);
    const std::string c = fs::absolute(dir / "C").string();
    EXPECT_EQ(test::read_file(directories / "ZQT2V21C_FOLDER.directory"),
              "[Desktop Entry]\nType=Directory\nName=ZQT/2 V2.1\nIcon=" + c +
                  "/ZQT2O/ZQT2OS2.ICO\nX-ZQT-ObjectId=<ZQT2V21C_FOLDER>\n");
    // The path is escaped twice. Eight backslashes in this literal are four in the file; undoing
    // the escapes of the string value leaves two, and undoing the Exec quoting leaves the one in
    // C:\ZQT2O\START.ZQT.
    EXPECT_EQ(
        test::read_file(folder / "ZQT2_OS2A.desktop"),
        "[Desktop Entry]\nType=Application\nName=ZQT/2 (All)\n"
        "Exec=\"env\" \"ZQT_ROOT=" +
            c + "\" \"ZQT_DRIVE_C=" + c + "\" \"" + c +
            "/ZQT2O/ZQT2OS2.EXE\" \"C:\\\\\\\\ZQT2O\\\\\\\\START.ZQT\"\n"
            "Path=" +
            c + "/ZQT2O/ALL\nIcon=" + c +
            "/ZQT2O/ZQT2OS2.ICO\n"
            "Categories=Office;Finance;X-ZQT2V21C_FOLDER;\nTerminal=false\nX-ZQT-ObjectId=<ZQT2_OS2A>\n");
    // An object whose title and directory differ: Portfolio starts in FOLIO, so the path cannot be
    // derived from the title.
    const std::string folio = test::read_file(folder / "ZQT2_OS2Z.desktop");
    EXPECT_NE(folio.find("\nName=ZQT/2 (Portfolio)\n"), std::string::npos);
    EXPECT_NE(folio.find("\nPath=" + c + "/ZQT2O/FOLIO\n"), std::string::npos);
}

TEST_F(InstallerTest, NoToEveryDriveAsksForCAgainBeforeCreatingAnything) {
    // Box 3 is the first question of the second round. No drive directory may exist by then, since
    // no drive has been accepted.
    before_box = [&](size_t index, std::string_view text) {
        if (index != 3) return;
        EXPECT_EQ(text, kDriveC);
        EXPECT_FALSE(fs::exists(dir / "C"));
        EXPECT_FALSE(fs::exists(dir / "D"));
        EXPECT_FALSE(fs::exists(dir / "E"));
    };
    // Three refusals, then No to C, No to D and Yes to E. The remaining questions get the default
    // No.
    install({No, No, No, No, No, Yes});
    const std::vector<std::string> texts = box_texts();
    ASSERT_GE(texts.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 7),
              (std::vector<std::string>{kDriveC, kDriveD, kDriveE, kDriveC, kDriveD, kDriveE, kColours}));
    EXPECT_EQ(state.target_drive, DRIVE_E);
    EXPECT_TRUE(fs::is_directory(dir / "E" / "ZQT2O" / "SOFTWARE"));
    EXPECT_FALSE(fs::exists(dir / "C"));
}

// One row of the table below: the label for failure messages, the scripted answers, the
// distribution file expected as START.ZQT, and the notes that come before the two closing boxes.
struct ForeignCase {
    const char* name;
    std::vector<MbResult> answers;
    const char* start_list;
    std::vector<std::string> notes;
};

TEST_F(InstallerTest, ForeignDataTypesGetNoSamplesAndFourNotes) {
    const std::vector<std::string> tc_notes = {
        "Note : No sample data files are supplied for TC2000",
        "Note : ZQT/2 date must be adjusted to match date of your TC2000 data files",
        "Note : Verify that file \\ZQT2O\\START.ZQT parameter #2 is correct",
        "Note : Copy your TC2000 BASENAME file to \\ZQT2O\\ALL\\BASENAME"};
    const std::vector<std::string> meta_notes = {
        "Note : No sample data files are supplied for MetaStock",
        "Note : ZQT/2 date must be adjusted to match date of your MetaStock data files",
        "Note : Verify that file \\ZQT2O\\START.ZQT parameter #2 is correct",
        "Note : MetaStock users must run program ZQTMETA.EXE (see README.DOC section 1.03)"};
    // The TC2000 rows list no answer for the MetaStock question, since the format is already
    // settled. Each row ends with No to the desktop folder.
    const std::vector<ForeignCase> cases = {
        {"TC2000", {Yes, No, Yes, No}, "TC2000.ZQT", tc_notes},
        {"TC2000 256", {Yes, Yes, Yes, No}, "T256.ZQT", tc_notes},
        {"MetaStock", {Yes, No, No, Yes, No}, "META.ZQT", meta_notes},
        {"MetaStock 256", {Yes, Yes, No, Yes, No}, "M256.ZQT", meta_notes},
    };
    for (const ForeignCase& fc : cases) {
        SCOPED_TRACE(fc.name);
        // Makes every case a first installation, so that nothing checked below can be left over
        // from the case before.
        fs::remove_all(dir / "C");
        install(fc.answers);
        EXPECT_EQ(test::read_file(root / "START.ZQT"), dist_file(fc.start_list));
        EXPECT_EQ(test::read_file(root / "PARMS.ZQT"), dist_file("PARM2.ZQT"));
        EXPECT_FALSE(fs::exists(root / "DATA"));
        EXPECT_FALSE(fs::exists(root / "ASP"));
        expect_common_files(root, dist);
        const std::vector<std::string> texts = box_texts();
        ASSERT_GE(texts.size(), 6u);
        // The four notes of the data type and the two closing boxes make the last six. The desktop
        // question must stand directly before them.
        std::vector<std::string> tail(texts.end() - 6, texts.end());
        std::vector<std::string> expected = fc.notes;
        expected.push_back(kMultiple);
        expected.push_back(kComplete);
        EXPECT_EQ(tail, expected);
        EXPECT_EQ(texts[texts.size() - 7], kDesktop);
        EXPECT_FALSE(fs::exists(applications));
    }
}

TEST_F(InstallerTest, NativeWith256ColoursReplacesTheStartListCopiedFirst) {
    install({Yes, Yes, No, No, No});
    EXPECT_EQ(test::read_file(root / "START.ZQT"), dist_file("R256.ZQT"));
    EXPECT_EQ(state.colour_choice, DRIVER_256_COLOURS);

    // Without the 256-colour start list the native one stays in place.
    fs::remove_all(dir / "C");
    // Only the scratch copy of the distribution loses the file; the source directory is not
    // touched.
    fs::remove(dist / "R256.ZQT");
    install({Yes, Yes, No, No, No});
    EXPECT_EQ(test::read_file(root / "START.ZQT"), dist_file("START.ZQT"));
}

TEST_F(InstallerTest, NoToTheDesktopQuestionCreatesNoObjects) {
    install({Yes, No, No, No, No});
    EXPECT_FALSE(fs::exists(applications));
    EXPECT_EQ(box_texts().back(), kComplete);
    EXPECT_EQ(box_texts().size(), 7u);
}

TEST_F(InstallerTest, RunningAgainReplacesEveryCopiedFileAndObject) {
    install({Yes, No, No, No, Yes});
    // New text in the distribution makes a file copied by the second run distinguishable from one
    // left by the first.
    test::write_file(dist / "START.ZQT", "new start list\n");
    test::write_file(dist / "GE.DAT", "new data\n");
    test::write_file(dist / "BASENAME", "new list\n");
    test::write_file(dist / "CCI.NOT", "new note\n");
    // The old text is longer than the new on purpose: a copy that wrote over it without truncating
    // would leave its tail behind.
    test::write_file(root / "DATA" / "GE.DAT", "edited by the user, far longer than the new one\n");
    // This file does not come from the distribution, so a second run has to leave it alone.
    test::write_file(root / "OIL" / "LOG.ZQT", "kept\n");
    install({Yes, No, No, No, Yes});
    EXPECT_EQ(test::read_file(root / "START.ZQT"), "new start list\n");
    EXPECT_EQ(test::read_file(root / "DATA" / "GE.DAT"), "new data\n");
    EXPECT_EQ(test::read_file(root / "NOTES" / "CCI.NOT"), "new note\n");
    for (std::string_view g : kGroupDirectories)
        EXPECT_EQ(test::read_file(root / g / "BASENAME"), "new list\n") << g;
    EXPECT_EQ(test::read_file(root / "OIL" / "LOG.ZQT"), "kept\n");
    EXPECT_EQ(files_in(applications), std::vector<std::string>{"ZQT2V21C_FOLDER"});
    EXPECT_EQ(files_in(applications / "ZQT2V21C_FOLDER").size(), 12u);
}

// Every file below a directory, as paths relative to it.
std::vector<std::string> tree_of(const fs::path& dir) {
    // Unlike files_in this throws if the directory is missing, and it lists regular files only, as
    // in DATA/GE.DAT.
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) names.push_back(e.path().lexically_relative(dir).string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(InstallerTest, RunningAgainKeepsTheUsersChangedFilesInABackup) {
    install({Yes, No, No, No, No});
    // A first installation replaces nothing, so it leaves neither a backup directory nor a log.
    EXPECT_FALSE(fs::exists(root / "BACKUP"));
    EXPECT_FALSE(fs::exists(root / "INSTALL.LOG"));
    test::write_file(root / "DATA" / "GE.DAT", "edited by the user\n");
    test::write_file(root / "PARMS.ZQT", "the user's date\n");
    test::write_file(root / "EPS.ZQT", "the user's earnings\n");
    test::write_file(root / "HOT" / "BASENAME", "the user's hot list\n");

    // With 256 colours START.ZQT is written twice: the first copy is the
    // distribution's own and is not kept when the second replaces it.
    install({Yes, Yes, No, No, No});
    // The dialogue is the same as in a first installation: kept files are reported in the log, not
    // in a box.
    EXPECT_EQ(box_texts(), (std::vector<std::string>{kDriveC, kColours, kTc2000, kMetaStock, kDesktop,
                                                     kMultiple, kComplete}));
    EXPECT_EQ(test::read_file(root / "DATA" / "GE.DAT"), dist_file("GE.DAT"));
    EXPECT_EQ(test::read_file(root / "START.ZQT"), dist_file("R256.ZQT"));
    const std::vector<std::string> backups = files_in(root / "BACKUP");
    ASSERT_EQ(backups.size(), 1u);
    const std::string stamp = backups[0];
    // The name of a backup is eight digits, a hyphen at index 8 and six digits, 15 characters in
    // all.
    ASSERT_EQ(stamp.size(), 15u);
    for (size_t i = 0; i < stamp.size(); ++i)
        EXPECT_TRUE(i == 8 ? stamp[i] == '-' : std::isdigit(static_cast<unsigned char>(stamp[i]))) << stamp;
    const fs::path kept = root / "BACKUP" / stamp;
    // Only the four edited files are kept. START.ZQT was replaced as well, but nobody had changed
    // it.
    EXPECT_EQ(tree_of(kept),
              (std::vector<std::string>{"DATA/GE.DAT", "EPS.ZQT", "HOT/BASENAME", "PARMS.ZQT"}));
    EXPECT_EQ(test::read_file(kept / "DATA" / "GE.DAT"), "edited by the user\n");
    EXPECT_EQ(test::read_file(kept / "PARMS.ZQT"), "the user's date\n");
    const std::string b = "BACKUP\\" + stamp + "\\";
    // The log names files by DOS paths and in the order they were replaced, hence PARMS.ZQT before
    // DATA, whereas tree_of sorts its list.
    EXPECT_EQ(test::read_file(root / "INSTALL.LOG"),
              "Kept PARMS.ZQT In " + b + "PARMS.ZQT\nKept DATA\\GE.DAT In " + b + "DATA\\GE.DAT\n" +
                  "Kept EPS.ZQT In " + b + "EPS.ZQT\nKept HOT\\BASENAME In " + b + "HOT\\BASENAME\n");

    // A third run finds nothing changed and keeps nothing; the next change
    // gets a backup of its own even within the same second.
    install({Yes, Yes, No, No, No});
    EXPECT_EQ(files_in(root / "BACKUP").size(), 1u);
    test::write_file(root / "PARMS.ZQT", "changed again\n");
    install({Yes, Yes, No, No, No});
    // The second backup must get a directory of its own and leave the first as it was, or the
    // user's earlier version would be lost.
    ASSERT_EQ(files_in(root / "BACKUP").size(), 2u);
    EXPECT_EQ(test::read_file(kept / "PARMS.ZQT"), "the user's date\n");
}

TEST_F(InstallerTest, DriveDAfterCGivesASecondFolderThatTakesTheObjects) {
    install({Yes, No, No, No, Yes});
    // An entry of another folder with a program object's id is replaced too;
    // other entries are left alone.
    fs::create_directories(applications / "other");
    // The entry has nothing but the id line, so it can only be recognised by that id, not by its
    // file name or folder. The file mine.desktop has no id and must survive.
    test::write_file(applications / "other" / "stray.desktop",
                     "[Desktop Entry]\nX-ZQT-ObjectId=<ZQT2_OS2H>\n");
    test::write_file(applications / "other" / "mine.desktop", "[Desktop Entry]\nName=mine\n");
    install({No, Yes, No, No, No, Yes});
    EXPECT_EQ(state.target_drive, DRIVE_D);
    EXPECT_TRUE(fs::is_regular_file(dir / "D" / "ZQT2O" / "DATA" / "WHR.DAT"));
    // files_in cannot tell an empty folder from a missing one; what matters is that no entry for
    // drive C remains, since the object ids are the same on both drives.
    EXPECT_TRUE(files_in(applications / "ZQT2V21C_FOLDER").empty());
    EXPECT_EQ(files_in(applications / "ZQT2V21D_FOLDER").size(), 12u);
    EXPECT_EQ(files_in(applications / "other"), std::vector<std::string>{"mine.desktop"});
    EXPECT_EQ(files_in(directories),
              (std::vector<std::string>{"ZQT2V21C_FOLDER.directory", "ZQT2V21D_FOLDER.directory"}));
    EXPECT_NE(test::read_file(directories / "ZQT2V21D_FOLDER.directory")
                  .find("X-ZQT-ObjectId=<ZQT2V21D_FOLDER>\n"),
              std::string::npos);
    const std::string gold = test::read_file(applications / "ZQT2V21D_FOLDER" / "ZQT2_OS2G.desktop");
    EXPECT_NE(gold.find("\nName=ZQT/2 (GOLD)\n"), std::string::npos);
    EXPECT_NE(gold.find("\nCategories=Office;Finance;X-ZQT2V21D_FOLDER;\n"), std::string::npos);
    EXPECT_NE(gold.find("\nPath=" + fs::absolute(dir / "D").string() + "/ZQT2O/GOLD\n"), std::string::npos);
}

// Undoes the quoting of an Exec value that has already been unescaped as a
// string value, the way a desktop launcher reads it.
std::vector<std::string> exec_words(const std::string& exec) {
    std::vector<std::string> words;
    std::string cur;
    // The flag any records that the current word had quotes. Without it an argument written as ""
    // would be dropped, because cur is empty in that case too.
    bool quoted = false, any = false;
    for (size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        // A backslash escapes the next character only inside quotes, and a doubled percent sign
        // stands for one. An escaped quote is taken here, before the next branch could see it as
        // the end of the quoting.
        if (quoted && c == '\\' && i + 1 < exec.size()) cur += exec[++i];
        else if (c == '"') quoted = !quoted, any = true;
        else if (c == '%' && i + 1 < exec.size() && exec[i + 1] == '%') cur += c, ++i;
        else if (c == ' ' && !quoted) {
            // Several blanks in a row add no empty words, as neither condition holds after the
            // first.
            if (any || !cur.empty()) words.push_back(cur);
            cur.clear();
            any = false;
        } else cur += c;
    }
    // The last word has no blank after it to end it.
    if (any || !cur.empty()) words.push_back(cur);
    return words;
}

// The words of an entry's Exec line as a launcher runs them.
std::vector<std::string> entry_exec_words(const std::string& entry) {
    const size_t at = entry.find("\nExec=");
    if (at == std::string::npos) return {};
    // The text "\nExec=" is six characters long, so the value begins at at + 6. The search for its
    // end starts at at + 1 to pass the line break that was just matched.
    const std::string exec = entry.substr(at + 6, entry.find('\n', at + 1) - at - 6);
    std::string unescaped;  // the string value's own escapes
    // Each backslash is dropped and the character after it kept, so four in the file become two,
    // and exec_words then makes one of those.
    for (size_t i = 0; i < exec.size(); ++i) unescaped += (exec[i] == '\\' ? exec[++i] : exec[i]);
    return exec_words(unescaped);
}

TEST(DesktopEntryText, ExecArgumentsSurviveBlanksAndReservedCharacters) {
    // Covers blanks, backslashes, the characters reserved in an Exec line and an empty argument.
    // The result of exec_line goes straight to exec_words, as it does not yet have the escapes of
    // a string value.
    const std::vector<std::string> args = {"/opt/my drive/ZQT2O/ZQT2OS2.EXE", "C:\\ZQT2O\\START.ZQT",
                                           "a\"b`c$d%e;f&g'h", ""};
    EXPECT_EQ(exec_words(exec_line(args)), args);
    EXPECT_EQ(exec_argument("C:\\X 1%"), "\"C:\\\\X 1%%\"");
    EXPECT_EQ(desktop_string_value("a\\b\nc\td"), "a\\\\b\\nc\\td");
}

TEST_F(InstallerTest, DriveRootWithBlanksStaysOneArgument) {
    const fs::path spaced = dir / "my drive";
    // Replaces the fixture's mapping of drive C and has to come before install(), which works with
    // the mapping in force.
    setenv("ZQT_DRIVE_C", spaced.c_str(), 1);
    install({Yes, No, No, No, Yes});
    const std::string text = test::read_file(applications / "ZQT2V21C_FOLDER" / "ZQT2_OS2D.desktop");
    const std::string c = fs::absolute(spaced).string();
    EXPECT_EQ(entry_exec_words(text),
              (std::vector<std::string>{"env", "ZQT_ROOT=" + c, "ZQT_DRIVE_C=" + c,
                                        c + "/ZQT2O/ZQT2OS2.EXE", "C:\\ZQT2O\\START.ZQT"}));
    // Path is a plain string value and not a command line, so the blank stands there without
    // quotes.
    EXPECT_NE(text.find("\nPath=" + c + "/ZQT2O/DRUG\n"), std::string::npos);
}

// An entry of drive D makes "\\" and D: its drive's root and leaves C: where
// it was: a start list's C:\\TC2000\\ still names drive C.
TEST_F(InstallerTest, AnEntryForDriveDMapsOnlyItsOwnDrive) {
    install({No, Yes, No, No, No, Yes});
    const std::vector<std::string> words =
        entry_exec_words(test::read_file(applications / "ZQT2V21D_FOLDER" / "ZQT2_OS2A.desktop"));
    ASSERT_GE(words.size(), 4u);
    ASSERT_EQ(words[0], "env");
    const std::string c = fs::absolute(dir / "C").string();
    const std::string d = fs::absolute(dir / "D").string();
    // These are env, three assignments, the program and its start list.
    EXPECT_EQ(words.size(), 6u);

    // The program started by the entry where nothing else maps the drives.
    for (const char* var : {"ZQT_ROOT", "ZQT_DRIVE_C", "ZQT_DRIVE_D"}) unsetenv(var);
    // Takes the words between env and the last two, here 1 to 3, which are the assignments. Each
    // is split at its first equals sign, so a path may contain others.
    for (size_t i = 1; i + 2 < words.size(); ++i) {
        const size_t eq = words[i].find('=');
        setenv(words[i].substr(0, eq).c_str(), words[i].substr(eq + 1).c_str(), 1);
    }
    // The three drive forms are resolved with the entry's variables alone: C: keeps its own root,
    // while a path without a drive letter and one with D: both lead to drive D.
    EXPECT_EQ(dos_to_host("C:\\TC2000\\"), fs::path(c) / "TC2000");
    EXPECT_EQ(dos_to_host("\\ZQT2O\\START.ZQT"), fs::path(d) / "ZQT2O" / "START.ZQT");
    EXPECT_EQ(dos_to_host("D:\\ZQT2O"), fs::path(d) / "ZQT2O");
}

// What desktop-file-validate says of files, and whether it found them valid.
std::pair<bool, std::string> validate(const std::vector<fs::path>& files) {
    std::string command = "desktop-file-validate";
    for (const fs::path& f : files) command += " '" + f.string() + "'";
    // popen only reads standard output, so error output is sent there too and ends up in the
    // failure message.
    command += " 2>&1";
    std::string said;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return {false, "cannot run " + command};
    char buf[512];
    while (fgets(buf, sizeof buf, out)) said += buf;
    // Zero means that the command ran and exited with 0. If the tool is not installed the shell
    // returns a nonzero status, and its message is in the text.
    const int status = pclose(out);
    return {status == 0, said};
}

// With the distribution's icon the folder is a submenu of the desktop's
// application menu whose files pass desktop-file-validate. Running again
// replaces them and leaves the files of others where the installer writes.
TEST_F(InstallerTest, TheFolderIsAMenuOfValidEntriesWithItsIconInTheTheme) {
    // The fixture has already written a file of this name, so the copy needs leave to overwrite
    // it.
    fs::copy_file(fs::path(ZQT_SOURCE_DIR) / "dist" / "ZQT2OS2.ICO", dist / "ZQT2OS2.ICO",
                  fs::copy_options::overwrite_existing);
    const fs::path icons = dir / "xdg" / "icons" / "hicolor" / "32x32" / "apps";
    // One file of another owner in each of the four directories the installer writes to. Both runs
    // below must leave them as they are.
    const std::vector<fs::path> others = {applications / "other.desktop", directories / "other.directory",
                                          menus / "other.menu", icons / "other.png"};
    for (const fs::path& p : others) {
        fs::create_directories(p.parent_path());
        test::write_file(p, "someone else's\n");
    }
    install({Yes, No, No, No, Yes});
    install({Yes, No, No, No, Yes});
    for (const fs::path& p : others) EXPECT_EQ(test::read_file(p), "someone else's\n") << p;

    EXPECT_EQ(files_in(icons), (std::vector<std::string>{"other.png", "zqt2os2.png"}));
    // The first eight bytes are the PNG signature, which shows that the icon was converted and not
    // merely copied under a new name.
    EXPECT_EQ(test::read_file(icons / "zqt2os2.png").substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(files_in(directories),
              (std::vector<std::string>{"ZQT2V21C_FOLDER.directory", "other.directory"}));
    EXPECT_EQ(files_in(menus), (std::vector<std::string>{"ZQT2V21C_FOLDER.menu", "other.menu"}));
    EXPECT_EQ(files_in(applications), (std::vector<std::string>{"ZQT2V21C_FOLDER", "other.desktop"}));
    const std::string menu = test::read_file(menus / "ZQT2V21C_FOLDER.menu");
    EXPECT_NE(menu.find("<Name>Applications</Name>"), std::string::npos);
    EXPECT_NE(menu.find("<Directory>ZQT2V21C_FOLDER.directory</Directory>"), std::string::npos);
    EXPECT_NE(menu.find("<Category>X-ZQT2V21C_FOLDER</Category>"), std::string::npos);

    const fs::path folder = applications / "ZQT2V21C_FOLDER";
    std::vector<fs::path> files = {directories / "ZQT2V21C_FOLDER.directory"};
    EXPECT_NE(test::read_file(files[0]).find("\nIcon=zqt2os2\n"), std::string::npos);
    for (const ProgramObject& o : kProgramObjects) {
        files.push_back(folder / (std::string(o.object_id.substr(1, o.object_id.size() - 2)) + ".desktop"));
        const std::string entry = test::read_file(files.back());
        EXPECT_NE(entry.find("\nIcon=zqt2os2\n"), std::string::npos) << o.title;
        EXPECT_NE(entry.find("\nCategories=Office;Finance;X-ZQT2V21C_FOLDER;\n"), std::string::npos)
            << o.title;
    }
    const auto [valid, said] = validate(files);
    EXPECT_TRUE(valid) << said;
    // The validator can print hints or warnings and still exit with 0. Those are let pass, but a
    // line that speaks of an error is not.
    EXPECT_EQ(said.find("error"), std::string::npos) << said;
}

TEST_F(InstallerTest, MissingFilesArePassedOverAndProgramsMayCarryTheirBuildNames) {
    fs::remove(dist / "UPGRADE.DOC");
    fs::remove(dist / "DJW2.ASP");
    fs::remove(dist / "ZQTMETA.EXE");
    // The program is present only without its extension; it must still be installed as ZQTMETA.EXE
    // and stay executable.
    put_program("ZQTMETA");
    install({Yes, No, No, No, No});
    EXPECT_EQ(box_texts().size(), 7u);
    EXPECT_FALSE(fs::exists(root / "UPGRADE.DOC"));
    EXPECT_FALSE(fs::exists(root / "ASP" / "DJW2.ASP"));
    // One less than the full set of scripts, since only DJW2.ASP was removed: a missing file does
    // not stop the ones after it.
    EXPECT_EQ(files_in(root / "ASP").size(), 18u);
    EXPECT_EQ(test::read_file(root / "ZQTMETA.EXE"), dist_file("ZQTMETA"));
    EXPECT_FALSE(fs::exists(root / "ZQTMETA"));
    EXPECT_EQ(fs::status(root / "ZQTMETA.EXE").permissions() & fs::perms::owner_exec,
              fs::perms::owner_exec);
    EXPECT_TRUE(fs::exists(root / "FAQ.DOC"));
}

TEST_F(InstallerTest, DistributionNamesMatchInAnyCase) {
    fs::rename(dist / "TABLE.ZQT", dist / "table.zqt");
    install({Yes, No, No, No, No});
    // The installed file takes the spelling of the installer's list, not the one found in the
    // distribution.
    EXPECT_EQ(test::read_file(root / "TABLE.ZQT"), dist_file("table.zqt"));
}

TEST_F(InstallerTest, AWindowClosedDuringAQuestionEndsTheDialogue) {
    // Box 2 is the TC2000 question. The window goes just before that box is recorded, so it is the
    // last one in the list and the answers after it are not used.
    before_box = [&](size_t index, std::string_view) {
        if (index == 2) ws::destroy_window(state.frame);
    };
    install({Yes, No, No, No, Yes});
    EXPECT_EQ(box_texts(), (std::vector<std::string>{kDriveC, kColours, kTc2000}));
    EXPECT_EQ(state.window_closed, 1);
    EXPECT_TRUE(last().quit_seen());
    // The directories are made before the data questions and the files copied after them, so a run
    // that ends here leaves the tree without its start list.
    EXPECT_TRUE(fs::is_directory(root / "ALL"));
    EXPECT_FALSE(fs::exists(root / "START.ZQT"));
}

}  // namespace
}  // namespace zqt
