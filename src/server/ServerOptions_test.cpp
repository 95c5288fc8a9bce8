/*
 * Runs both command line parsers on literal argument lists and checks the resulting fields or the
 * refusal. One test covers accepted serve lines and the defaults, the other refused lines and the
 * admin parser.
 */
#include "server/ServerOptions.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(ServerOptionsTest, ReadsTheServeCommandLine) {
    auto options = ParseServeOptions({"--listen", "0.0.0.0:0", "--dev-tls", "tls", "--db",
                                      "postgresql://u@h/db", "--access-point",
                                      "https://game.example.com/", "--allow-free-coins",
                                      "--db-timeout", "2.5"});
    ASSERT_TRUE(options.ok()) << options.error().message;
    EXPECT_EQ(options->host, "0.0.0.0");
    // Port 0 lies inside the accepted range.
    EXPECT_EQ(options->port, 0);
    EXPECT_EQ(options->databaseUrl, "postgresql://u@h/db");
    // The argument ended in a slash, which the parser strips.
    EXPECT_EQ(options->accessPoint, "https://game.example.com");
    EXPECT_TRUE(options->allowFreeCoins);
    EXPECT_EQ(options->databaseTimeoutMs, 2500);

    // The option is needed even to see the defaults, because a command line without a TLS choice
    // is refused.
    auto defaults = ParseServeOptions({"--insecure-http"});
    ASSERT_TRUE(defaults.ok());
    EXPECT_EQ(defaults->host, "127.0.0.1");
    EXPECT_EQ(defaults->port, 50002);
    EXPECT_EQ(defaults->databaseUrl, "sqlite:var/tobirune.db");
    EXPECT_FALSE(defaults->allowFreeCoins);
    EXPECT_EQ(defaults->databaseTimeoutMs, 5000);
}

TEST(ServerOptionsTest, RefusesBadCommandLines) {
    // Cases about something other than TLS carry --dev-tls, so that a missing TLS choice is not
    // what refuses them.
    const std::vector<std::vector<std::string>> cases = {
        {},                       // no TLS at all
        {"--tls-cert", "c.pem"},  // a certificate without its key
        {"--dev-tls", "d", "--tls-cert", "c", "--tls-key", "k"},
        {"--dev-tls", "d", "--listen", "127.0.0.1"},  // no port
        {"--dev-tls", "d", "--listen", "127.0.0.1:70000"},
        {"--dev-tls", "d", "--threads", "0"},
        {"--dev-tls", "d", "--db-timeout", "0"},
        {"--dev-tls", "d", "--db-timeout", "5s"},
        {"--dev-tls", "d", "--db"},  // a value is missing
        {"--dev-tls", "d", "--bogus"},
    };
    for (const auto& args : cases) {
        // Shows the failing case in the test output; for the first case it stays empty.
        std::string joined;
        for (const auto& arg : args) joined += arg + " ";
        EXPECT_FALSE(ParseServeOptions(args).ok()) << joined;
    }
    // Refused because --db and its value leave no command word.
    EXPECT_FALSE(ParseAdminOptions({"--db", "sqlite:x"}).ok());
    auto admin = ParseAdminOptions({"--db", "sqlite:x", "grant-coins", "u", "5", "--free"});
    ASSERT_TRUE(admin.ok());
    EXPECT_EQ(admin->command, (std::vector<std::string>{"grant-coins", "u", "5"}));
    EXPECT_TRUE(admin->free);
}

}  // namespace
}  // namespace server
