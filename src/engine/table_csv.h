#pragma once
// The computed table as CSV for spreadsheets and scripts: the rows of the
// listing without its statistics rows, one value field per column.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/table_listing.h"

namespace zqt {

// A field as written: quoted (quotes doubled) when it holds a comma or a quote.
std::string csv_field(std::string_view text);
// A value as a decimal number: hundredths "123.45", "-0.07"; whole volumes
// as integers; "" for No Data.
std::string csv_value_text(int32_t v, int16_t code);

// The header line and one line per listed day ("Day,Date,...") or stock
// ("Number,Symbol,..."), for the values that compute_listing left in the
// engine. Lines end with "\n".
std::string table_csv_text(Store& store, EngineState& engine, const ListingLayout& layout);

}  // namespace zqt
