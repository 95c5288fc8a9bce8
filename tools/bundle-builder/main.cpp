// bundle-builder: packs content/ into the two bundle sets and copies what ships inside the game.
//
//   bundle-builder --content <content folder> --out <data folder> [--record <file>]

#include <cstdio>
#include <string>
#include <string_view>

#include "bundle-builder/ContentBuilder.h"

namespace {

// Hands back the exit status for a bad command line: 2, where a failed build gives 1.
int Usage() {
    std::fprintf(stderr,
                 "usage: bundle-builder --content <folder> --out <folder> [--record <file>]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bundlebuilder::BuildOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Every option takes a value, so a last word with nothing after it is refused before its
        // name is looked at. This keeps each argv[++i] below in range.
        if (i + 1 >= argc) return Usage();
        if (argument == "--content") {
            options.contentDir = argv[++i];
        } else if (argument == "--out") {
            options.outputDir = argv[++i];
        } else if (argument == "--record") {
            options.recordFile = argv[++i];
        } else {
            return Usage();
        }
    }
    // An empty value counts as a missing one; only --record may be left out.
    if (options.contentDir.empty() || options.outputDir.empty()) return Usage();

    auto report = bundlebuilder::BuildContent(options);
    if (!report) {
        std::fprintf(stderr, "bundle-builder: error: %s\n", report.error().message.c_str());
        return 1;
    }
    // These rows are warnings only: the exit status stays 0.
    for (const auto& line : report->unbundledAssetPaths) {
        std::fprintf(stderr,
                     "bundle-builder: warning: asset path table row %s is in no out-game bundle\n",
                     line.c_str());
    }
    // The position in `sets` decides the label: index 0 is printed as OutGame and index 1 as
    // InGame, so a change of order would swap the figures in the summary.
    const auto& outGame = report->sets[0];
    const auto& inGame = report->sets[1];
    std::printf(
        "bundle-builder: OutGame %zu bundles (%llu bytes), InGame %zu bundles (%llu bytes), "
        "%zu files shipped, %zu files written\n",
        outGame.bundles, static_cast<unsigned long long>(outGame.bytes), inGame.bundles,
        static_cast<unsigned long long>(inGame.bytes), report->copiedFiles, report->writtenFiles);
    return 0;
}
