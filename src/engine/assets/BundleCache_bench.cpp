// What a cache hit costs: opening a cached bundle reads the file, hashes it and opens the
// archive; then a picture is read out of it. Sizes match the sample content (icons of ~16 KB,
// stills of ~250 KB, bundles of 0.4 to 2 MB).

#include <benchmark/benchmark.h>

#include <string>

#include "engine/assets/BundleCache.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/ContentHash.h"
#include "engine/assets/testing/TestFolder.h"

namespace {

engine::Bytes Noise(size_t size, unsigned seed) {
    engine::Bytes bytes(size);
    unsigned state = seed * 2654435761u + 1;
    for (auto& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::byte>(state >> 24);
    }
    return bytes;
}

// A bundle of `count` pictures of `size` bytes each.
engine::Bytes MakeBundle(int count, size_t size) {
    engine::BundleWriter writer;
    for (int i = 0; i < count; ++i) {
        writer.Add("Assets/Pictures/Still/Still_" + std::to_string(i) + ".png",
                   Noise(size, static_cast<unsigned>(i)));
    }
    return writer.Finish().value();
}

void BM_ContentHash(benchmark::State& state) {
    const engine::Bytes bytes = Noise(static_cast<size_t>(state.range(0)), 1);
    for (auto _ : state) benchmark::DoNotOptimize(engine::ContentHash(bytes));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ContentHash)->Arg(400 << 10)->Arg(2 << 20);

void BM_CacheOpenAndReadOne(benchmark::State& state) {
    engine::testing_support::TestFolder folder;
    engine::BundleCache cache(folder.path());
    const int count = static_cast<int>(state.range(0));
    const engine::Bytes bytes = MakeBundle(count, 250 << 10);
    const std::string hash = engine::ContentHash(bytes);
    if (!cache.Store("still", hash, bytes).ok()) state.SkipWithError("store failed");
    for (auto _ : state) {
        auto bundle = cache.Open("still", hash);
        if (!bundle) {
            state.SkipWithError("open failed");
            break;
        }
        benchmark::DoNotOptimize((*bundle)->Read("Assets/Pictures/Still/Still_0.png"));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_CacheOpenAndReadOne)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_WriteBundle(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(MakeBundle(8, 250 << 10));
    state.SetBytesProcessed(state.iterations() * 8 * (250 << 10));
}
BENCHMARK(BM_WriteBundle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
