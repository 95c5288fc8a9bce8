// Concurrent requests against the real program, on SQLite and on PostgreSQL shared by two
// instances, and durability across a SIGKILL.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <functional>
#include <thread>

#include "server/testing/TestDatabases.h"
#include "server/testing/TestWorld.h"

namespace server {
namespace {

using testing::ApiClient;
using testing::TestWorld;

constexpr int Ok = 0;
constexpr int CoinNotEnough = 10300001;

std::string UserIdOf(ApiClient& client) { return client.Get("/user").json["user"]["user_id"]; }

// Fires `count` purchases of set 1 (100 coins) from threads spread over `clients`; returns the
// answers. `key` names each purchase's "Idempotency-Key" (empty: none).
std::vector<ApiClient::Answer> BuyConcurrently(
    const std::vector<ApiClient>& clients, int count,
    const std::function<std::string(int)>& key = [](int) { return std::string(); }) {
    // Sized before the threads start, so each thread writes only its own slot and needs no lock.
    std::vector<ApiClient::Answer> results(count);
    std::vector<std::thread> threads;
    // Keeps the threads spinning until all of them exist, so that the requests overlap instead of
    // going out one by one.
    std::atomic<bool> go{false};
    for (int i = 0; i < count; ++i) {
        // i is captured by value because the loop goes on changing it. The references stay valid
        // since all threads are joined before the function returns.
        threads.emplace_back([&, i] {
            ApiClient::Headers headers;
            if (!key(i).empty()) headers["Idempotency-Key"] = key(i);
            while (!go) std::this_thread::yield();
            // Clients take turns by index: with two clients, even numbers go to the first and odd
            // numbers to the second.
            results[i] = clients[i % clients.size()].Post("/product_set/1", "{}", headers);
        });
    }
    go = true;
    for (auto& thread : threads) thread.join();
    return results;
}

int CountResult(const std::vector<ApiClient::Answer>& answers, int result) {
    return static_cast<int>(std::count_if(answers.begin(), answers.end(),
                                          [&](const auto& a) { return a.result() == result; }));
}

// Every answer is the one answer of the one purchase: the balance after a single debit.
void ExpectOneAnswer(const std::vector<ApiClient::Answer>& answers, int coinAfter) {
    for (const auto& answer : answers) {
        ASSERT_EQ(answer.result(), Ok) << answer.body;
        EXPECT_EQ(answer.json["coin"]["coin"], coinAfter);
        // The first answer is the model for the rest: a second debit would show in the balance
        // above, a second grant in the elements here.
        EXPECT_EQ(answer.json["elements"], answers.front().json["elements"]);
    }
}

// The balance covers one purchase of 100 coins. The keys all differ, so no request counts as a
// repeat of another, and the 39 refusals must come from the balance. Ending with 0 coins and one
// of element 5001 shows that payment and item went together.
TEST(ServerConcurrencyTest, FortyPurchasesOfOneAffordableSetSucceedOnce) {
    TestWorld world;
    ASSERT_TRUE(world.server().ok());
    auto client = world.Client();
    ASSERT_FALSE(client.Register().is_null());
    ASSERT_TRUE(world.Admin({"grant-coins", UserIdOf(client), "100"}));

    // Each purchase a player action of its own, with its own key.
    const auto results =
        BuyConcurrently({client}, 40, [](int i) { return "buy-" + std::to_string(i); });
    EXPECT_EQ(CountResult(results, Ok), 1);
    EXPECT_EQ(CountResult(results, CoinNotEnough), 39);
    EXPECT_EQ(client.Get("/coin").json["coin"]["coin"], 0);
    EXPECT_EQ(client.Get("/element/5001").json["element"]["count"], 1);
}

// With 1000 coins ten purchases would be affordable, so only the shared key can keep the balance
// at 900. All 20 callers must be told of success, not just the one whose request was applied.
TEST(ServerConcurrencyTest, TwentyConcurrentPurchasesWithOneKeyApplyOnce) {
    TestWorld world;
    ASSERT_TRUE(world.server().ok());
    auto client = world.Client();
    ASSERT_FALSE(client.Register().is_null());
    ASSERT_TRUE(world.Admin({"grant-coins", UserIdOf(client), "1000"}));

    const auto answers = BuyConcurrently({client}, 20, [](int) { return "one-tap"; });
    ExpectOneAnswer(answers, 900);
    EXPECT_EQ(client.Get("/coin").json["coin"]["coin"], 900);
    EXPECT_EQ(client.Get("/element/5001").json["element"]["count"], 1);
}

// Twenty additions of 1000 must end at 20000; if two requests read the same old total and both
// wrote, one addition would be lost and the sum would be lower.
TEST(ServerConcurrencyTest, TwentyConcurrentAddsSumExactly) {
    TestWorld world;
    ASSERT_TRUE(world.server().ok());
    auto client = world.Client();
    ASSERT_FALSE(client.Register().is_null());
    std::vector<std::thread> threads;
    std::atomic<int> succeeded{0};
    for (int i = 0; i < 20; ++i) {
        threads.emplace_back([&] {
            if (client.Post("/element/1248/1000", "{}").result() == Ok) ++succeeded;
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(succeeded, 20);
    EXPECT_EQ(client.Get("/element/1248").json["element"]["count"], 20000);
}

// Runs in stages on one account, each building on what the last one left: 300 coins buy 3 sets,
// 100 more buy 1, and 500 less one purchase leave 400. Element 5001 therefore stands at 3, then 4,
// then 5.
TEST(ServerConcurrencyTest, TwoInstancesOnOnePostgresNeverOverspend) {
    std::string why;
    const std::string url = testing::FreshPostgresUrl(&why);
    if (url.empty()) GTEST_SKIP() << why;
    TestWorld world({}, url);
    ASSERT_TRUE(world.server().ok()) << world.server().output();
    auto second = world.StartServer();
    ASSERT_TRUE(second->ok());

    auto first = world.Client();
    ASSERT_FALSE(first.Register().is_null());
    ApiClient other = world.ClientFor(*second);
    // The second client takes over the first one's user id and access key instead of registering,
    // so both instances work on the same account.
    other.SetIdentity(UserIdOf(first), first.Get("/user").json["user"]["access_key"]);
    ASSERT_EQ(other.Get("/user").result(), Ok);
    // Enough for exactly three purchases, wanted thirty times over both instances.
    ASSERT_TRUE(world.Admin({"grant-coins", UserIdOf(first), "300"}));

    // No keys are sent, so each of the 30 requests is a purchase of its own: 300 coins pay for 3,
    // and 27 must be refused whichever instance they reach.
    const auto results = BuyConcurrently({first, other}, 30);
    EXPECT_EQ(CountResult(results, Ok), 3);
    EXPECT_EQ(CountResult(results, CoinNotEnough), 27);
    EXPECT_EQ(other.Get("/coin").json["coin"]["coin"], 0);
    EXPECT_EQ(first.Get("/element/5001").json["element"]["count"], 3);

    // Forty keyed purchases over both instances, one affordable.
    ASSERT_TRUE(world.Admin({"grant-coins", UserIdOf(first), "100"}));
    const auto keyed =
        BuyConcurrently({first, other}, 40, [](int i) { return "pg-buy-" + std::to_string(i); });
    EXPECT_EQ(CountResult(keyed, Ok), 1);
    EXPECT_EQ(CountResult(keyed, CoinNotEnough), 39);
    EXPECT_EQ(first.Get("/coin").json["coin"]["coin"], 0);

    // Twenty requests with one key over both instances: one purchase, one answer for all.
    ASSERT_TRUE(world.Admin({"grant-coins", UserIdOf(first), "500"}));
    ExpectOneAnswer(BuyConcurrently({first, other}, 20, [](int) { return "pg-one-tap"; }), 400);
    // Coins are read through one instance and items through the other, so both must see the same
    // stored state.
    EXPECT_EQ(other.Get("/coin").json["coin"]["coin"], 400);
    EXPECT_EQ(first.Get("/element/5001").json["element"]["count"], 5);

    // Maintenance set through the database reaches both instances.
    ASSERT_TRUE(world.Admin({"maintenance", "on"}));
    // Both instances are asked right after the switch, so one that held on to an older setting
    // would fail here.
    EXPECT_EQ(first.Get("/time").result(), 10000000);
    EXPECT_EQ(other.Get("/time").result(), 10000000);
    ASSERT_TRUE(world.Admin({"maintenance", "off"}));
    EXPECT_EQ(other.Get("/time").result(), Ok);
}

// SIGKILL gives the process no chance to flush or close anything, so whatever is found after the
// restart must have left the process before its Ok was sent.
TEST(ServerDurabilityTest, AcknowledgedWritesSurviveSigkill) {
    TestWorld world;
    ASSERT_TRUE(world.server().ok());
    auto client = world.Client();
    auto user = client.Register();
    ASSERT_TRUE(user.is_object());
    const std::string userId = user["user_id"];
    // Json reads a brace list of pairs that start with a string as an object, so the three pairs
    // become one record; array() makes the list around it an array.
    base::Json cores = {{"cores", base::Json::array({{{"first_key", userId},
                                                      {"second_key", "Story"},
                                                      {"value", R"({"progress":12})"}}})}};
    ASSERT_EQ(client.Post("/core", base::DumpJson(cores)).result(), Ok);
    ASSERT_EQ(client.Post("/element/1054629592/42", "{}").result(), Ok);
    world.KillServer(SIGKILL);

    world.RestartServer();
    ASSERT_TRUE(world.server().ok());
    auto again = world.Client();
    // The access key from the registration must still be accepted, so the account is tested along
    // with its records.
    again.SetIdentity(userId, user["access_key"]);
    auto all = again.Get("/core/" + userId);
    ASSERT_EQ(all.result(), Ok);
    ASSERT_EQ(all.json["cores"].size(), 1u);
    // Reads return a value as a JSON string literal, so the posted {"progress":12} comes back with
    // quotes around it and its inner quotes escaped.
    EXPECT_EQ(all.json["cores"][0]["value"], R"("{\"progress\":12}")");
    EXPECT_EQ(again.Get("/element/1054629592").json["element"]["count"], 42);
}

}  // namespace
}  // namespace server
