#pragma once
// The one entry point of the data store's file services.
#include <cstdint>

#include "store/store.h"

namespace zqt {

enum class FileService : int16_t {
    kStartList = 10,
    kParameterFile = 11,
    kColourFile = 12,
    kTableFile = 13,
    kEarningsFile = 14,
    kLoadWindow = 15,
    kMoveWindow = 16,
    kIndexRecord = 17,
    kPaletteFile = 18,
    kNone19 = 19,
    kNone20 = 20,
    kWriteParameterFile = 21,
    kWriteColourFile = 22,
    kWriteTableFile = 23,
    kNone24 = 24,
    kWriteStock = 25,
};

enum FileStatus : int16_t { kFileOk = 0, kFileOpenFailed = 4 };

// Sets file_status to 0 first and to 4 when the service's file does not open.
void file_service(Store& store, FileService code);
inline void file_service(Store& store, int16_t code) {
    file_service(store, static_cast<FileService>(code));
}

}  // namespace zqt
