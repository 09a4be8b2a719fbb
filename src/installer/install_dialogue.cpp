/*
 * Runs the installation as one straight sequence of message boxes with the file work between them.
 * InstallState carries the answers: the drive, the colour choice and the data type are stored
 * there before the copy steps that read them. Each question returns false once the window has been
 * closed, and run_install_dialogue then returns at once, leaving in place what was already copied.
 * One InstallBackup is shared by the copies of a run, so it knows which files the run itself has
 * written. Results of single copies are not checked, so a missing source does not stop the rest.
 */
#include "installer/install_dialogue.h"

#include <string_view>

#include "installer/desktop_objects.h"
#include "installer/install_files.h"
#include "installer/install_lists.h"
#include "winsys/winsys.h"

namespace zqt {

namespace {

constexpr std::string_view kBoxTitle = "ZqtOS2";

// Any value other than D or E gives C, including a drive that has not been chosen yet.
char drive_letter(int16_t target_drive) {
    switch (target_drive) {
    case DRIVE_D: return 'D';
    case DRIVE_E: return 'E';
    default: return 'C';
    }
}

// Shows one box and keeps its answer; false when the dialogue must stop.
bool show(InstallState& s, std::string_view text, ws::MbButtons buttons) {
    const ws::MbResult r = ws::message_box(ws::DESKTOP, text, kBoxTitle, buttons, ws::MbIcon::Warning);
    s.answer = r == ws::MbResult::No ? MBID_NO : r == ws::MbResult::Yes ? MBID_YES : MBID_OK;
    // Tested after the box returns, because the window can be closed while the box is up. The
    // answer is stored in either case, so callers must look at the return value before said_yes.
    return s.window_closed == 0;
}
bool ask(InstallState& s, std::string_view question) { return show(s, question, ws::MbButtons::YesNo); }
bool note(InstallState& s, std::string_view text) { return show(s, text, ws::MbButtons::Ok); }
// Everything but No counts as yes, including the OK that show stores for any other result.
bool said_yes(const InstallState& s) { return s.answer != MBID_NO; }

std::string in(const std::string& directory, std::string_view name) {
    return directory + "\\" + std::string(name);
}

// Step 1; false when the window was closed.
bool choose_drive(InstallState& s) {
    static constexpr std::string_view kQuestions[] = {"Install to Drive C: ?", "Install to Drive D: ?",
                                                      "Install to Drive E: ?"};
    // After a No to E: the questions start again at C:, so only a yes or a closed window ends the
    // loop. The index needs the drive constants to run from 1 to 3.
    for (;;) {
        for (int16_t drive = DRIVE_C; drive <= DRIVE_E; ++drive) {
            if (!ask(s, kQuestions[drive - 1])) return false;
            if (said_yes(s)) {
                s.target_drive = drive;
                return true;
            }
        }
    }
}

void make_tree(const std::string& root) {
    make_directory(root);
    for (std::string_view group : kGroupDirectories) make_directory(in(root, group));
}

void copy_startup_files(const InstallState& s, const std::string& root, InstallBackup& backup) {
    const StartupFiles& files = startup_files(s.data_type);
    // Announces the 256-colour list before the first copy. On a repeated run that list is what
    // lies at the target, and the plain list copied first differs from it; without this call the
    // installer's own file would be moved to the backup as if the user had changed it.
    if (s.colour_choice == DRIVER_256_COLOURS)
        backup.also_installed_as(in(root, files.start_list.target), files.start_list_256);
    copy_file(files.parameters.source, in(root, files.parameters.target), backup);
    copy_file(files.start_list.source, in(root, files.start_list.target), backup);
    // Overwrites the plain list just copied to the same target. If the 256-colour source cannot be
    // read, the plain list stays in place.
    if (s.colour_choice == DRIVER_256_COLOURS)
        copy_file(files.start_list_256, in(root, files.start_list.target), backup);
}

// Steps 5 and 6.
void install_samples_and_scripts(const std::string& root, InstallBackup& backup) {
    const std::string data = in(root, "DATA");
    make_directory(data);
    for (std::string_view symbol : kSampleSymbols) copy_into(std::string(symbol) + ".DAT", data, backup);
    const std::string asp = in(root, "ASP");
    make_directory(asp);
    for (std::string_view script : kScripts) copy_into(script, asp, backup);
}

// Step 7.
void install_common_files(const std::string& root, InstallBackup& backup) {
    for (std::string_view file : kCommonFiles) copy_into(file, root, backup);
    const std::string notes = in(root, "NOTES");
    make_directory(notes);
    for (std::string_view symbol : kSampleSymbols) copy_into(std::string(symbol) + ".NOT", notes, backup);
    for (std::string_view group : kGroupDirectories) copy_into("BASENAME", in(root, group), backup);
}

// The drive letter is part of the folder id, so D: gives <ZQT2V21D_FOLDER> and each drive has its
// own folder. The program ids come from a fixed table without the drive, so installing to D: after
// C: replaces the program entries of C:. The folder comes first because the programs need its
// directory.
void create_desktop_objects(int16_t target_drive) {
    const std::string d(1, drive_letter(target_drive));
    const std::string root = d + ":\\ZQT2O";
    const std::string folder_id = "<ZQT2V21" + d + "_FOLDER>";
    const std::string icon = root + "\\ZQT2OS2.ICO";
    create_object("wpFolder", "ZQT/2 V2.1", "OBJECTID=" + folder_id + ";ICONFILE=" + icon, "<WP_DESKTOP>");
    for (const ProgramObject& object : kProgramObjects) {
        const std::string setup = "EXENAME=" + root + "\\ZQT2OS2.EXE;PARAMETERS=" + root +
                                  "\\START.ZQT;STARTUPDIR=" + in(root, object.directory) +
                                  ";ICONFILE=" + icon + ";OBJECTID=" + std::string(object.object_id);
        create_object("wpProgram", object.title, setup, folder_id);
    }
}

// Step 9; false when the window was closed.
bool show_data_type_notes(InstallState& s) {
    static constexpr std::string_view kTc2000[] = {
        "Note : No sample data files are supplied for TC2000",
        "Note : ZQT/2 date must be adjusted to match date of your TC2000 data files",
        "Note : Verify that file \\ZQT2O\\START.ZQT parameter #2 is correct",
        "Note : Copy your TC2000 BASENAME file to \\ZQT2O\\ALL\\BASENAME",
    };
    static constexpr std::string_view kMetaStock[] = {
        "Note : No sample data files are supplied for MetaStock",
        "Note : ZQT/2 date must be adjusted to match date of your MetaStock data files",
        "Note : Verify that file \\ZQT2O\\START.ZQT parameter #2 is correct",
        "Note : MetaStock users must run program ZQTMETA.EXE (see README.DOC section 1.03)",
    };
    const std::string_view* notes = s.data_type == TC2000_DATA      ? kTc2000
                                    : s.data_type == METASTOCK_DATA ? kMetaStock
                                                                    : nullptr;
    if (notes == nullptr) return true;
    // The pointer no longer knows the length of its array, so both lists must keep exactly four
    // notes.
    for (int i = 0; i < 4; ++i)
        if (!note(s, notes[i])) return false;
    return true;
}

}  // namespace

std::string install_root(int16_t target_drive) {
    return std::string(1, drive_letter(target_drive)) + ":\\ZQT2O";
}

void run_install_dialogue(InstallState& s) {
    if (!choose_drive(s)) return;
    const std::string root = install_root(s.target_drive);
    make_tree(root);
    // Lives until the end of the run, so that files kept by different steps land in the same
    // backup directory.
    InstallBackup backup(root);

    if (!ask(s, "Are you using a 256-color graphics driver?")) return;
    if (said_yes(s)) s.colour_choice = DRIVER_256_COLOURS;

    // Set before the questions, so that two No answers leave the native type for
    // copy_startup_files, which picks its files by it.
    s.data_type = NATIVE_DATA;
    if (!ask(s, "Are your data files TC2000 format?")) return;
    if (said_yes(s)) {
        s.data_type = TC2000_DATA;
        copy_startup_files(s, root, backup);
    } else {
        if (!ask(s, "Are your data files MetaStock format?")) return;
        if (said_yes(s)) {
            s.data_type = METASTOCK_DATA;
            copy_startup_files(s, root, backup);
        } else {
            copy_startup_files(s, root, backup);
            // Samples and scripts go only with native data; the other two types get just their
            // startup files and the common files.
            install_samples_and_scripts(root, backup);
        }
    }

    install_common_files(root, backup);

    if (!ask(s, "Create Desktop Folder For ZQT/2 V2.1 For OS/2 Version?")) return;
    if (said_yes(s)) create_desktop_objects(s.target_drive);

    if (!show_data_type_notes(s)) return;
    if (!note(s, "Note : This install program may be executed multiple times")) return;
    // The last box has nothing after it, so its result does not matter.
    note(s, "ZQT/2 V2.1 For OS/2 Installation Complete!");
}

}  // namespace zqt
