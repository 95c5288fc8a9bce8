// Replays every seed input of the fuzz targets and every input one of them once failed on
// (kept in fuzz/regressions/<target>/ beside the target's source), so that a fixed crash stays
// fixed in the ordinary build and under the sanitizers.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace server::fuzz {
int RequestInput(const uint8_t* data, size_t size);
int HttpInput(const uint8_t* data, size_t size);
}  // namespace server::fuzz
namespace game::fuzz {
int AnswerInput(const uint8_t* data, size_t size);
int SaveInput(const uint8_t* data, size_t size);
}  // namespace game::fuzz
namespace engine::fuzz {
int BundleInput(const uint8_t* data, size_t size);
}  // namespace engine::fuzz

namespace {

namespace fs = std::filesystem;

struct FuzzTarget {
    const char* name;    // the corpus folder's name
    const char* folder;  // the target's fuzz/ folder, from the source root
    int (*input)(const uint8_t*, size_t);
    friend void PrintTo(const FuzzTarget& target, std::ostream* out) { *out << target.name; }
};

class FuzzRegressionTest : public testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzRegressionTest, EverySeedAndFoundInputRunsClean) {
    const FuzzTarget& target = GetParam();
    const fs::path root = fs::path(TOBIRUNE_SOURCE_DIR) / target.folder;
    std::vector<fs::path> files;
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path folder = root / kind / target.name;
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
    }
    ASSERT_FALSE(files.empty()) << "no seed inputs under " << root;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>()};
        EXPECT_EQ(target.input(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, FuzzRegressionTest,
    testing::Values(FuzzTarget{"request", "src/server/fuzz", server::fuzz::RequestInput},
                    FuzzTarget{"http", "src/server/fuzz", server::fuzz::HttpInput},
                    FuzzTarget{"answer", "src/game/net/fuzz", game::fuzz::AnswerInput},
                    FuzzTarget{"bundle", "src/engine/assets/fuzz", engine::fuzz::BundleInput},
                    FuzzTarget{"save", "src/game/save/fuzz", game::fuzz::SaveInput}),
    [](const testing::TestParamInfo<FuzzTarget>& info) { return std::string(info.param.name); });

}  // namespace
