/*
 * Passes a numbered file service on to the function that carries it out on the shared store. The
 * status is reset before the dispatch, so a failure left by an earlier request cannot be taken for
 * one of this request. A code without a case of its own therefore ends with the OK status and
 * changes nothing else.
 */
#include "store/file_service.h"

#include "store/store_services.h"

namespace zqt {

void file_service(Store& store, FileService code) {
    store.file_status = kFileOk;
    switch (code) {
    case FileService::kStartList: read_start_list(store); break;
    case FileService::kParameterFile: read_parameter_file(store); break;
    case FileService::kColourFile: read_colour_file(store); break;
    case FileService::kTableFile: read_table_file(store); break;
    case FileService::kEarningsFile: apply_earnings_file(store); break;
    case FileService::kLoadWindow: load_cache_window(store); break;
    case FileService::kMoveWindow: move_cache_window(store); break;
    case FileService::kIndexRecord: load_index_record(store); break;
    case FileService::kPaletteFile: read_palette_file(store); break;
    case FileService::kWriteParameterFile: write_parameter_file(store); break;
    case FileService::kWriteColourFile: write_colour_file(store); break;
    case FileService::kWriteTableFile: write_table_file(store); break;
    case FileService::kWriteStock: write_current_stock(store); break;
    default: break;  // 19, 20, 24 and unknown codes do nothing
    }
}

}  // namespace zqt
