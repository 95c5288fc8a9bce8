// Requests that add or spend, sent again under one "Idempotency-Key", against the real program.
#include <gtest/gtest.h>

#include "server/testing/TestWorld.h"

namespace server {
namespace {

using testing::ApiClient;
using testing::TestWorld;

// Result codes as they appear on the wire, written out as numbers so that a changed enum value
// would fail these tests.
constexpr int Ok = 0;
constexpr int ValidationError = 90000000;
constexpr int CoinNotEnough = 10300001;

class IdempotentCallTest : public ::testing::Test {
protected:
    // One server serves the whole suite. Tests stay independent because each registers its own
    // players, so balances and keys do not mix.
    static void SetUpTestSuite() { s_world = new TestWorld({"--allow-free-coins"}); }
    static void TearDownTestSuite() {
        delete s_world;
        s_world = nullptr;
    }
    // A fatal failure here makes gtest skip the test body, and the server's output is shown as the
    // reason.
    void SetUp() override { ASSERT_TRUE(s_world->server().ok()) << s_world->server().output(); }

    // A new player holding `coins` paid coins.
    static ApiClient NewPlayer(int coins) {
        ApiClient client = s_world->Client();
        EXPECT_FALSE(client.Register().is_null());
        if (coins > 0) {
            // The admin command needs the player's id, which is read back from the server through
            // "/user".
            const std::string userId = client.Get("/user").json["user"]["user_id"];
            EXPECT_TRUE(s_world->Admin({"grant-coins", userId, std::to_string(coins)}));
        }
        return client;
    }
    // Paid and free coins are added up, so a test sees the full change whichever of the two
    // balances moves.
    static int Coins(const ApiClient& client) {
        const auto coin = client.Get("/coin").json["coin"];
        return coin["coin"].get<int>() + coin["coin_free"].get<int>();
    }
    static int Total(const ApiClient& client, int elementId) {
        return client.Get("/element/" + std::to_string(elementId)).json["element"]["count"];
    }
    // The answer's time is stamped anew on a replay, so it must be dropped before two answers can
    // be compared.
    static base::Json WithoutTime(base::Json answer) {
        answer.erase("server_at");
        return answer;
    }
    static ApiClient::Headers Key(const std::string& key) { return {{"Idempotency-Key", key}}; }

    static TestWorld* s_world;
};
TestWorld* IdempotentCallTest::s_world = nullptr;

// Each endpoint that adds or spends, sent twice with one key: the second answer is the first
// one, and the change happened once.
TEST_F(IdempotentCallTest, EveryChangingEndpointAppliesOncePerKey) {
    struct Case {
        const char* name;
        // Sends the request with the given headers; empty headers mean a request without a key.
        std::function<ApiClient::Answer(const ApiClient&, const ApiClient::Headers&)> send;
        std::function<int(const ApiClient&)> measure;
        int change;  // of the measure, once
    };
    const Case cases[] = {
        {"buy a set", [](auto& c, auto& h) { return c.Post("/product_set/1", "{}", h); },
         [](auto& c) { return Coins(c); }, -100},
        {"add one element", [](auto& c, auto& h) { return c.Post("/element/1248/1000", "{}", h); },
         [](auto& c) { return Total(c, 1248); }, 1000},
        {"add a list",
         [](auto& c, auto& h) {
             return c.Post("/element", R"({"elements":[{"element_id":1248,"count":7}]})", h);
         },
         [](auto& c) { return Total(c, 1248); }, 7},
        {"spend coins", [](auto& c, auto& h) { return c.Put("/coin/30", "{\"dummy\":0}", h); },
         [](auto& c) { return Coins(c); }, -30},
        {"free coins", [](auto& c, auto& h) { return c.Put("/coin/free/5", "{\"dummy\":0}", h); },
         [](auto& c) { return Coins(c); }, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh player for each case lets all cases reuse one key text without meeting each
        // other's kept answers.
        auto player = NewPlayer(500);
        const int before = c.measure(player);
        const auto first = c.send(player, Key("3f2c9a1e-5b7d-4e6f-8a9b-0c1d2e3f4a5b"));
        ASSERT_EQ(first.result(), Ok) << first.body;
        const auto again = c.send(player, Key("3f2c9a1e-5b7d-4e6f-8a9b-0c1d2e3f4a5b"));
        EXPECT_EQ(WithoutTime(again.json), WithoutTime(first.json));
        // One change after two sends: for "buy a set" 500 coins have become 400, where a second
        // charge would leave 300.
        EXPECT_EQ(c.measure(player), before + c.change);
        // Without a key, as before: every request is a change of its own.
        ASSERT_EQ(c.send(player, {}).result(), Ok);
        ASSERT_EQ(c.send(player, {}).result(), Ok);
        // The keyed pair counts once and the two requests without a key once each, hence three:
        // buying a set goes from 500 to 200 coins.
        EXPECT_EQ(c.measure(player), before + 3 * c.change);
    }
}

TEST_F(IdempotentCallTest, AKeyMeansOneRequestOfOnePlayer) {
    auto player = NewPlayer(300);
    const auto bought = player.Post("/product_set/1", "{}", Key("k1"));
    ASSERT_EQ(bought.result(), Ok);
    // Set 1 costs 100 of the 300 coins; the checks below rely on this 200 staying put.
    EXPECT_EQ(bought.json["coin"]["coin"], 200);

    // The same key on another path, method or body is refused and changes nothing.
    EXPECT_EQ(player.Post("/product_set/2", "{}", Key("k1")).result(), ValidationError);
    // Differs from the first request in both method and path, while the next line changes nothing
    // but the body.
    EXPECT_EQ(player.Put("/coin/100", "{\"dummy\":0}", Key("k1")).result(), ValidationError);
    EXPECT_EQ(player.Post("/product_set/1", R"({"x":1})", Key("k1")).result(), ValidationError);
    EXPECT_EQ(Coins(player), 200);
    // The single purchase granted one of element 5001, so a count of 2 would reveal a second
    // grant.
    EXPECT_EQ(Total(player, 5001), 1);

    // Another player's key of the same name is theirs alone.
    auto other = NewPlayer(100);
    // Same key, path and body as the first player's purchase, yet it is a purchase of its own: the
    // balance falls from 100 to 0. A replay of the first player's answer would show 200.
    const auto theirs = other.Post("/product_set/1", "{}", Key("k1"));
    ASSERT_EQ(theirs.result(), Ok);
    EXPECT_EQ(theirs.json["coin"]["coin"], 0);
    EXPECT_EQ(Coins(player), 200);
}

TEST_F(IdempotentCallTest, MalformedKeysAreRefusedBeforeAnyChange) {
    auto player = NewPlayer(1000);
    // (An empty header does not survive the HTTP layer: it is no key.)
    const std::string cases[] = {std::string(65, 'a'), "two words", "key/1", "ключ", "a.b",
                                 "a+b="};
    for (const auto& key : cases) {
        EXPECT_EQ(player.Post("/product_set/1", "{}", Key(key)).result(), ValidationError) << key;
        EXPECT_EQ(player.Put("/coin/1", "{\"dummy\":0}", Key(key)).result(), ValidationError)
            << key;
    }
    // Twelve requests were refused, six keys on two endpoints, and not one coin was spent.
    EXPECT_EQ(Coins(player), 1000);
    // The longest and the full alphabet are fine.
    EXPECT_EQ(player.Put("/coin/1", "{\"dummy\":0}", Key(std::string(64, 'Z'))).result(), Ok);
    EXPECT_EQ(player.Put("/coin/1", "{\"dummy\":0}", Key("AZaz09_-")).result(), Ok);
    // Two accepted keys spent one coin each, so 1000 becomes 998.
    EXPECT_EQ(Coins(player), 998);
}

TEST_F(IdempotentCallTest, ARefusalKeepsNothingSoTheKeyCanStillBeUsed) {
    auto player = NewPlayer(50);
    // With 50 coins against a price of 100 the purchase is refused, and no answer may be kept
    // under the key.
    EXPECT_EQ(player.Post("/product_set/1", "{}", Key("later")).result(), CoinNotEnough);
    const std::string userId = player.Get("/user").json["user"]["user_id"];
    ASSERT_TRUE(s_world->Admin({"grant-coins", userId, "50"}));
    const auto bought = player.Post("/product_set/1", "{}", Key("later"));
    EXPECT_EQ(bought.result(), Ok);
    // The third send finds no coins left, so it can match the second answer only by being a
    // replay.
    EXPECT_EQ(player.Post("/product_set/1", "{}", Key("later")).json["coin"], bought.json["coin"]);
    EXPECT_EQ(Coins(player), 0);
}

TEST_F(IdempotentCallTest, KeptAnswersOutliveARestart) {
    // A world of its own, so that the restart does not disturb the server shared by the other
    // tests.
    TestWorld world;
    ASSERT_TRUE(world.server().ok());
    auto player = world.Client();
    auto user = player.Register();
    ASSERT_TRUE(world.Admin({"grant-coins", user["user_id"], "100"}));
    const auto bought = player.Post("/product_set/1", "{}", Key("across"));
    ASSERT_EQ(bought.result(), Ok);
    world.RestartServer();
    ASSERT_TRUE(world.server().ok());
    auto again = world.Client();
    // Keys belong to a player, so the new client must take on the same identity to find the kept
    // answer.
    again.SetIdentity(user["user_id"], user["access_key"]);
    EXPECT_EQ(WithoutTime(again.Post("/product_set/1", "{}", Key("across")).json),
              WithoutTime(bought.json));
    // The player had exactly the price of one set, so a purchase run again could not have
    // succeeded.
    EXPECT_EQ(Coins(again), 0);
}

}  // namespace
}  // namespace server
