// zqt-chart on the sample distribution: the PNG against the chart screen's
// own image, the PDF page, the SVG's texts and the exit statuses.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QXmlStreamReader>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "chart/zqt_chart.h"
#include "common/qt_screen_shot.h"
#include "store/group_lock.h"
#include "tables/table_menu_fixture.h"
#include "tables/table_menu_screen.h"

namespace zqt {
namespace {

namespace fs = std::filesystem;

// What one run of the tool left behind. The status stays -1 unless the process ended by exiting.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs zqt-chart in the current directory (a group directory of the sample).
ToolRun run_chart(const std::string& args, const fs::path& scratch) {
    // std::system gives back only a status, so both output streams go to files and are read from
    // there.
    const fs::path out = scratch / "tool_out.txt", err = scratch / "tool_err.txt";
    // args goes in as it is, so that it can hold several options; callers put single quotes round
    // the paths in it. The start list is added as the last argument.
    const std::string cmd = std::string("'") + ZQT_BIN_DIR + "/zqt-chart' " + args + " '" +
                            std::string(test::kSampleStartList) + "' >'" + out.string() + "' 2>'" +
                            err.string() + "'";
    const int rc = std::system(cmd.c_str());
    ToolRun run;
    // A process ended by a signal has no exit status. It is given -1, which matches none of the
    // statuses the tests expect.
    run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    run.out = test::read_file(out);
    run.err = test::read_file(err);
    return run;
}

// The texts of an SVG file's elements of one name (its drawn texts by
// default); the file must parse as XML.
std::vector<std::string> svg_texts(const fs::path& svg, const QString& element = QStringLiteral("text")) {
    QFile file(QString::fromStdString(svg.string()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << svg;
    QXmlStreamReader xml(&file);
    std::vector<std::string> texts;
    while (!xml.atEnd()) {
        // readElementText moves on to the element's end tag and raises an error if it meets a
        // child element, so an element with nested markup fails the check below.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == element)
            texts.push_back(xml.readElementText().toStdString());
    }
    // atEnd is also true after an error, so the loop alone cannot tell a broken file from one read
    // to its end.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts;
}

// True if one of the texts contains the wanted text as a part; the whole text need not match.
bool holds(const std::vector<std::string>& texts, const std::string& text) {
    for (const std::string& t : texts)
        if (t.find(text) != std::string::npos) return true;
    return false;
}

using ZqtChartQt = test::QtScreenShotTest;

TEST_F(ZqtChartQt, PngEqualsTheChartScreensImage) {
    ASSERT_NO_FATAL_FAILURE(start_on_sample("zqt_chart_screen"));
    enter_table(0);
    ASSERT_EQ(program->shell.screen_mode, ScreenMode::CHART);
    QImage screen;
    ASSERT_NO_FATAL_FAILURE(take_picture(screen));
    expect_client_sized(screen);

    const fs::path png = dir / "chart.png";
    // The tool counts tables from 1 and current_table counts from 0, hence the added 1; the stock
    // number is passed on unchanged. The size is that of the screen's picture, as the images are
    // compared pixel by pixel.
    const std::string args = "-t " + std::to_string(program->store.tables.current_table + 1) + " -s " +
                             std::to_string(program->store.cache.current_stock) + " --size " +
                             std::to_string(screen.width()) + "x" + std::to_string(screen.height()) +
                             " -o '" + png.string() + "'";
    const ToolRun run = run_chart(args, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");
    const QImage file(QString::fromStdString(png.string()));
    ASSERT_EQ(file.size(), screen.size());
    // Each comparison adds 0 or 1, so a failure reports how many pixels differ. The alpha is
    // masked out, and the sizes were found equal first, so that no pixel outside the file's image
    // is read.
    int differ = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            differ += (screen.pixel(x, y) & 0xFFFFFF) != (file.pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(differ, 0);
}

// These tests open no window of their own: they lay out the sample and run the tool as a separate
// process.
class ZqtChartTool : public ::testing::Test {
protected:
    test::ScratchDir dir;
    void SetUp() override { ASSERT_TRUE(test::lay_out_sample(dir)); }
};

TEST_F(ZqtChartTool, PdfIsOnePageOfTheChartsSize) {
    const fs::path pdf = dir / "chart.pdf";
    const ToolRun run = run_chart("--size 800x600 --print-colours -o '" + pdf.string() + "'", dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string info = test::command_output("pdfinfo '" + pdf.string() + "' 2>&1");
    // The line end after the 1 keeps a page count such as 10 from matching.
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    // A pixel is 1/96 inch and a point 1/72 inch: 800 * 72 / 96 = 600 and 600 * 72 / 96 = 450.
    EXPECT_NE(info.find("Page size:       600 x 450 pts"), std::string::npos) << info;
    EXPECT_NE(info.find("Title:           ALD - PRICE AND MOVING AVERAGES\n"), std::string::npos) << info;
}

TEST_F(ZqtChartTool, SvgHoldsTheChartsTextsAndNotesReplaceThem) {
    // With two stocks the %s gives each its own file, c_ALD.svg and c_ANDW.svg.
    const ToolRun chart = run_chart("-s 1 -s 2 -o '" + (dir / "c_%s.svg").string() + "'", dir.path());
    ASSERT_EQ(chart.status, 0) << chart.err;
    const std::vector<std::string> ald = svg_texts(dir / "c_ALD.svg");
    EXPECT_TRUE(holds(ald, "[1] CLOSING PRICE"));
    EXPECT_TRUE(holds(ald, "ALD SAMPLE STOCK"));
    EXPECT_TRUE(holds(svg_texts(dir / "c_ANDW.svg"), "STOCK = ANDW"));
    // Fonts as a browser finds them: the family without Qt's foundry, then a generic one.
    const std::string svg = test::read_file(dir / "c_ALD.svg");
    // Qt can write a family as a name followed by its foundry in square brackets. The pattern
    // finds an opening bracket anywhere inside the attribute's quotes.
    EXPECT_FALSE(std::regex_search(svg, std::regex("font-family=\"[^\"]*\\[")));
    EXPECT_NE(svg.find("font-family=\"'Nimbus Mono PS', monospace\""), std::string::npos);
    // The whole list is compared, so a second title element would fail as well.
    EXPECT_EQ(svg_texts(dir / "c_ANDW.svg", QStringLiteral("title")),
              std::vector<std::string>{"ANDW - PRICE AND MOVING AVERAGES"});

    const ToolRun notes = run_chart("--notes -o '" + (dir / "notes.svg").string() + "'", dir.path());
    ASSERT_EQ(notes.status, 0) << notes.err;
    const std::vector<std::string> page = svg_texts(dir / "notes.svg");
    EXPECT_TRUE(holds(page, "ALD - sample stock, chemicals sector"));
    // A text that the chart is sure to have must be missing, which shows that the notes are not
    // drawn on top of it.
    EXPECT_FALSE(holds(page, "CLOSING PRICE"));
}

TEST_F(ZqtChartTool, PrintColoursAreBlackOnWhite) {
    const fs::path png = dir / "print.png";
    ASSERT_EQ(run_chart("--print-colours --size 620x460 -o '" + png.string() + "'", dir.path()).status, 0);
    const QImage image(QString::fromStdString(png.string()));
    ASSERT_EQ(image.size(), QSize(620, 460));
    int grey = 0, white = 0;
    test::for_each_pixel(image, [&](QRgb c) {
        // Equal red, green and blue count as grey, black and white included, so smoothed edges of
        // letters pass. All 285200 pixels must be grey, and more than 142600 of them pure white.
        grey += qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
        white += c == 0xFFFFFF;
    });
    EXPECT_EQ(grey, 620 * 460);
    EXPECT_GT(white, 620 * 460 / 2);
}

// Status 2 goes with arguments that are refused and 1 with a file that cannot be written. Status
// 4, tested after the table, goes with a start list that does not open.
TEST_F(ZqtChartTool, ExitStatuses) {
    struct Case {
        std::string args;
        int status;
        std::string err;  // the start of standard error, or of standard output
    } cases[] = {
        {"--help", 0, "usage: zqt-chart "},
        {"--version", 0, "zqt-chart (ZQT/2 V2.1B)\n"},
        {"", 2, "zqt-chart: no output file (-o FILE)\nusage: zqt-chart "},
        {"-o chart.gif", 2, "zqt-chart: FILE ends in .png, .pdf or .svg"},
        {"--size 0x10 -o chart.png", 2, "zqt-chart: the size is WxH"},
        {"--range 100 -o chart.png", 2, "zqt-chart: DAYS is 520, 390, 260 or 130"},
        {"-s 1 -s 2 -o chart.png", 2, "zqt-chart: several stocks need %s in FILE"},
        {"-t 99 -o chart.png", 2, "zqt-chart: TABLE is beyond"},
        {"-s 999 -o chart.png", 2, "zqt-chart: STOCK is beyond"},
        {"--zoom 99 -o chart.png", 2, "zqt-chart: COLUMN is beyond"},
        {"-t 14 -o chart.png", 2, "zqt-chart: TABLE holds a comparison column"},
        {"-o no/such/dir/chart.png", 1, "zqt-chart: cannot write no/such/dir/chart.png"},
    };
    for (const Case& c : cases) {
        const ToolRun run = run_chart(c.args, dir.path());
        EXPECT_EQ(run.status, c.status) << c.args;
        const std::string& said = c.status == 0 ? run.out : run.err;
        // Searching backwards from position 0 can match only at the very start, so this tests a
        // prefix and leaves the rest of the message free.
        EXPECT_EQ(said.rfind(c.err, 0), 0u) << c.args << ": " << said;
        EXPECT_FALSE(fs::exists("chart.png")) << c.args;
    }
    // A start list that does not open: the start-up's message, status 4.
    const std::string cmd = std::string("'") + ZQT_BIN_DIR + "/zqt-chart' -o chart.png NOPE.ZQT 2>'" +
                            (dir / "err.txt").string() + "'";
    const int rc = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(rc), 4);
    EXPECT_EQ(test::read_file(dir / "err.txt"), "Open Failed For Start List : NOPE.ZQT\n");
}

TEST_F(ZqtChartTool, NoStockFileThatOpensIsSaid) {
    // The start list is still there, so the start-up gets as far as the stock files and fails on
    // each of them.
    fs::remove_all(dir / "ZQT2O/DATA");
    const ToolRun run = run_chart("-o chart.png", dir.path());
    EXPECT_EQ(run.status, 4);
    // "N Of N Stock Files Did Not Open, See LOG.ZQT": none of those tried opened.
    const std::string tail = " Stock Files Did Not Open, See LOG.ZQT\n";
    ASSERT_GT(run.err.size(), tail.size()) << run.err;
    EXPECT_EQ(run.err.substr(run.err.size() - tail.size()), tail);
    const std::string counts = run.err.substr(0, run.err.size() - tail.size());
    // The text before " Of " must equal the text after its four characters, as in "3 Of 3", so the
    // number of stocks in the sample need not be known here.
    const size_t of = counts.find(" Of ");
    ASSERT_NE(of, std::string::npos) << run.err;
    EXPECT_EQ(counts.substr(0, of), counts.substr(of + 4)) << run.err;
}

TEST_F(ZqtChartTool, LeavesAGroupThatAnotherProgramKeeps) {
    // The test itself plays the other program: it takes the lock without waiting and keeps it in
    // this variable while the tool runs.
    const GroupLock other = lock_group(std::chrono::milliseconds(0));
    ASSERT_TRUE(other.held());
    // A log left from before would hide whether the tool wrote one, so it goes first.
    fs::remove("LOG.ZQT");
    const ToolRun run = run_chart("-o chart.png", dir.path());
    EXPECT_EQ(run.status, 5);
    EXPECT_EQ(run.err, "Another ZQT/2 Program Is Using This Group\n");
    EXPECT_FALSE(fs::exists("chart.png"));
    EXPECT_FALSE(fs::exists("LOG.ZQT"));
}

TEST(ChartFileName, SymbolsReplacePercentSAndStayInTheirDirectory) {
    // The blanks that pad a symbol are dropped.
    EXPECT_EQ(chart_file_name("out/%s.png", "ALD   "), "out/ALD.png");
    // Each %s is replaced, and the dot in the symbol becomes an underscore.
    EXPECT_EQ(chart_file_name("%s-%s.svg", "BRK.A"), "BRK_A-BRK_A.svg");
    // Two dots and a slash become three underscores, so the symbol cannot lead to another
    // directory.
    EXPECT_EQ(chart_file_name("%s.pdf", "../X"), "___X.pdf");
    EXPECT_EQ(chart_file_name("plain.png", "ALD"), "plain.png");
}

}  // namespace
}  // namespace zqt
