// Parses a generated scenario of 20,000 text rows across 200 labels and reports the parse time
// and the process's peak resident memory.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

#include "base/PeakMemory.h"
#include "novel/ScriptBuilder.h"

namespace {

constexpr int Labels = 200;
constexpr int TextRowsPerLabel = 100;

std::string GenerateSheet() {
    std::string sheet =
        "Command\tArg1\tArg2\tArg3\tArg4\tArg5\tArg6\tWaitType\tText\tPageCtrl\tVoice\n";
    for (int label = 0; label < Labels; ++label) {
        sheet += "*Scene" + std::to_string(label) + "\n";
        for (int row = 0; row < TextRowsPerLabel; ++row) {
            const char* speaker = row % 3 == 0 ? "Diruvo" : row % 3 == 1 ? "Rudizu" : "Zaz";
            sheet += std::string("\t") + speaker + "\t\t\t\t\t\t\t" +
                     "夕暮れの門の前で、{heroine_name}は少し立ち止まった。 Line " +
                     std::to_string(row) + " of the scene.\t" + (row % 4 == 0 ? "Br" : "") +
                     "\tvoice/" + speaker + "_" + std::to_string(row) + ".ogg\n";
        }
        sheet += "Jump\tScene" + std::to_string((label + 1) % Labels) + "\n";
    }
    return sheet;
}

void BM_ParseTwentyThousandTextRows(benchmark::State& state) {
    base::PeakMemory::Reset();
    const std::string sheet = GenerateSheet();
    const std::string parameters = "Name\tType\tDefault\nheroine_name\tstring\tAoi\n";
    size_t rows = 0;
    for (auto _ : state) {
        novel::ScriptBuilder builder;
        builder.AddSheet("params.tsv", parameters);
        builder.AddSheet("story.tsv", sheet);
        auto script = builder.Build();
        if (!script.ok()) {
            state.SkipWithError("the generated sheet did not parse");
            return;
        }
        rows = (*script)->rows().size();
        benchmark::DoNotOptimize(script);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * sheet.size()));
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["sheet_MB"] = static_cast<double>(sheet.size()) / 1e6;
    state.counters["peak_rss_MiB"] = base::PeakMemory::ResidentMiB();
}
BENCHMARK(BM_ParseTwentyThousandTextRows)->Unit(benchmark::kMillisecond);

// Heap bytes in use now: the arena's chunks and the large blocks malloc maps on their own.
size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The heap one parsed script holds (rows, labels, parameters and the indexes), counted by the
// allocator while the script is alive.
void BM_ScriptMemory(benchmark::State& state) {
    const std::string sheet = GenerateSheet();
    for (auto _ : state) {
        const size_t before = HeapInUse();
        std::shared_ptr<const novel::Script> kept;
        {
            novel::ScriptBuilder builder;
            builder.AddSheet("story.tsv", sheet);
            kept = *builder.Build();
        }
        const size_t after = HeapInUse();
        state.counters["script_heap_MB"] = static_cast<double>(after - before) / 1e6;
        state.counters["bytes_per_row"] =
            static_cast<double>(after - before) / static_cast<double>(kept->rows().size());
    }
}
BENCHMARK(BM_ScriptMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
