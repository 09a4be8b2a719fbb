// The daily communications script written by the automated update screen
// from the three templates: the repetition of the body, the placeholders,
// the characters around them, and the templates that are missing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "maintenance/automated_update_fixture.h"
#include "maintenance/update/script_generation.h"

namespace zqt {
namespace {

using test::message_line;

// Generates the daily script from a head, a body and a tail template and compares the result with
// the expected text, the messages and the log. Tests put a small stock list and templates in
// place, run generate() and read the output file. The head and tail are copied once, while the
// body repeats until the placeholders have used up the list. The cache's current_stock is the
// shared counter: each replaced placeholder moves it on, and it decides when the body ends.
class ScriptGeneration : public test::AutomatedUpdateTest {
protected:
    void start_with_stocks(int n) {
        // The list is cut down inside the start callback, and the assertion makes sure the program
        // really works with n stocks.
        start_sample([this, n] { keep_first_stocks(n); });
        ASSERT_EQ(cache().stock_count, n);
    }
    void templates(const std::string& head, const std::string& body, const std::string& tail) {
        dir.write("ZQT2O/ASP/DJNR1.ASP", head);
        dir.write("ZQT2O/ASP/DJNR2.ASP", body);
        dir.write("ZQT2O/ASP/DJNR3.ASP", tail);
    }
    std::string script() const { return dir.read("ZQT2O/ASP/DJDAY.ASP"); }
    // Builds the expected message from the name table as it is now, so tests may change the file
    // names before calling it.
    std::string named(const char* label, int index) const {
        return message_line(std::string(label) + program->store.names.field(index) + " ");
    }
    void generate() {
        choose_update(test::kGenerateScript);
        EXPECT_EQ(update->run_state, kRunFinished);
    }
};

TEST_F(ScriptGeneration, ABodyWithThreePlaceholdersIsWrittenUntilEveryStockIsNamed) {
    start_with_stocks(5);
    templates("HEAD\r\n", "get $$S1,$$S2,$$S2;\r\n", "TAIL\r\n");
    generate();
    // Both placeholders step to the next stock and write its symbol, but $$S2 stays on the last
    // stock once that is reached. The first pass uses stocks 1 to 3; the second writes CHV and G,
    // and its last $$S2 repeats G because stock 5 is the end.
    EXPECT_EQ(script(), "HEAD\r\nget ALD,ANDW,CCI;\r\nget CHV,G,G;\r\nTAIL\r\n");
    EXPECT_EQ(cache().current_stock, 5);

    const std::vector<std::string> expected = {
        message_line(">>> ZQT/2 Script File Generation"),
        named(">>> Stock List  = ", kStockList),
        message_line(">>> ZQT Script Generation In Progress"),
        named(">>> Output Script File  = ", kDailyScript),
        named(">>> Input Script File 1 = ", kScript1),
        named(">>> Input Script File 2 = ", kScript2),
        message_line("... Generating Script File For Symbol 1    "),
        named(">>> Input Script File 3 = ", kScript3),
        message_line(">>> Script Generation End"),
    };
    EXPECT_EQ(messages(), expected);
    // Later passes overwrite the progress line instead of adding one. The second pass starts at
    // stock 4, as the first used three.
    EXPECT_EQ(in_place(), std::vector<std::string>{"... Generating Script File For Symbol 4    "});
    // Script generation draws no marker lines.
    EXPECT_FALSE(
        rec.has_text("- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -"));
    std::vector<std::string> logged = expected;
    // Entry 6 is the progress line, which is shown on the screen but not logged.
    logged.erase(logged.begin() + 6);
    EXPECT_EQ(log_report(), logged);

    exit_screen();
    EXPECT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
}

// Each template set shipped for a service: the script it gives requests every
// stock of the list, in order, once. A placeholder anywhere else in a body
// (a comment line) would use up stocks that the requests then skip.
TEST_F(ScriptGeneration, TheShippedTemplatesRequestEveryStockOfTheList) {
    start_sample();
    const int count = cache().stock_count;
    ASSERT_EQ(count, 20);
    std::vector<std::string> symbols;
    // Collects the symbols in list order, without trailing blanks, as the reference for all
    // services. Selecting stocks moves current_stock, so this is done before any generation.
    for (int n = 1; n <= count; ++n) {
        select_stock(program->store, int16_t(n));
        const char* s = program->store.cache.current_record->symbol;
        symbols.emplace_back(s, strnlen(s, 7));
        symbols.back().erase(symbols.back().find_last_not_of(' ') + 1);
    }
    for (const char* service : {"CIS", "CSW", "DJNR", "DJW", "GENIE", "NEWS"}) {
        SCOPED_TRACE(service);
        const std::string base = std::string("\\ZQT2O\\ASP\\") + service;
        // All three templates have to be switched together, or the script would mix the services.
        program->store.names.set(kScript1, base + "1.ASP");
        program->store.names.set(kScript2, base + "2.ASP");
        program->store.names.set(kScript3, base + "3.ASP");
        generate();
        exit_screen();
        const std::string head = dir.read(std::string("ZQT2O/ASP/") + service + "1.ASP");
        const std::string tail = dir.read(std::string("ZQT2O/ASP/") + service + "3.ASP");
        const std::string text = script();
        ASSERT_EQ(text.rfind(head, 0), 0u);
        // Makes sure head and tail do not overlap, so the length of the middle part cannot wrap
        // below zero.
        ASSERT_GE(text.size(), head.size() + tail.size());
        ASSERT_EQ(text.substr(text.size() - tail.size()), tail);
        const std::string bodies = text.substr(head.size(), text.size() - head.size() - tail.size());
        std::vector<std::string> requested;
        const std::string request = "transmit \"";
        // Cuts out what stands between transmit " and the following ^M", one entry for each
        // request. Comparing whole lists finds skipped, repeated and misplaced stocks alike.
        for (size_t at = bodies.find(request); at != std::string::npos; at = bodies.find(request, at + 1)) {
            const size_t from = at + request.size();
            requested.push_back(bodies.substr(from, bodies.find("^M\"", from) - from));
        }
        EXPECT_EQ(requested, symbols);
    }
}

TEST_F(ScriptGeneration, ABodyWithOnlyTheFirstPlaceholderIsWrittenOncePerStock) {
    start_sample();
    templates("", "$$S1\n", "");
    generate();
    std::string expected;
    for (const char* s : {"ALD",  "ANDW", "CCI",  "CHV", "G",   "GE",  "GT",  "HWP",  "INTC", "JPM",
                          "LOTS", "MCD",  "NDSN", "OAT", "PVH", "SEE", "SGP", "TECD", "WEN",  "WHR"})
        expected += std::string(s) + "\n";
    EXPECT_EQ(script(), expected);
    // 20 passes: the first adds the progress line and the other 19 replace it.
    EXPECT_EQ(in_place().size(), 19u);
    EXPECT_EQ(in_place().back(), "... Generating Script File For Symbol 20    ");
}

TEST_F(ScriptGeneration, AFirstPlaceholderPastTheLastStockNamesTheIndexAndEndsTheBody) {
    start_with_stocks(5);
    templates("", "$$S1 $$S1 $$S1|", "");
    // Unlike $$S2, $$S1 steps past the last stock round to stock 0, the index. In the second pass
    // that happens at the third placeholder, and the body still ends there although the counter is
    // no longer at 5.
    generate();
    // Counting on from the index stock would name the stocks again for ever.
    EXPECT_EQ(script(), "ALD ANDW CCI|CHV G INDEX|");
}

TEST_F(ScriptGeneration, DollarSignsThatBeginNoPlaceholderAreCopiedUnchanged) {
    start_with_stocks(5);
    struct Case {
        const char* body;
        const char* copied;
        int replaced;
    };
    // Only $$S1 and $$S2 in this exact spelling count. In "$$$S1" the match is not tried again
    // from the second dollar sign, so the text stays whole. Bodies ending inside a placeholder
    // check that nothing is read or lost past the end.
    const Case cases[] = {
        {"cost $5", "cost $5", 0},
        {"$$x and $$", "$$x and $$", 0},
        {"$$S3 $$Sx $$s1", "$$S3 $$Sx $$s1", 0},
        {"$$$S1", "$$$S1", 0},
        {"end $", "end $", 0},
        {"end $$S", "end $$S", 0},
        {"$$S1$$S2", "ALDANDW", 2},
        {"x$$S2$", "xALD$", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // The copy counts on from the current stock, so each case has to start at the index for
        // its first placeholder to give ALD.
        cache().current_stock = 0;
        std::string out;
        EXPECT_EQ(copy_script_body(program->store, c.body, out), c.replaced);
        EXPECT_EQ(out, c.copied);
    }
    // A body without placeholders is written once.
    templates("", "no symbols $ here\n", "");
    generate();
    EXPECT_EQ(script(), "no symbols $ here\n");
}

TEST_F(ScriptGeneration, SymbolsAreWrittenWithoutTheirTrailingBlanks) {
    start_with_stocks(5);
    StockRecord r{};
    // Eight bytes take in the terminating zero after the seven characters of the symbol.
    std::memcpy(r.symbol, "G      ", 8);
    EXPECT_EQ(script_symbol(r), "G");
    std::memcpy(r.symbol, "ABCDEFG", 8);
    EXPECT_EQ(script_symbol(r), "ABCDEFG");
    // The symbol ends at its first blank, so what follows an inner blank is dropped too.
    std::memcpy(r.symbol, "AB CD  ", 8);
    EXPECT_EQ(script_symbol(r), "AB");
}

TEST_F(ScriptGeneration, AMissingTemplateEndsTheGenerationAndKeepsWhatWasWritten) {
    struct Case {
        int missing;  // 1, 2 or 3
        const char* script;
        const char* failure;
    };
    // The expected script grows with the step reached: nothing, the head, then head and body. With
    // two stocks the body "$$S1$$S2" is complete after one pass.
    const Case cases[] = {
        {1, "", "*** Open Failed For Input Script File 1"},
        {2, "H", "*** Open Failed For Input Script File 2"},
        {3, "HALDANDW", "*** Open Failed For Input Script File 3"},
    };
    start_with_stocks(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        templates("H", "$$S1$$S2", "T");
        std::filesystem::remove(dir / ("ZQT2O/ASP/DJNR" + std::to_string(c.missing) + ".ASP"));
        // An old script is put there to show that the output is emptied even when the first
        // template cannot be opened.
        dir.write("ZQT2O/ASP/DJDAY.ASP", "old script");
        generate();
        EXPECT_EQ(script(), c.script);
        const std::vector<std::string> shown = messages();
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[shown.size() - 2], message_line(c.failure));
        EXPECT_EQ(shown.back(), message_line(">>> Script Generation End"));
        const std::string label = ">>> Input Script File " + std::to_string(c.missing) + " = ";
        // The name of the template is announced before the attempt to open it, so it stands just
        // ahead of the failure. The ids of the three scripts are consecutive, which the addition
        // relies on.
        EXPECT_EQ(shown[shown.size() - 3], named(label.c_str(), kScript1 + c.missing - 1));
        exit_screen();
        ASSERT_EQ(program->shell.screen_mode, ScreenMode::TABLE_MENU);
    }
}

TEST_F(ScriptGeneration, AnOutputScriptThatCannotBeCreatedIsReported) {
    start_with_stocks(2);
    templates("H", "$$S1", "T");
    // Points into a folder that does not exist, so the file cannot be created.
    program->store.names.set(kDailyScript, "\\NODIR\\DJDAY.ASP");
    generate();
    const std::vector<std::string> shown = messages();
    // Title, stock list, progress, output name, failure and end: the run stops before naming an
    // input template.
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[3], named(">>> Output Script File  = ", kDailyScript));
    EXPECT_EQ(shown[4], message_line("*** Open Failed For Output Script File "));
    EXPECT_EQ(shown[5], message_line(">>> Script Generation End"));
    EXPECT_FALSE(dir.exists("NODIR/DJDAY.ASP"));
}

}  // namespace
}  // namespace zqt
