/*
 * Checks how ClientSettings::Load turns a JSON file into settings, and how it refuses bad input.
 * The cases write their own small client.json in a private temporary folder and load it, except
 * one that reads the file from the source tree and one that names a file never written. Accepted
 * input is compared field by field; refused input must give an error whose message or code tells
 * the cause.
 */
#include "engine/net/ClientSettings.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

namespace engine {
namespace {

class ClientSettingsTest : public testing::Test {
protected:
    void SetUp() override {
        // One folder per test and process: CTest runs the cases in parallel.
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Value-parameterized names contain slashes, as in "Files/BadClientSettingsTest". Left
        // alone they would nest folders, and TearDown would remove just the innermost one.
        for (char& c : name) {
            if (c == '/') c = '-';
        }
        m_folder = std::filesystem::path(testing::TempDir()) /
                   ("client_settings_test-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // Returns the path to hand to Load. Each call in a test overwrites the same client.json, so
    // load the first text before writing a second.
    std::string Write(const std::string& text) {
        const std::string path = (m_folder / "client.json").string();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return path;
    }

    std::filesystem::path m_folder;
};

TEST_F(ClientSettingsTest, ShippedFileHoldsTheDefaults) {
    auto settings =
        ClientSettings::Load(TOBIRUNE_SOURCE_DIR "/content/config/client.json", "/base");
    ASSERT_TRUE(settings.ok()) << settings.error().message;
    EXPECT_EQ(settings->serverOrigin, "https://127.0.0.1:50002");
    EXPECT_EQ(settings->caFile, "");
}

TEST_F(ClientSettingsTest, MissingMembersKeepDefaults) {
    auto settings = ClientSettings::Load(Write("{}"), "/base");
    ASSERT_TRUE(settings.ok());
    EXPECT_EQ(settings->serverOrigin, ClientSettings::DefaultServerOrigin);
    EXPECT_TRUE(settings->caFile.empty());
}

// The origin here ends in a slash as well, so this case also covers dropping it.
TEST_F(ClientSettingsTest, RelativeCaFileIsResolvedAgainstTheBaseFolder) {
    auto relative = ClientSettings::Load(
        Write(R"({"serverOrigin":"https://game.example:50002/","caFile":"dev-tls/ca.pem"})"),
        "/srv/tobirune");
    ASSERT_TRUE(relative.ok()) << relative.error().message;
    EXPECT_EQ(relative->serverOrigin, "https://game.example:50002");
    EXPECT_EQ(relative->caFile, "/srv/tobirune/dev-tls/ca.pem");

    // An absolute path must come back unchanged, without "/srv" put in front.
    auto absolute = ClientSettings::Load(Write(R"({"caFile":"/etc/tobirune/ca.pem"})"), "/srv");
    ASSERT_TRUE(absolute.ok());
    EXPECT_EQ(absolute->caFile, "/etc/tobirune/ca.pem");
}

// One refused file: `name` becomes the test's suffix, `text` the file's content, and `reason` a
// piece of text the error message must contain.
struct BadCase {
    const char* name;
    const char* text;
    const char* reason;
    // GoogleTest prints a parameter through this operator, so a failure shows the case's name.
    friend std::ostream& operator<<(std::ostream& out, const BadCase& c) { return out << c.name; }
};

class BadClientSettingsTest : public ClientSettingsTest,
                              public testing::WithParamInterface<BadCase> {};

TEST_P(BadClientSettingsTest, IsRefusedWithTheFileNamed) {
    const std::string path = Write(GetParam().text);
    auto settings = ClientSettings::Load(path, "/base");
    ASSERT_FALSE(settings.ok());
    EXPECT_NE(settings.error().message.find(path), std::string::npos) << settings.error().message;
    EXPECT_NE(settings.error().message.find(GetParam().reason), std::string::npos)
        << settings.error().message;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadClientSettingsTest,
    testing::Values(BadCase{"NotJson", "{\"serverOrigin\":", ""},
                    BadCase{"NotObject", "[]", "not a JSON object"},
                    BadCase{"OriginNotString", R"({"serverOrigin":5})", "serverOrigin"},
                    BadCase{"PlainHttp", R"({"serverOrigin":"http://127.0.0.1:50002"})", "https"},
                    BadCase{"EmptyHost", R"({"serverOrigin":"https://"})", "https"},
                    BadCase{"CaFileNotString", R"({"caFile":true})", "caFile"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClientSettingsTest, MissingFileIsAnError) {
    auto settings = ClientSettings::Load((m_folder / "absent.json").string(), "/base");
    ASSERT_FALSE(settings.ok());
    EXPECT_EQ(settings.error().code, base::Error::Code::NotFound);
}

}  // namespace
}  // namespace engine
