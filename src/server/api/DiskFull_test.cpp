// The SQLite file's disk full under the real program: writes are refused with a result code and
// leave nothing half made, reads go on, and writing resumes once there is room again.
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <filesystem>
#include <fstream>

#include "server/testing/TestDatabases.h"
#include "server/testing/TestWorld.h"

namespace server {
namespace {

using testing::ApiClient;
using testing::TestWorld;

constexpr int Ok = 0;
constexpr int Unknown = -1;

// A small file system of its own (tmpfs with a size), unmounted at the end.
class SmallDisk {
public:
    SmallDisk()
        : m_path(std::filesystem::temp_directory_path() / testing::UniqueName("tobirune-full-")) {
        std::filesystem::create_directories(m_path);
        m_mounted = ::mount("tmpfs", m_path.c_str(), "tmpfs", 0, "size=4m") == 0;
    }
    ~SmallDisk() {
        if (m_mounted) ::umount(m_path.c_str());
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    bool mounted() const { return m_mounted; }
    const std::filesystem::path& path() const { return m_path; }

    // Fills what is left with one file.
    void Fill() {
        std::ofstream filler(m_path / "filler", std::ios::binary);
        const std::string block(64 * 1024, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) &&
               filler.flush()) {
        }
        filler.close();
        std::error_code error;
        ASSERT_LT(std::filesystem::space(m_path, error).available, 64u * 1024);
    }
    void Free() { std::filesystem::remove(m_path / "filler"); }

private:
    std::filesystem::path m_path;
    bool m_mounted = false;
};

// Three records of 200 kB in one request: all stored or none.
std::string BigCores(const std::string& userId, char fill) {
    base::Json cores = base::Json::array();
    for (const char* key : {"big-a", "big-b", "big-c"}) {
        cores.push_back({{"first_key", userId}, {"second_key", key},
                         {"value", std::string(200 * 1024, fill)}});
    }
    return base::Json{{"cores", cores}}.dump();
}

size_t CoreCount(const ApiClient& client, const std::string& userId) {
    return client.Get("/core/" + userId).json["cores"].size();
}

TEST(DiskFullTest, WritesAreRefusedWholeAndResumeWhenRoomReturns) {
    SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    TestWorld world({}, "sqlite:" + (disk.path() / "tobirune.db").string());
    ASSERT_TRUE(world.server().ok()) << world.server().output();
    auto client = world.Client();
    const std::string userId = client.Register()["user_id"];
    ASSERT_TRUE(world.Admin({"grant-coins", userId, "1000"}));

    disk.Fill();
    const auto refused = client.Post("/core", BigCores(userId, 'a'));
    EXPECT_EQ(refused.status, 200);
    EXPECT_EQ(refused.result(), Unknown) << refused.body;
    EXPECT_EQ(CoreCount(client, userId), 0u);
    // A small purchase may still fit; either way coins and items change together.
    const auto bought = client.Post("/product_set/1", "{}");
    const int coins = client.Get("/coin").json["coin"]["coin"];
    const int items = client.Get("/element/5001").json["element"]["count"];
    if (bought.result() == Ok) {
        EXPECT_EQ(coins, 900);
        EXPECT_EQ(items, 1);
    } else {
        EXPECT_EQ(bought.result(), Unknown) << bought.body;
        EXPECT_EQ(coins, 1000);
        EXPECT_EQ(items, 0);
    }
    EXPECT_EQ(client.Get("/time").result(), Ok);

    disk.Free();
    const auto stored = client.Post("/core", BigCores(userId, 'b'));
    EXPECT_EQ(stored.result(), Ok) << stored.body;
    EXPECT_EQ(CoreCount(client, userId), 3u);
    EXPECT_EQ(client.Post("/product_set/1", "{}").result(), Ok);
}

}  // namespace
}  // namespace server
