#include <optional>

#include "engine/dialog_id.h"
#include "maintenance/system_date_parts.h"
#include "maintenance/update/update_setup.h"
#include "shell/dialog_kind.h"
#include "shell/zqt_dlg.h"

namespace zqt {

namespace {

constexpr int16_t kUpdateTypeDialog = template_number(DialogId::kUpdateType);
constexpr int16_t kServiceDialog = template_number(DialogId::kQuoteSource);

// Runs a radio dialog with its first button selected and returns the id of
// the button chosen, or nothing when the user cancelled it.
std::optional<int16_t> ask_radio(Program& program, int16_t template_id, int16_t kind) {
    DialogState& d = program.dialog;
    d.dialog_kind = kind;
    d.request.value = 10;
    if (!run_modal_dialog(program, template_id)) return std::nullopt;
    return d.request.value;
}

}  // namespace

bool choose_update(Program& program) {
    const std::optional<int16_t> type = ask_radio(program, kUpdateTypeDialog, kUpdateTypeKind);
    if (!type) return false;
    std::optional<int16_t> service = 0;
    if (update_asks_for_service(*type)) service = ask_radio(program, kServiceDialog, kServiceKind);
    if (!service) return false;
    set_up_update(program.store, program.startup, *type, *service);
    return true;
}

}  // namespace zqt
