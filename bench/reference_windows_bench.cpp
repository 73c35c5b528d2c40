// The reference windows against their speed goals: one keystroke's look-up in a 5,000-term
// glossary that matches nothing (2 ms or less), and the search window built for a 5 MB search
// index with 2,000 matching lines (100 ms or less).

#include "app/ModGlobal.h"
#include "framework/controls/ListBox.h"
#include "framework/controls/TextField.h"
#include "framework/services/FakeServices.h"
#include "framework/ui/Implicit.h"
#include "framework/ui/Window.h"
#include "tools/BookWindowView.h"
#include "tools/GlossaryWindow.h"
#include "tools/SearchWindow.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Hands the windows whatever a benchmark has put in its two public fields, with a fixed frame and
// page numbering. The glossary is returned by value, so each call copies all the entries.
class BenchBookWindow : public tools::BookWindowView {
public:
    fw::Rect frame() const override { return {0, 0, 1024, 768}; }
    std::vector<tools::GlossaryEntry> glossary() const override { return entries; }
    book::PageNumbering pageNumbering() const override {
        return {.FMPages = 20, .LastPage = 500, .LastContentPage = 480};
    }
    void setPollTimerEnabled(bool) override {}
    std::string searchFieldText() const override { return searchText; }

    std::vector<tools::GlossaryEntry> entries;
    std::string searchText;
};

// Pads with zeros to five digits, so 42 becomes "00042". The number must lie between 0 and 99999,
// because a longer one would make the unsigned subtraction wrap round.
std::string termNumber(int i) {
    std::string digits = std::to_string(i);
    return std::string(5 - digits.size(), '0') + digits;
}

void GlossaryKeystrokeMatchingNothing(benchmark::State& state) {
    fw::installFakeServices();
    ModGlobal::resetToDefaults();
    ModGlobal::ShowPageRefs = true;
    BenchBookWindow book;
    // The page references run from 1 to 480 and start again, so they stay within LastContentPage:
    // entry 479 gets "480" and entry 480 gets "1".
    for (int i = 0; i < 5000; ++i)
        book.entries.push_back({"Term " + termNumber(i) + " of the glossary",
                                "The definition of term " + std::to_string(i) + ".",
                                std::to_string(i % 480 + 1)});
    tools::Glossary& glossary = fw::Implicit<tools::Glossary>::get(&book);
    glossary.Show();
    auto& field = glossary.control<fw::TextField>("efTerm");
    bool odd = false;
    for (auto _ : state) {
        // Two texts that match no term, so every row is compared each time.
        field.setText((odd = !odd) ? "Term 00001 of the glossarx" : "Term 00001 of the glossarz");
    }
    glossary.Close();
    // The window was given a pointer to the local book, so it is destroyed before the book goes
    // out of scope.
    fw::Window::destroyAll();
}
BENCHMARK(GlossaryKeystrokeMatchingNothing)->Unit(benchmark::kMicrosecond);

void SearchWindowOverAFiveMegabyteIndex(benchmark::State& state) {
    fw::installFakeServices();
    ModGlobal::resetToDefaults();
    BenchBookWindow book;
    book.searchText = "barometer";
    std::string index;
    const std::string plain = "Air has weight, and the column of air above every square metre of "
                              "the ground weighs about ten tonnes at sea level today.";
    // The capital B differs from the search text "barometer", so these lines are found only when
    // case is ignored.
    const std::string matching = "Pressure is measured with a Barometer, a glass tube of mercury.";
    // Size, not a line count, ends the loop. At about 120 bytes a line that makes some 42,000
    // lines, of which one in nineteen, a little over 2,000, matches.
    for (int line = 0; index.size() < 5'000'000; ++line) {
        if (line % 100 == 0)
            index += "%----------------------- Page " + std::to_string(line / 100 + 1) +
                     " -----------------------\r\n";
        index += (line % 19 == 0 ? matching : plain) + "\r\n";
    }
    ModGlobal::TXPSearchText = index;
    int rows = 0;
    for (auto _ : state) {
        tools::Search& search = fw::Implicit<tools::Search>::get(&book);
        rows = search.control<fw::ListBox>("lbPages").ListCount();
        search.Close();
        state.PauseTiming();
        // Destroying the window lets the next pass build a new one instead of finding this one
        // again; the clock is stopped because only building, counting and closing are measured.
        fw::Window::destroyAll();
        state.ResumeTiming();
    }
    // Reports the row count of the last pass, so a fast time with an empty list can be noticed.
    state.counters["listed"] = rows;
}
BENCHMARK(SearchWindowOverAFiveMegabyteIndex)->Unit(benchmark::kMillisecond);

} // namespace
