// Request round trips and download rates through the pump against the loopback test peer,
// polled flat out and paced like a 60 fps frame loop.
#include <chrono>
#include <thread>

#include <benchmark/benchmark.h>

#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestPump.h"
#include "engine/net/testing/TestCertificates.h"
#include "engine/net/testing/TestPeer.h"

namespace {

using namespace engine;

// Returns null as soon as one step fails. The CA path goes into `caFile` only for TLS, so a string
// that started empty and is still empty tells RunOne to leave the request's CA file alone.
std::unique_ptr<TestPeer> StartPeer(bool tls, size_t bodyBytes, std::string* caFile) {
    TestPeer::Options options;
    if (tls) {
        auto certificates = TestCertificates::Make();
        if (!certificates) return nullptr;
        *caFile = "/tmp/tobirune_net_bench_ca.pem";
        if (!certificates->WriteCaFile(*caFile)) return nullptr;
        options.certificates = *certificates;
    }
    auto peer = TestPeer::Start(options);
    if (!peer) return nullptr;
    // The handler outlives this function and runs on the peer's threads, so it captures the body
    // by value.
    const std::string body(bodyBytes, 'b');
    (*peer)->SetHandler([body](const TestPeer::Request&) {
        return TestPeer::Response{200, {}, body};
    });
    return std::move(peer).value();
}

// Runs one request to its end; `frameMs` > 0 polls once per simulated frame.
bool RunOne(WebRequestPump& pump, const std::string& url, const std::string& caFile, int frameMs) {
    auto request = WebRequest::Post(url, "{}");
    if (!caFile.empty()) request->SetCaFile(caFile);
    if (!request->Send(pump)) return false;
    while (!request->isDone()) {
        // The paced branch sleeps out the frame and enters the pump once afterwards. The other
        // branch waits inside the pump in slices of 5.
        if (frameMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(frameMs));
        } else {
            pump.Wait(5);
        }
        pump.Poll();
    }
    return request->outcome() == WebRequest::Outcome::Success;
}

// The peer closes after one answer, so each iteration opens a new connection and the https figure
// includes a full TLS handshake.
void BM_RoundTrip(benchmark::State& state) {
    const bool tls = state.range(0) != 0;
    std::string caFile;
    auto peer = StartPeer(tls, 64, &caFile);
    if (!peer) {
        state.SkipWithError("peer did not start");
        return;
    }
    // One pump serves all iterations, which keeps its construction out of the timed loop.
    WebRequestPump pump;
    for (auto _ : state) {
        if (!RunOne(pump, peer->origin() + "/time", caFile, 0)) state.SkipWithError("failed");
    }
    state.SetLabel(tls ? "https" : "http");
}
BENCHMARK(BM_RoundTrip)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Download(benchmark::State& state) {
    // An argument of 32 gives 32 * 1024 * 1024 = 33,554,432 bytes per answer.
    const size_t bytes = static_cast<size_t>(state.range(0)) * 1024 * 1024;
    const int frameMs = static_cast<int>(state.range(1));
    std::string caFile;
    auto peer = StartPeer(true, bytes, &caFile);
    if (!peer) {
        state.SkipWithError("peer did not start");
        return;
    }
    WebRequestPump pump;
    for (auto _ : state) {
        if (!RunOne(pump, peer->origin() + "/AssetBundle/x", caFile, frameMs)) {
            state.SkipWithError("failed");
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.SetLabel(frameMs > 0 ? "https, one poll per 16 ms frame" : "https, polled flat out");
}
// Wall-clock time is needed here: the paced case spends its frames asleep and the peer works on
// other threads, so this thread's CPU time alone would overstate the rate.
BENCHMARK(BM_Download)->Args({32, 0})->Args({32, 16})->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
