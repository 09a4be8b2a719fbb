#pragma once
// Desktop folders and program objects, created from a class, a title, a
// setup string of KEY=value pairs separated by ';' and a location, and
// replacing an object with the same object id.
//
// On this system they become freedesktop menu entries ($XDG_DATA_HOME
// defaults to ~/.local/share, $XDG_CONFIG_HOME to ~/.config). A folder's
// name below is its object id without the angle brackets
// ("ZQT2V21C_FOLDER"), since the title ("ZQT/2 V2.1") holds a slash and is
// the same for every drive.
//
//   "wpFolder" at "<WP_DESKTOP>"  a submenu: "<name>.directory" in
//       $XDG_DATA_HOME/desktop-directories (Name = the title, Icon, and
//       X-ZQT-ObjectId = OBJECTID), "<name>.menu" in $XDG_CONFIG_HOME/menus/
//       applications-merged, which gathers the entries of category
//       X-<name> under it, and the directory $XDG_DATA_HOME/applications/
//       <name> that holds them.
//   "wpProgram" in a folder's id  an entry "<id without brackets>.desktop" in
//       that folder's directory: Name = the title, Exec = the program EXENAME
//       with the blank-separated words of PARAMETERS as its arguments (DOS
//       names, as the program reads its command line), Path = STARTUPDIR,
//       Icon, Categories = Office;Finance;X-<folder name>;, X-ZQT-ObjectId =
//       OBJECTID. Because "\" names the root of the current drive, which is
//       the drive of STARTUPDIR, the program runs under "env" with ZQT_ROOT
//       and ZQT_DRIVE_<letter> set to that drive's host root as it is now;
//       on another drive than C: ZQT_DRIVE_C keeps C: where it is now, since
//       ZQT_ROOT alone would move it too.
//   Icon  ICONFILE installed as "<file name in lower case>.png" in the
//       hicolor theme of $XDG_DATA_HOME/icons and named by that theme name;
//       an icon file that cannot be read is named by its host path.
//   Every entry elsewhere in the applications tree (the top and one level
//   of folders) whose X-ZQT-ObjectId is the new object's id is removed
//   first; the folder's files and the icon are replaced by name. File
//   names are mapped to host paths as the program maps them.
#include <filesystem>
#include <string_view>

namespace zqt {

bool create_object(std::string_view class_name, std::string_view title, std::string_view setup,
                   std::string_view location);

// $XDG_DATA_HOME/applications, or ~/.local/share/applications.
std::filesystem::path applications_directory();
// $XDG_DATA_HOME/desktop-directories, where the folders' .directory files are.
std::filesystem::path desktop_directories();
// $XDG_CONFIG_HOME/menus/applications-merged, where the folders' menus are.
std::filesystem::path merged_menus_directory();
// The directory of the folder with this object id.
std::filesystem::path folder_directory(std::string_view object_id);

}  // namespace zqt
