// A book description row with many "|" fields stored in the book window's working table (a list
// box of 17 columns, 150 pixels wide), and that list widened to many columns: the times grow with
// the row's length and the number of columns, not with their squares. Each size runs alone, so
// the growth shows from one to the next.

#include "book/TableCells.h"
#include "framework/controls/ListBox.h"
#include "framework/services/FakeServices.h"
#include "framework/ui/Window.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

class TableWindow : public fw::Window {
public:
    TableWindow() : fw::Window("TableWindow") {}
    void Layout() override { setBounds(10, 10, 600, 400); }
    void CreateControls() override {
        list = add<fw::ListBox>("lbDat", -1, 17);
        list->setBounds(417, 139, 150, 85);
        list->setHasHeading(true);
    }
    fw::ListBox* list = nullptr;
};

void WideDescriptionRowStored(benchmark::State& state) {
    fw::installFakeServices();
    const int fields = int(state.range(0));
    std::string line = "CHAP1";
    for (int field = 1; field < fields; ++field)
        line += "|x";
    for (auto _ : state) {
        state.PauseTiming();
        auto* window = fw::makeWindow<TableWindow>();
        window->Show();
        book::TableCellsOf<fw::ListBox> table(*window->list);
        state.ResumeTiming();
        book::appendFieldsRow(table, book::lineFields(line, "|"));
        benchmark::DoNotOptimize(table.ColumnCount());
        state.PauseTiming();
        window->Close();
        fw::Window::destroyAll();
        state.ResumeTiming();
    }
    state.SetComplexityN(fields);
}
BENCHMARK(WideDescriptionRowStored)
    ->RangeMultiplier(10)
    ->Range(100, 100'000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// The list's width pass over every column: widened from 17 columns to the given number.
void ListWidenedToManyColumns(benchmark::State& state) {
    fw::installFakeServices();
    const int columns = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto* window = fw::makeWindow<TableWindow>();
        window->Show();
        state.ResumeTiming();
        window->list->setColumnCount(columns);
        benchmark::DoNotOptimize(window->list->ColumnCount());
        state.PauseTiming();
        window->Close();
        fw::Window::destroyAll();
        state.ResumeTiming();
    }
    state.SetComplexityN(columns);
}
BENCHMARK(ListWidenedToManyColumns)
    ->RangeMultiplier(10)
    ->Range(100, 100'000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

} // namespace
