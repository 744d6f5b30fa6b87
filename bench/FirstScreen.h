#pragma once

#include <QAbstractItemModel>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <functional>

namespace zelt::bench {

// A search from its key to the first screen of rows (the first 20 rows of
// the grid's model, every column as shown) timed against its floor, round by
// round; floorSeconds answers the floor's time for the same search. The
// ratio of the two totals goes to the counters.
inline void searchAgainstFloor(benchmark::State& state, const std::function<double()>& floorSeconds,
                               const std::function<void()>& search, const QAbstractItemModel& model) {
    double floorTotal = 0;
    double searchTotal = 0;
    for (auto _ : state) {
        floorTotal += floorSeconds();
        QElapsedTimer t;
        t.start();
        search();
        for (int r = 0; r < qMin(20, model.rowCount()); ++r)
            for (int c = 0; c < model.columnCount(); ++c)
                benchmark::DoNotOptimize(model.index(r, c).data());
        const double secs = t.nsecsElapsed() / 1e9;
        searchTotal += secs;
        state.SetIterationTime(secs);
    }
    state.counters["ratio"] = searchTotal / floorTotal;
}

} // namespace zelt::bench
