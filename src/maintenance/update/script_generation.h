#pragma once
// The daily communications script: the head template copied unchanged, the
// body template repeated with "$$S1" and "$$S2" replaced by the symbols of
// the next stocks until every stock is named, and the tail template.
#include <string>
#include <string_view>

#include "maintenance/update/update_messages.h"
#include "store/store.h"

namespace zqt {

// Writes the daily script (file-name table entry kDailyScript) from the three
// templates and reports on the message lines. Leaves current_stock at the
// last stock a placeholder named.
void generate_script(Store& store, UpdateMessages& messages);

// One copy of the body: replaces each placeholder by the symbol of the stock
// it selects and appends the result to out. Returns the number of
// placeholders replaced.
int copy_script_body(Store& store, std::string_view body, std::string& out);

// The record's symbol up to its first blank, at most 7 characters.
std::string script_symbol(const StockRecord& record);

}  // namespace zqt
