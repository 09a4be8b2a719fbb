// Column arithmetic and volume accumulators as the driver runs them: the
// maxima that COLUMN MATH scales by come from the statistics of the earlier
// columns, and the volume functions mark the table as showing the stock.
#include <gtest/gtest.h>

#include "engine/compute_table.h"
#include "engine_fixture.h"

namespace zqt {
namespace {

TEST(ArithmeticInTable, PriceTimesVolumeAndItsChange) {
    test::EngineFixture f(3);
    f.fill(
        2, [](int) { return 5000; }, [](int d) { return d == 519 ? 200000 : 100000; });
    f.set_column(0, 20);                    // price
    f.set_column(1, 21);                    // volume
    ColumnDef& math = f.set_column(2, 40);  // Column A * Column B
    math.p5 = 2;
    math.p6 = 1;
    math.p7 = 2;
    ColumnDef& change = f.set_column(3, 41);  // change of column 2 (counted from 0)
    change.p5 = 2;
    change.p6 = 2;
    change.p7 = 1;
    f.set_column(4, 100);  // on balance volume
    f.set_column(5, 0);
    f.select(2);
    f.engine.table_uses_stock = 0;

    compute_table(f.store, f.engine);

    // maxima 5000 and 200000: (200000 / 100) * 5000 / 100
    EXPECT_EQ(f.value(2, 519), 100000);
    EXPECT_EQ(f.value(2, 0), 50000);
    EXPECT_EQ(f.symbol_row(2)[519], 100000);
    EXPECT_EQ(f.value(2, 522), 100000);
    EXPECT_EQ(f.value(3, 518), 0);
    EXPECT_EQ(f.value(3, 519), 50000);
    EXPECT_EQ(f.value(4, 0), NO_VALUE);
    EXPECT_EQ(f.value(4, 519), 0);
    EXPECT_EQ(f.engine.table_uses_stock, 1);
}

TEST(ArithmeticInTable, VolumeFunctionAloneMarksTheStock) {
    test::EngineFixture f(2);
    f.fill(
        1, [](int d) { return 1000 + d; }, [](int) { return 10; });
    f.set_column(0, 100);
    f.set_column(1, 0);
    f.select(1);
    f.engine.table_uses_stock = 0;
    compute_table(f.store, f.engine);
    EXPECT_EQ(f.value(0, 519), 519 * 10);
    EXPECT_EQ(f.engine.table_uses_stock, 1);
}

}  // namespace
}  // namespace zqt
