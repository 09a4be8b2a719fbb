/*
 * Averages a row in place with one running sum and two indexes moving from the newest entry to the
 * oldest: i adds entries and w, never below i, replaces them once their window is complete.
 */
#include "engine/scratch_average.h"

#include "store/constants.h"

namespace zqt {

void smooth_simple(int32_t* row, int time) {
    int64_t sum = 0;
    int taken = 0;
    int w = kRingDays - 1;
    for (int i = kRingDays - 1; i >= 0; --i) {
        if (row[i] == NO_VALUE) continue;
        sum += row[i];
        if (taken < time - 1) {
            ++taken;
            continue;
        }
        while (row[w] == NO_VALUE) --w;
        int32_t newest_in_run = row[w];
        row[w] = int32_t(sum / time);
        --w;
        sum -= newest_in_run;
    }
    // With time 3 and values 30, 20, 10 from entry 519 down, 519 got 60 / 3 = 20; here 518 gets 30
    // / 2 = 15.
    for (; w >= 0; --w) {
        if (w >= 50 && taken > 0 && row[w] != NO_VALUE) {
            int32_t x = row[w];
            row[w] = int32_t(sum / taken);
            --taken;
            sum -= x;
        } else {
            row[w] = NO_VALUE;
        }
    }
}

}  // namespace zqt
