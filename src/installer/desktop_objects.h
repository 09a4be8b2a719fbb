#pragma once
// Desktop folders and program objects, created from a class, a title, a
// setup string of KEY=value pairs separated by ';' and a location, and
// replacing an object with the same object id.
//
// On this system they become freedesktop entries under
// $XDG_DATA_HOME/applications (default ~/.local/share/applications):
//
//   "wpFolder" at "<WP_DESKTOP>"  a directory named by the object id without
//       its angle brackets ("ZQT2V21C_FOLDER"), since the title ("ZQT/2
//       V2.1") holds a slash and is the same for every drive. Its
//       ".directory" entry carries Name = the title, Icon = ICONFILE and
//       X-ZQT-ObjectId = OBJECTID.
//   "wpProgram" in a folder's id  an entry "<id without brackets>.desktop" in
//       that folder's directory: Name = the title, Exec = the program EXENAME
//       with the blank-separated words of PARAMETERS as its arguments (DOS
//       names, as the program reads its command line), Path = STARTUPDIR,
//       Icon = ICONFILE, X-ZQT-ObjectId = OBJECTID. Because "\" names the
//       root of the current drive, which is the drive of STARTUPDIR, the
//       program runs under "env" with ZQT_ROOT and ZQT_DRIVE_<letter> set to
//       that drive's host root as it is now.
//   Every entry elsewhere in the applications tree (the top and one level
//   of folders) whose X-ZQT-ObjectId is the new object's id is removed
//   first. File names are mapped to host paths as the program maps them.
#include <filesystem>
#include <string_view>

namespace zqt {

bool create_object(std::string_view class_name, std::string_view title, std::string_view setup,
                   std::string_view location);

// $XDG_DATA_HOME/applications, or ~/.local/share/applications.
std::filesystem::path applications_directory();
// The directory of the folder with this object id.
std::filesystem::path folder_directory(std::string_view object_id);

}  // namespace zqt
