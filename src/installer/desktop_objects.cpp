/*
 * Turns an object description into freedesktop files: create_object splits the setup string into
 * keys and hands them to create_folder or create_program by class name. A folder has to be created
 * before its programs, because create_program refuses a location whose directory does not exist.
 * The two meet through id_file_name, which turns the folder's id into the directory, the menu file
 * name and the X-<name> category that the programs then carry. The base directories are read from
 * the environment at each call.
 */
#include "installer/desktop_objects.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "installer/desktop_entry.h"
#include "store/dos_path.h"
#include "store/file_io.h"
#include "winsys/qt/image_files.h"

namespace zqt {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDesktopLocation = "<WP_DESKTOP>";
constexpr std::string_view kIdKey = "X-ZQT-ObjectId";
// A larger file is never read by entry_has_id and counts as not matching, so it is never removed.
constexpr size_t kLargestEntry = 64 * 1024;
constexpr std::string_view kCategories = "Office;Finance;";
// The sizes the hicolor theme has directories for; others are scaled to 48.
constexpr int kThemeSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int kDefaultThemeSize = 48;

using Setup = std::map<std::string, std::string>;

// Splits at ';' and then at the first '=', so a value may hold '=' but not ';'. Keys are put in
// upper case and values kept as given: "ObjectId=<A>;;x" yields only OBJECTID with "<A>", as pairs
// without '=' or with an empty key are skipped. A repeated key keeps its last value.
Setup parse_setup(std::string_view setup) {
    Setup keys;
    while (!setup.empty()) {
        const size_t end = setup.find(';');
        std::string_view pair = setup.substr(0, end);
        setup = end == std::string_view::npos ? std::string_view{} : setup.substr(end + 1);
        const size_t eq = pair.find('=');
        if (eq == std::string_view::npos || eq == 0) continue;
        std::string key(pair.substr(0, eq));
        for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        keys[key] = std::string(pair.substr(eq + 1));
    }
    return keys;
}

// An absent key and an empty value look the same to the callers, which treat both as not given.
std::string value_of(const Setup& s, const char* key) {
    auto it = s.find(key);
    return it == s.end() ? std::string() : it->second;
}

// The path is made absolute because the desktop reads the entry later from a working directory of
// its own. If that fails, the mapped path is used as it is.
fs::path host_path(std::string_view dos_name) {
    std::error_code ec;
    fs::path p = fs::absolute(resolve_existing(dos_name), ec);
    return ec ? resolve_existing(dos_name) : p;
}

bool entry_has_id(const fs::path& file, std::string_view object_id) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > kLargestEntry || ec) return false;
    std::ifstream in(file, std::ios::binary);
    // The id is compared in its escaped form, since that is how desktop_entry_text wrote it. The
    // whole line must match, so an id that merely begins with this one does not count.
    const std::string wanted = std::string(kIdKey) + "=" + desktop_string_value(object_id);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == wanted) return true;
    }
    return false;
}

// Looks in the directory itself and in its direct subdirectories, without following links to
// directories. Matches are collected first and removed afterwards, so that no directory changes
// while it is being walked. Errors end a walk quietly.
void remove_entries_with_id(const fs::path& applications, std::string_view object_id) {
    std::vector<fs::path> doomed;
    std::error_code ec;
    auto look_at = [&](const fs::path& dir) {
        std::error_code dec;
        for (fs::directory_iterator it(dir, dec), end; !dec && it != end; it.increment(dec)) {
            if (it->path().extension() == ".desktop" && entry_has_id(it->path(), object_id))
                doomed.push_back(it->path());
        }
    };
    look_at(applications);
    for (fs::directory_iterator it(applications, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code dec;
        if (it->is_directory(dec) && !it->is_symlink(dec)) look_at(it->path());
    }
    for (const fs::path& p : doomed) fs::remove(p, ec);
}

// Keeps letters, digits, '_' and '-', so "<ZQT2V21C_FOLDER>" becomes "ZQT2V21C_FOLDER" and no path
// separator can get into a file name. An id with none of these characters gets the fixed name.
std::string id_file_name(std::string_view object_id) {
    std::string name;
    for (char c : object_id)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') name += c;
    return name.empty() ? std::string("ZQT_OBJECT") : name;
}

// The drive letter a DOS name starts with; empty without one.
std::string drive_letter_of(std::string_view dos_name) {
    if (dos_name.size() >= 2 && std::isalpha(static_cast<unsigned char>(dos_name[0])) && dos_name[1] == ':')
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(dos_name[0]))));
    return {};
}

// Runs of blanks and tabs count as one separator and give no empty words. Quotes have no special
// meaning here, so a parameter cannot contain a blank.
std::vector<std::string> parameter_words(std::string_view parameters) {
    std::vector<std::string> words;
    std::string cur;
    for (char c : parameters) {
        if (c == ' ' || c == '\t') {
            if (!cur.empty()) words.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) words.push_back(cur);
    return words;
}

fs::path data_home() {
    const char* data_home = std::getenv("XDG_DATA_HOME");
    // Only an absolute path is accepted, as the XDG base directory specification asks; a relative
    // or empty value falls back to the default below HOME.
    if (data_home && *data_home == '/') return fs::path(data_home);
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/tmp") / ".local" / "share";
}

fs::path config_home() {
    const char* config_home = std::getenv("XDG_CONFIG_HOME");
    if (config_home && *config_home == '/') return fs::path(config_home);
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/tmp") / ".config";
}

bool make_directory(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The answer comes from looking at the directory, because create_directories also returns
    // false when the directory was already there.
    return fs::is_directory(dir, ec);
}

// The Icon value for ICONFILE: its theme name once it is in the hicolor
// theme, else its host path.
std::string icon_value(const std::string& icon_file) {
    const fs::path from = host_path(icon_file);
    std::string name = from.stem().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const int found = ws::square_image_size(from);
    if (found <= 0 || name.empty()) return from.string();
    // An image of a listed size keeps it: 32 goes to 32x32/apps. Any other, such as 40, is saved
    // as 48 in 48x48/apps.
    int size = kDefaultThemeSize;
    for (int s : kThemeSizes)
        if (s == found) size = s;
    const std::string size_dir = std::to_string(size) + "x" + std::to_string(size);
    const fs::path apps = data_home() / "icons" / "hicolor" / size_dir / "apps";
    // When the theme copy cannot be made, the entry still gets an icon through the full path of
    // the source file.
    if (!make_directory(apps) || !ws::save_png(from, apps / (name + ".png"), size)) return from.string();
    return name;
}

// The menu that shows the entries of the folder's category under the
// folder's .directory entry, merged into the applications menu.
std::string folder_menu_text(const std::string& name) {
    // The name goes into the XML without escaping, so it must come from id_file_name, which leaves
    // no markup characters. The category here has to stay the same as the one create_program
    // writes, or the submenu would be empty.
    return "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
           "<Menu>\n"
           "  <Name>Applications</Name>\n"
           "  <Menu>\n"
           "    <Name>" +
           name +
           "</Name>\n"
           "    <Directory>" +
           name +
           ".directory</Directory>\n"
           "    <Include>\n"
           "      <Category>X-" +
           name +
           "</Category>\n"
           "    </Include>\n"
           "  </Menu>\n"
           "</Menu>\n";
}

bool create_folder(std::string_view title, const Setup& setup, std::string_view location) {
    const std::string id = value_of(setup, "OBJECTID");
    // Folders exist only directly on the desktop; a folder inside another folder is refused.
    if (id.empty() || location != kDesktopLocation) return false;
    const std::string name = id_file_name(id);
    if (!make_directory(folder_directory(id)) || !make_directory(desktop_directories()) ||
        !make_directory(merged_menus_directory()))
        return false;
    std::vector<DesktopKey> keys = {{"Type", "Directory"}, {"Name", std::string(title)}};
    const std::string icon = value_of(setup, "ICONFILE");
    if (!icon.empty()) keys.push_back({"Icon", icon_value(icon)});
    keys.push_back({std::string(kIdKey), id});
    // The menu refers to the .directory file by name, so it is written second and only if the
    // first write succeeded.
    return write_host_file_atomic(desktop_directories() / (name + ".directory"),
                                  desktop_entry_text(keys)) &&
           write_host_file_atomic(merged_menus_directory() / (name + ".menu"), folder_menu_text(name));
}

bool create_program(std::string_view title, const Setup& setup, std::string_view location) {
    const std::string id = value_of(setup, "OBJECTID");
    const std::string exe = value_of(setup, "EXENAME");
    if (id.empty() || exe.empty()) return false;
    const fs::path dir = folder_directory(location);
    std::error_code ec;
    // This is what makes the order folder first, programs second necessary: the directory is not
    // created here.
    if (!fs::is_directory(dir, ec)) return false;

    const std::string startup = value_of(setup, "STARTUPDIR");
    std::vector<std::string> command;
    const std::string letter = drive_letter_of(startup);
    // For a STARTUPDIR of D:\ZQT2O\ALL the command becomes env ZQT_ROOT=<host of D:>
    // ZQT_DRIVE_C=<host of C:> ZQT_DRIVE_D=<host of D:> and then the program. For C: the separate
    // C entry is left out, because the last line already sets it. Without a drive letter the
    // program is started directly.
    if (!letter.empty()) {
        const std::string root = host_path(letter + ":").string();
        command = {"env", "ZQT_ROOT=" + root};
        if (letter != "C") command.push_back("ZQT_DRIVE_C=" + host_path("C:").string());
        command.push_back("ZQT_DRIVE_" + letter + "=" + root);
    }
    command.push_back(host_path(exe).string());
    for (std::string& w : parameter_words(value_of(setup, "PARAMETERS"))) command.push_back(std::move(w));

    std::vector<DesktopKey> keys = {{"Type", "Application"},
                                    {"Name", std::string(title)},
                                    {"Exec", exec_line(command)}};
    if (!startup.empty()) keys.push_back({"Path", host_path(startup).string()});
    const std::string icon = value_of(setup, "ICONFILE");
    if (!icon.empty()) keys.push_back({"Icon", icon_value(icon)});
    std::string categories(kCategories);
    // Ties the entry to the menu of its folder, whose Include names the same category. An entry
    // placed directly on the desktop gets only the general categories.
    if (location != kDesktopLocation) categories += "X-" + id_file_name(location) + ";";
    keys.push_back({"Categories", categories});
    keys.push_back({"Terminal", "false"});
    keys.push_back({std::string(kIdKey), id});

    // Must come before the write, since the new file carries the same id and would be removed as
    // well. It also clears an entry left in another folder, so the object does not show up twice.
    remove_entries_with_id(applications_directory(), id);
    return write_host_file_atomic(dir / (id_file_name(id) + ".desktop"), desktop_entry_text(keys));
}

}  // namespace

fs::path applications_directory() { return data_home() / "applications"; }
fs::path desktop_directories() { return data_home() / "desktop-directories"; }
fs::path merged_menus_directory() { return config_home() / "menus" / "applications-merged"; }

fs::path folder_directory(std::string_view object_id) {
    if (object_id == kDesktopLocation) return applications_directory();
    return applications_directory() / id_file_name(object_id);
}

// Class names are compared exactly, including case, and any other class gives false without
// touching the disk.
bool create_object(std::string_view class_name, std::string_view title, std::string_view setup,
                   std::string_view location) {
    const Setup keys = parse_setup(setup);
    if (class_name == "wpFolder") return create_folder(title, keys, location);
    if (class_name == "wpProgram") return create_program(title, keys, location);
    return false;
}

}  // namespace zqt
