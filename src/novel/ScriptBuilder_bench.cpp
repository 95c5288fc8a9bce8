// Parses a generated scenario of 20,000 text rows across 200 labels (the size of the peer
// engine's large test game) and reports the parse time and the benchmark's peak resident
// memory; then the heap one parsed script holds, counted on every allocation, and that heap over
// the sheet's own bytes (the ratio printed at the end).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/PeakMemory.h"
#include "novel/ScriptBuilder.h"

// Heap bytes held through the global operator new, replaced below for this program: every C++
// allocation passes here, whichever arena or mapping malloc serves it from. Blocks count at the
// size malloc gave them (malloc_usable_size), on the way in and on the way out alike.
namespace heap {

std::atomic<std::int64_t> g_live{0};
std::atomic<std::int64_t> g_peak{0};

void Count(void* block) {
    if (!block) return;
    const auto size = static_cast<std::int64_t>(malloc_usable_size(block));
    const std::int64_t live = g_live.fetch_add(size, std::memory_order_relaxed) + size;
    std::int64_t peak = g_peak.load(std::memory_order_relaxed);
    while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
}

void Uncount(void* block) {
    if (block) {
        g_live.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(block)),
                         std::memory_order_relaxed);
    }
}

std::int64_t live() { return g_live.load(std::memory_order_relaxed); }
// The highest count since the last ResetPeak.
std::int64_t peak() { return g_peak.load(std::memory_order_relaxed); }
void ResetPeak() { g_peak.store(live(), std::memory_order_relaxed); }

}  // namespace heap

// The array and nothrow forms of the standard library call these.
void* operator new(std::size_t size) {
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    heap::Count(block);
    return block;
}

void* operator new(std::size_t size, std::align_val_t alignment) {
    void* block = nullptr;
    const auto align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
    if (posix_memalign(&block, align, size ? size : 1) != 0) throw std::bad_alloc();
    heap::Count(block);
    return block;
}

void operator delete(void* block) noexcept {
    heap::Uncount(block);
    std::free(block);
}

void operator delete(void* block, std::align_val_t) noexcept {
    heap::Uncount(block);
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept { ::operator delete(block); }

void operator delete(void* block, std::size_t, std::align_val_t alignment) noexcept {
    ::operator delete(block, alignment);
}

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

// Script heap over sheet bytes, for the line printed at the end; 0 until measured.
double g_heapOverSheet = 0.0;

// The heap one parsed script holds (rows, labels, parameters and the indexes) while it is alive,
// and the most the parse held at once on its way (the builder and the sheet's pieces included).
void BM_ScriptMemory(benchmark::State& state) {
    const std::string sheet = GenerateSheet();
    for (auto _ : state) {
        const std::int64_t before = heap::live();
        heap::ResetPeak();
        std::shared_ptr<const novel::Script> kept;
        {
            novel::ScriptBuilder builder;
            builder.AddSheet("story.tsv", sheet);
            auto built = builder.Build();
            if (!built.ok()) {
                state.SkipWithError("the generated sheet did not parse");
                return;
            }
            kept = std::move(built).value();
        }
        const auto held = static_cast<double>(heap::live() - before);
        const auto peak = static_cast<double>(heap::peak() - before);
        state.counters["script_heap_MB"] = held / 1e6;
        state.counters["parse_peak_heap_MB"] = peak / 1e6;
        state.counters["bytes_per_row"] = held / static_cast<double>(kept->rows().size());
        g_heapOverSheet = held / static_cast<double>(sheet.size());
    }
}
BENCHMARK(BM_ScriptMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // What holding a parsed scenario costs against the text it was parsed from.
    if (g_heapOverSheet > 0) std::printf("script_heap_over_sheet_bytes=%.2f\n", g_heapOverSheet);
    return 0;
}
