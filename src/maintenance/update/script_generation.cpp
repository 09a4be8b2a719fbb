#include "maintenance/update/script_generation.h"

#include <cstdio>

#include "store/file_io.h"
#include "store/stock_cache.h"

namespace zqt {

namespace {

std::string with_name(const char* format, const std::string& name) {
    char text[128];
    std::snprintf(text, sizeof text, format, name.c_str());
    return text;
}

// The stock a placeholder names: "$$S1" always the next one (past the last
// stock select_stock gives the index stock 0), "$$S2" the next one until the
// last stock has been named, then the last stock again.
void select_placeholder_stock(Store& store, char which) {
    StockCache& c = store.cache;
    const int16_t next =
        (which == '2' && c.current_stock >= c.stock_count) ? c.stock_count : int16_t(c.current_stock + 1);
    select_stock(store, next);
}

}  // namespace

std::string script_symbol(const StockRecord& record) {
    std::string s;
    for (int i = 0; i < 7 && record.symbol[i] != ' ' && record.symbol[i] != '\0'; ++i)
        s += record.symbol[i];
    return s;
}

int copy_script_body(Store& store, std::string_view body, std::string& out) {
    int replaced = 0;
    size_t i = 0;
    while (i < body.size()) {
        const char c = body[i++];
        if (c != '$') {
            out += c;
            continue;
        }
        // A "$" and what follows it are written unchanged unless they make up
        // "$$S1" or "$$S2"; the characters read while deciding are not read again.
        static constexpr char kExpected[3] = {'$', 'S', 0};
        std::string read = "$";
        bool placeholder = false;
        for (int k = 0; k < 3 && i < body.size(); ++k) {
            const char next = body[i++];
            read += next;
            if (k < 2 && next != kExpected[k]) break;
            if (k == 2) placeholder = next == '1' || next == '2';
        }
        if (!placeholder) {
            out += read;
            continue;
        }
        select_placeholder_stock(store, read[3]);
        out += script_symbol(*store.cache.current_record);
        ++replaced;
    }
    return replaced;
}

void generate_script(Store& store, UpdateMessages& messages) {
    const FileNames& names = store.names;
    const std::string output_name = names.name(kDailyScript);
    messages.show_message(">>> ZQT Script Generation In Progress");
    messages.show_message(with_name(">>> Output Script File  = %s ", names.field(kDailyScript)));
    // Creating the script empties it; the text is then built whole and
    // written at the end.
    if (!write_file_atomic(output_name, "")) {
        messages.show_message("*** Open Failed For Output Script File ");
        messages.show_message(">>> Script Generation End");
        return;
    }

    std::string script;
    auto finish = [&] {
        if (!write_file_atomic(output_name, script))
            messages.show_message("*** Open Failed For Output Script File ");
        messages.show_message(">>> Script Generation End");
    };

    std::string head;
    messages.show_message(with_name(">>> Input Script File 1 = %s ", names.field(kScript1)));
    if (!read_file(names.name(kScript1), head)) {
        messages.show_message("*** Open Failed For Input Script File 1");
        return finish();
    }
    script += head;

    StockCache& cache = store.cache;
    cache.current_stock = 0;
    for (int repetition = 0;; ++repetition) {
        std::string body;
        const bool opened = read_file(names.name(kScript2), body);
        if (cache.current_stock == 0 && repetition == 0)
            messages.show_message(with_name(">>> Input Script File 2 = %s ", names.field(kScript2)));
        if (!opened) {
            messages.show_message("*** Open Failed For Input Script File 2");
            return finish();
        }
        char counting[64];
        std::snprintf(counting, sizeof counting, "... Generating Script File For Symbol %d    ",
                      cache.current_stock + 1);
        if (repetition == 0) messages.show_message(counting);
        else messages.redraw_last_message(counting);
        const int replaced = copy_script_body(store, body, script);
        // A "$$S1" past the last stock names the index stock 0; counting on
        // from there would name the stocks again without end.
        const bool passed_last = cache.current_stock == 0;
        if (replaced == 0 || cache.current_stock >= cache.stock_count || passed_last) break;
    }

    std::string tail;
    messages.show_message(with_name(">>> Input Script File 3 = %s ", names.field(kScript3)));
    if (!read_file(names.name(kScript3), tail)) {
        messages.show_message("*** Open Failed For Input Script File 3");
        return finish();
    }
    script += tail;
    finish();
}

}  // namespace zqt
