// tobirune-load: many players at once against a running server, for load runs and fault drills.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "LoadOptions.h"
#include "LoadRun.h"

namespace {
// Takes the vector by value because nth_element reorders it, so the caller's latencies keep their
// order. The rank is cut down, not rounded or interpolated: with 10 values and share 0.99, 0.99 *
// 9 = 8.91 gives index 8, the second largest. The share must stay within 0 to 1, or the index
// leaves the vector.
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    const auto index = static_cast<size_t>(share * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index),
                     values.end());
    return values[index];
}
}  // namespace

int main(int argc, char** argv) {
    bool help = false;
    auto options = load::ParseLoadOptions(std::vector<std::string>(argv + 1, argv + argc), help);
    // Tested before the parse result, so a request for help exits 0 whatever `options` holds.
    if (help) {
        std::fputs(load::LoadUsage, stdout);
        return 0;
    }
    if (!options) {
        std::fprintf(stderr, "tobirune-load: %s\n%s", options.error().message.c_str(),
                     load::LoadUsage);
        return 2;
    }
    // Failures up to here exit with 2, before any load is run; later ones exit with 1.
    auto run = load::LoadRun::Prepare(*options);
    if (!run) {
        std::fprintf(stderr, "tobirune-load: %s\n", run.error().message.c_str());
        return 2;
    }
    const auto tally = run->Run();
    // The floor keeps the rate below from dividing by zero; the printed seconds stay unfloored.
    const double seconds = std::max(tally.seconds, 1e-9);
    std::printf("seconds=%.1f requests=%lld requests_per_second=%.0f p50_ms=%.1f p99_ms=%.1f\n",
                tally.seconds, static_cast<long long>(tally.requests),
                static_cast<double>(tally.requests) / seconds,
                Percentile(tally.latenciesMs, 0.5), Percentile(tally.latenciesMs, 0.99));
    std::printf("errors: transport=%lld unknown=%lld wrong_answers=%lld unresolved=%lld\n",
                static_cast<long long>(tally.transport), static_cast<long long>(tally.unknown),
                static_cast<long long>(tally.wrongAnswers),
                static_cast<long long>(tally.unresolved));
    std::printf("acknowledged: registrations=%lld core_posts=%lld element_adds=%lld "
                "coin_grants=%lld purchases=%lld refused_purchases=%lld\n",
                static_cast<long long>(tally.registrations),
                static_cast<long long>(tally.corePosts),
                static_cast<long long>(tally.elementAdds),
                static_cast<long long>(tally.coinGrants),
                static_cast<long long>(tally.purchases),
                static_cast<long long>(tally.refusedPurchases));
    // Written before the verdicts below, so a run that ends with 1 for its tally still leaves its
    // expectation file.
    if (!options->expectPath.empty()) {
        if (auto status = run->WriteExpectation(options->expectPath); !status) {
            std::fprintf(stderr, "tobirune-load: %s\n", status.error().message.c_str());
            return 1;
        }
    }
    // Without this check a run in which nobody registered could pass the last test with both
    // counts at zero.
    if (tally.registrations == 0) {
        std::fprintf(stderr, "tobirune-load: no player could register\n");
        return 1;
    }
    // Transport errors and unknown results are reported but do not fail the run by themselves.
    return tally.wrongAnswers == 0 && tally.unresolved == 0 ? 0 : 1;
}
