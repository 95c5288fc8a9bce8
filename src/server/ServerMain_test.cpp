// The server program's command line as an operator meets it: what it refuses, and why.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "server/testing/ServerProcess.h"
#include "server/testing/TestDatabases.h"

namespace server {
namespace {

namespace fs = std::filesystem;
using testing::ServerProcess;

// An empty folder of its own, with the test's files.
class Folder {
public:
    // create_directories also accepts a folder that already exists, so starting empty depends on
    // the name being unique.
    Folder() : m_path(fs::temp_directory_path() / testing::UniqueName("tobirune-cli-")) {
        fs::create_directories(m_path);
    }
    ~Folder() {
        // The error_code overload keeps a failed removal from throwing, which in a destructor
        // would end the test program.
        std::error_code error;
        fs::remove_all(m_path, error);
    }
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }
    const fs::path& path() const { return m_path; }
    bool IsEmpty() const { return fs::is_empty(m_path); }

private:
    fs::path m_path;
};

// A loopback port held by a listening socket for the test's length.
class TakenPort {
public:
    TakenPort() : m_socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        // The zeroed address leaves the port at 0, which asks the system to pick a free one;
        // getsockname then reads back which it was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(m_socket, 1);
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        // The port is stored in network byte order and must be converted before it is printed into
        // an argument.
        m_port = ntohs(address.sin_port);
    }
    ~TakenPort() { ::close(m_socket); }
    int port() const { return m_port; }

private:
    int m_socket;
    int m_port = 0;
};

struct CommandLineCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    std::vector<std::string>
        args;  // "DIR" is replaced by the test's folder, "PORT" by a taken port
    // 1 when the command was understood but could not be carried out, 2 when the options
    // themselves were refused and the usage text is printed.
    int exitCode;
    std::string message;  // found on standard error, after the same replacements
};

class ServerCommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(ServerCommandLineTest, RefusesWithASentence) {
    const auto& param = GetParam();
    Folder folder;
    TakenPort taken;
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the program starts. Every case gets this file, which is why the folder count at the end
    // expects exactly one entry.
    std::ofstream(folder / "junk.db") << "this is no database\n";
    auto fill = [&](std::string text) {
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"DIR", folder.path()},
                                       {"PORT", std::to_string(taken.port())}}) {
            for (size_t at; (at = text.find(from)) != std::string::npos;) {
                text.replace(at, from.size(), to);
            }
        }
        return text;
    };
    std::vector<std::string> args;
    for (const auto& arg : param.args) args.push_back(fill(arg));
    const auto run = ServerProcess::Run(args, folder.path().string());
    EXPECT_EQ(run.exitCode, param.exitCode) << run.err;
    // Looks for a part of the output, since the program puts its name in front and may print the
    // usage text after the message.
    EXPECT_NE(run.err.find(fill(param.message)), std::string::npos) << run.err;
    // Serve prints this word only after the port is bound, so its absence shows that the refusal
    // came earlier.
    EXPECT_EQ(run.out.find("listening"), std::string::npos);
    // Nothing was made beside the junk file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

// Serve checks the time zone, content folder, catalogue, database and port in that order, so a
// case reaches its own refusal only if the earlier steps pass. The junk database and taken port
// cases therefore need a catalogue to be found without naming one. The in-memory database leaves
// no file behind to upset the folder count.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerCommandLineTest,
    ::testing::Values(
        CommandLineCase{"AdminWithoutDatabase",
                        {"admin", "maintenance", "on"},
                        1,
                        "no SQLite database at var/tobirune.db: give --db"},
        CommandLineCase{"AdminOnAMissingFile",
                        {"admin", "--db", "sqlite:DIR/missing.db", "clock-offset", "+13h"},
                        1,
                        "no SQLite database at DIR/missing.db"},
        CommandLineCase{"AdminOnAFileThatIsNoDatabase",
                        {"admin", "--db", "sqlite:DIR/junk.db", "maintenance", "off"},
                        1,
                        "cannot open SQLite database DIR/junk.db: exec: file is not a database"},
        CommandLineCase{
            "ServeOnAFileThatIsNoDatabase",
            {"serve", "--insecure-http", "--listen", "127.0.0.1:0", "--db", "sqlite:DIR/junk.db"},
            1,
            "cannot open SQLite database DIR/junk.db"},
        CommandLineCase{
            "ServeOnATakenPort",
            {"serve", "--insecure-http", "--listen", "127.0.0.1:PORT", "--db", "sqlite::memory:"},
            1,
            "cannot listen on 127.0.0.1:PORT: Address already in use"},
        CommandLineCase{
            "ServeAMissingContentFolder",
            {"serve", "--insecure-http", "--content", "DIR/nope", "--db", "sqlite::memory:"},
            1,
            "--content: no folder DIR/nope"},
        CommandLineCase{
            "ServeAMissingCatalogue",
            {"serve", "--insecure-http", "--catalogue", "DIR/nope.json", "--db", "sqlite::memory:"},
            1,
            "DIR/nope.json"},
        CommandLineCase{"ServeWithoutTls",
                        {"serve", "--listen", "127.0.0.1:0", "--db", "sqlite::memory:"},
                        2,
                        "no TLS configured"},
        CommandLineCase{
            "ServeInAnUnknownTimeZone",
            {"serve", "--insecure-http", "--time-zone", "Mars/Olympus", "--db", "sqlite::memory:"},
            1,
            "unknown time zone 'Mars/Olympus'"}),
    [](const auto& info) { return std::string(info.param.name); });

// Run from a folder that is not the repository's root, the server still serves the game's
// catalogue: the one in the content folder beside the program.
TEST(ServerCatalogueTest, FoundBesideTheProgramWhenNotInTheWorkingFolder) {
    // Declared first so that it is destroyed last, after the server whose certificates, database
    // and log are kept in it.
    Folder folder;
    // Neither --catalogue nor --content is given and the folder holds no content, which leaves the
    // file beside the program as the last candidate.
    ServerProcess server({"--dev-tls", folder / "tls", "--db", "sqlite:" + (folder / "t.db")},
                         folder / "server.log", folder.path().string());
    ASSERT_TRUE(server.ok()) << server.output();
    testing::ApiClient client(server.port(), folder / "tls/ca.pem");
    ASSERT_FALSE(client.Register().is_null());
    std::ifstream shipped(std::string(TOBIRUNE_BINARY_DIR) + "/content/server/catalogue.json");
    // With exceptions turned off, a missing or broken file gives a discarded value, which the next
    // assertion reports as not being an object.
    const auto catalogue = base::Json::parse(shipped, nullptr, false);
    ASSERT_TRUE(catalogue.is_object());
    // The expected count comes from the shipped file, so adding elements to the catalogue does not
    // break the test.
    EXPECT_EQ(client.Get("/element").json["elements"].size(), catalogue["elements"].size());
}

}  // namespace
}  // namespace server
