#include <optional>
#include <string>

#include "screens/common/data_modification.h"
#include "shell/start_screen.h"
#include "shell/zqt_dlg.h"
#include "store/file_service.h"
#include "store/stock_cache.h"
#include "tables/symbol_edit.h"
#include "tables/table_menu_parts.h"
#include "winsys/winsys.h"

namespace zqt {

namespace {

constexpr int16_t kFirstField = 15;
constexpr int16_t kSecondField = 16;
constexpr int16_t kNameReadBack = 33;
constexpr int16_t kPriceFieldSize = 10;

// The stock whose record the dialogs edit, fetched unless it is the one
// loaded; false when its data could not be loaded.
bool fetch_current_stock(Store& store) {
    StockCache& cache = store.cache;
    if (cache.loaded_stock == cache.current_stock) return true;
    return select_stock(store, cache.current_stock) >= 0;
}

// The edited company name, nothing when cancelled; the record is changed
// only after both dialogs.
std::optional<std::string> ask_company_name(Program& program, const StockRecord& record) {
    DialogState& d = program.dialog;
    d.text_buffer = company_name_text(record);
    d.dialog_kind = kCompanyNameKind;
    d.request.first_field_id = kFirstField;
    d.request.first_field_size = kNameReadBack;
    if (!run_modal_dialog(program, kCompanyNameDialog)) return std::nullopt;
    return d.text_buffer;
}

struct TargetPrices {
    int32_t hundredths_1 = 0;
    int32_t hundredths_2 = 0;
};

std::optional<TargetPrices> ask_target_prices(Program& program, const StockRecord& record) {
    DialogState& d = program.dialog;
    d.text_buffer = target_price_1_text(record);
    d.second_text = target_price_2_text(record);
    d.dialog_kind = kTargetPricesKind;
    d.request.first_field_id = kFirstField;
    d.request.first_field_size = kPriceFieldSize;
    d.request.second_field_id = kSecondField;
    d.request.second_field_size = kPriceFieldSize;
    if (!run_modal_dialog(program, kTargetPricesDialog)) return std::nullopt;
    return TargetPrices{parse_hundredths(d.text_buffer), parse_hundredths(d.second_text)};
}

}  // namespace

void modify_symbol(Program& program, ws::Window client) {
    Store& store = program.store;
    if (store.settings.data_format > kNative) {
        ws::message_box(client, kDataModificationRefused, kMessageBoxTitle, ws::MbButtons::Ok,
                        ws::MbIcon::Warning);
        return;
    }
    // Editing whatever record happens to be current would change another stock.
    if (!fetch_current_stock(store)) return;
    // A paint while a dialog is open selects the stock again, which fetches
    // its record afresh from the cache: an edit held in the record until the
    // second dialog closed would be lost. Ask both, then change the record.
    // A dialog closed with Cancel or Escape changes nothing; when both are,
    // the stock file is not written.
    const std::optional<std::string> name = ask_company_name(program, *store.cache.current_record);
    if (!fetch_current_stock(store)) return;
    const std::optional<TargetPrices> prices = ask_target_prices(program, *store.cache.current_record);
    if (!fetch_current_stock(store)) return;
    if (!name && !prices) return;
    StockRecord& record = *store.cache.current_record;
    if (name) set_company_name(record, *name);
    if (prices) set_target_prices(record, prices->hundredths_1, prices->hundredths_2);
    store.data_changed = 1;
    cache_store(store, store.cache.current_stock);
    file_service(store, FileService::kWriteStock);
}

}  // namespace zqt
