/*
 * Tests the trust rule on a table of addresses, then the admission of messages, then the text that
 * reaches the log. The trust and admission tests take the same policy from MakeTrust, and each
 * call builds a fresh object, so refusal counts do not carry over. The log tests read the warnings
 * back through a capturing sink.
 */
#include "engine/platform/WebPageTrust.h"

#include <gtest/gtest.h>

#include "base/Log.h"

namespace engine {
namespace {

// The capitals in the first origin and the slash ending the folder are deliberate: the cases match
// only if SetPolicy normalises both.
WebPageTrust MakeTrust() {
    WebPageTrust trust;
    trust.SetPolicy({{"https://Support.Tobirune.example", "https://help.example:8443"},
                     "/data/tobirune/WebPages/"});
    return trust;
}

// The name becomes part of the test's name, so it must be unique and hold letters, digits or
// underscores only.
struct TrustCase {
    const char* name;
    const char* url;
    bool trusted;
};

class WebPageTrustTest : public testing::TestWithParam<TrustCase> {};

TEST_P(WebPageTrustTest, TrustsOnlyListedHttpsOriginsAndTheGamesOwnPages) {
    const TrustCase& c = GetParam();
    EXPECT_EQ(MakeTrust().IsTrusted(c.url), c.trusted) << c.url;
}

// Most refusals place the trusted name where it is not the host: as the start of a longer one,
// before or after "@", or in the query. The file cases leave the folder by "..", plain or encoded,
// or only share its first letters, as "WebPagesX" does.
INSTANTIATE_TEST_SUITE_P(
    Addresses, WebPageTrustTest,
    testing::Values(
        TrustCase{"ListedOriginWithQueryAndFragment",
                  "https://support.tobirune.example/faq?p=202601011200#top", true},
        TrustCase{"DefaultPortAndCase", "HTTPS://SUPPORT.TOBIRUNE.EXAMPLE:443/", true},
        TrustCase{"BareOrigin", "https://support.tobirune.example", true},
        TrustCase{"ListedPort", "https://help.example:8443/a", true},
        TrustCase{"OtherPort", "https://help.example/a", false},            // another port
        TrustCase{"PlainHttp", "http://support.tobirune.example/", false},  // no TLS
        TrustCase{"LookalikeHost", "https://support.tobirune.example.evil.test/", false},
        TrustCase{"UserInformation", "https://support.tobirune.example@evil.test/",
                  false},  // user information
        TrustCase{"Backslash", "https://evil.test\\@support.tobirune.example/", false},
        TrustCase{"OriginInQuery", "https://evil.test/?https://support.tobirune.example", false},
        TrustCase{"OwnPage", "file:///data/tobirune/WebPages/Support.html", true},
        TrustCase{"LocalhostAndEncodedSpace",
                  "file://localhost/data/tobirune/WebPages/Support%20Page.html", true},
        TrustCase{"DotDotOut", "file:///data/tobirune/WebPages/../User.json", false},
        TrustCase{"EncodedDotDotOut", "file:///data/tobirune/WebPages/%2e%2e/User.json", false},
        TrustCase{"FolderPrefixOnly", "file:///data/tobirune/WebPagesX/a.html", false},
        TrustCase{"FolderItself", "file:///data/tobirune/WebPages/", false},
        TrustCase{"OtherFileHost", "file://otherhost/data/tobirune/WebPages/a.html", false},
        TrustCase{"EncodedNul", "file:///data/tobirune/WebPages/a%00.html", false},
        TrustCase{"Javascript", "javascript:alert(1)", false}, TrustCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WebPageTrustMessages, AdmitsTheMainFrameOfATrustedPageOnly) {
    base::CapturingLogSink log;
    WebPageTrust trust = MakeTrust();
    EXPECT_TRUE(trust.Admit("close", {"https://support.tobirune.example/", true}));
    EXPECT_FALSE(trust.Admit("close", {"https://support.tobirune.example/", false}));
    EXPECT_FALSE(trust.Admit("steal", {"https://evil.test/page", true}));
    // One byte over the limit from a trusted main frame, so only the length can be the cause.
    EXPECT_FALSE(trust.Admit(std::string(WebPageTrust::MaxMessageBytes + 1, 'x'),
                             {"https://support.tobirune.example/", true}));
    EXPECT_EQ(trust.refusedCount(), 3);
    EXPECT_TRUE(log.Contains("refused a message from a frame of https://support",
                             base::Log::Level::Warning));
    EXPECT_TRUE(log.Contains("refused a message from https://evil.test/page: steal",
                             base::Log::Level::Warning));
}

TEST(WebPageTrustMessages, CapsAndSanitisesWhatItLogs) {
    base::CapturingLogSink log;
    WebPageTrust trust = MakeTrust();
    // The line break and the escape byte stand near the front, where the cut cannot hide them.
    const std::string flood = "line\nforged entry\x1b[31m" + std::string(1000, 'x');
    for (int i = 0; i < WebPageTrust::MaxRefusalLogs + 30; ++i) {
        EXPECT_FALSE(trust.Admit(flood, {"https://evil.test/", true}));
    }
    // 50 refusals give 20 entries; the closing notice says "refused messages" and so is not
    // counted.
    EXPECT_EQ(log.Count("refused a message"), static_cast<size_t>(WebPageTrust::MaxRefusalLogs));
    EXPECT_TRUE(log.Contains("further refused messages are not logged"));
    for (const base::Log::Entry& entry : log.entries()) {
        EXPECT_EQ(entry.message.find('\n'), std::string::npos);
        EXPECT_EQ(entry.message.find('\x1b'), std::string::npos);
        // An entry holds two page texts, address and message, each cut near 160 bytes; the 100
        // leaves room for the fixed words.
        EXPECT_LT(entry.message.size(), 2 * WebPageTrust::MaxLoggedBytes + 100);
    }
}

TEST(WebPageTrustMessages, ForLogKeepsWholeCharactersAndReplacesBrokenOnes) {
    // Each character takes three bytes: three make 9, a fourth would make 12 and pass the limit of
    // 10.
    EXPECT_EQ(WebPageTrust::ForLog("サポート", 10), "サポー…");
    // 0xff and 0xfe start no sequence and give one "?" each, while C2 85 is a single control
    // character and gives one. The literal is split because "b" and "c" would otherwise be read as
    // further hex digits.
    EXPECT_EQ(WebPageTrust::ForLog("a\xff\xfe"
                                   "b\xc2\x85"
                                   "c"),
              "a??b?c");
    EXPECT_EQ(WebPageTrust::ForLog("plain"), "plain");
}

}  // namespace
}  // namespace engine
