// The server's endpoints, driven over HTTPS against the real program.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <regex>
#include <sstream>

#include "base/DateTime.h"
#include "server/testing/TestWorld.h"

namespace server {
namespace {

using testing::ApiClient;
using testing::TestWorld;

// Result codes compared with the envelope of an answer. They are apart from the HTTP status, which
// several tests expect to be 200 even when the request is refused.
constexpr int Ok = 0;
constexpr int ValidationError = 90000000;
constexpr int MaintenanceInProgress = 10000000;
constexpr int UserNotFound = 10100000;
constexpr int UserInvalidAccessKey = 10100001;
constexpr int TransferNotFound = 10200000;
constexpr int TransferInvalidCode = 10200001;
constexpr int TransferSameUserId = 10200002;
constexpr int CoinNotEnough = 10300001;
constexpr int ProductNotFound = 10400000;
constexpr int ProductSetNotFound = 10400100;
constexpr int ElementNotFound = 10500000;
constexpr int ElementInvalidUpdate = 10500100;

// Shares one running server among the tests of a suite, so records, counters and log lines of
// earlier tests are still there. Tests that change player data therefore register players of their
// own. The parameterized suites below inherit the static set-up and get a world of their own,
// because googletest runs it once per suite and the previous suite has already deleted its world.
class ServerApiTest : public ::testing::Test {
protected:
    // The version given here is the one AccessPointAndVersionQuery expects back, so the two must
    // change together.
    static void SetUpTestSuite() { s_world = new TestWorld({"--latest-app-version", "2.3.4"}); }
    static void TearDownTestSuite() {
        delete s_world;
        s_world = nullptr;
    }
    // A fatal failure in SetUp skips the test body. A server that did not start is thus reported
    // with its own output instead of as a row of failed requests.
    void SetUp() override { ASSERT_TRUE(s_world->server().ok()) << s_world->server().output(); }

    // Returns a client that already acts as a new player, so authenticated endpoints can be called
    // on it at once. EXPECT is used because the ASSERT macros work only in functions returning
    // void.
    static ApiClient NewPlayer() {
        ApiClient client = s_world->Client();
        EXPECT_FALSE(client.Register().is_null());
        return client;
    }

    // Builds a /core body holding a single record. The value goes in as a JSON string, so JSON
    // text passed here is escaped once more when the body is dumped.
    static std::string CorePost(const std::string& firstKey, const std::string& secondKey,
                                const std::string& value) {
        base::Json body = {{"cores", base::Json::array({{{"first_key", firstKey},
                                                         {"second_key", secondKey},
                                                         {"value", value}}})}};
        return base::DumpJson(body);
    }

    // Finds the count of one element in a list from the server. The -1 for an unlisted element
    // keeps it apart from one listed with count 0.
    static int Total(const base::Json& elements, int elementId) {
        for (const auto& element : elements) {
            if (element["element_id"] == elementId) return element["count"].get<int>();
        }
        return -1;
    }

    // Owned by the suite: created in SetUpTestSuite, deleted and reset to null in
    // TearDownTestSuite.
    static TestWorld* s_world;
};
TestWorld* ServerApiTest::s_world = nullptr;

TEST_F(ServerApiTest, AccessPointAndVersionQuery) {
    auto client = s_world->Client();
    auto origin = client.Get("/access_point");
    EXPECT_EQ(origin.status, 200);
    EXPECT_EQ(origin.result(), Ok);
    EXPECT_EQ(origin.json["access_point"],
              "https://127.0.0.1:" + std::to_string(s_world->server().port()));
    // With APP-VERSION 0.0.0 the same member carries the latest app version instead of the origin.
    auto version = client.Get("/access_point", {{"APP-VERSION", "0.0.0"}});
    EXPECT_EQ(version.json["access_point"], "2.3.4");
    EXPECT_TRUE(version.json["server_at"].is_string());
}

TEST_F(ServerApiTest, TimeIsServerLocalDateTime) {
    auto answer = s_world->Client().Get("/time");
    ASSERT_EQ(answer.result(), Ok);
    const std::string time = answer.json["time"];
    // regex_match needs the whole text to fit, so a zone suffix or fractions of a second would
    // fail the test.
    EXPECT_TRUE(std::regex_match(time, std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})")))
        << time;
}

TEST_F(ServerApiTest, RegistersAndAuthenticates) {
    auto client = s_world->Client();
    auto user = client.Register();
    ASSERT_TRUE(user.is_object());
    const std::string userId = user["user_id"], key = user["access_key"];
    EXPECT_EQ(key.size(), 64u);  // 256 random bits
    EXPECT_FALSE(user["simple_id"].get<std::string>().empty());

    // Comparing the whole object shows that /user repeats what registration answered, access key
    // included.
    auto me = client.Get("/user");
    ASSERT_EQ(me.result(), Ok);
    EXPECT_EQ(me.json["user"], user);

    struct Case {
        std::string userId, key;
        int expected;
    };
    // An unknown user is reported before the key counts, so even a genuine key with a wrong id
    // gives UserNotFound. The last two keys check that a correct key with one character added
    // fails, and so does a wrong key of the right length.
    const Case cases[] = {{"", "", UserNotFound},
                          {"no-such-user", key, UserNotFound},
                          {userId, "", UserInvalidAccessKey},
                          {userId, key + "0", UserInvalidAccessKey},
                          {userId, std::string(64, 'a'), UserInvalidAccessKey}};
    for (const auto& c : cases) {
        // A fresh client per case keeps the identity of one case from leaking into the next.
        ApiClient other = s_world->Client();
        other.SetIdentity(c.userId, c.key);
        for (const char* path : {"/user", "/element", "/coin", "/transfer"}) {
            auto answer = other.Get(path);
            EXPECT_EQ(answer.status, 200);
            EXPECT_EQ(answer.result(), c.expected) << path << " as " << c.userId;
        }
    }
}

TEST_F(ServerApiTest, CoreValuesReadBackInTheClientsEncoding) {
    auto client = NewPlayer();
    auto me = client.Get("/user").json["user"];
    const std::string userId = me["user_id"];
    const std::string plain = R"({"name":"ゆき","nickname":"ユキちゃん","ticket":3})";
    // Quotes and a backslash inside the memo need escapes of their own, which makes this value
    // unfit for the quote-dropping conversion tried below on the plain one.
    const std::string tricky = R"({"memo":"say \"hi\" \\ ok"})";
    ASSERT_EQ(client.Post("/core", CorePost(userId, "Name", plain)).result(), Ok);
    ASSERT_EQ(client.Post("/core", CorePost(userId, "Config", tricky)).result(), Ok);
    // Posting the same key pair again replaces the record: three posts leave the two records
    // counted below.
    ASSERT_EQ(client.Post("/core", CorePost(userId, "Name", plain)).result(), Ok);

    auto all = client.Get("/core/" + userId);
    ASSERT_EQ(all.result(), Ok);
    ASSERT_EQ(all.json["cores"].size(), 2u);
    // The raw body carries Japanese text as itself, not as \u escapes.
    EXPECT_NE(all.body.find("ゆき"), std::string::npos);
    // Parsing the envelope has already removed one layer of escaping, yet each value still starts
    // with a quote. The stored text is therefore encoded twice on its way out.
    for (const auto& core : all.json["cores"]) {
        const std::string value = core["value"];
        ASSERT_GE(value.size(), 2u);
        EXPECT_EQ(value.front(), '"');
        // A full string literal: parsing it gives the stored text back.
        auto literal = base::Json::parse(value, nullptr, false);
        // With exceptions turned off, a failed parse gives a discarded value, which is not a
        // string. The test then stops here and prints the text.
        ASSERT_TRUE(literal.is_string()) << value;
        if (core["second_key"] == "Name") {
            EXPECT_EQ(literal.get<std::string>(), plain);
            // The client's own conversion: drop every quote, then backslashes become quotes.
            std::string converted;
            // For a stored {"a":1} the value reads "{\"a\":1}". Dropping the quotes leaves
            // {\a\:1}, and turning the backslashes into quotes restores {"a":1}.
            for (char c : value) {
                if (c != '"') converted.push_back(c == '\\' ? '"' : c);
            }
            EXPECT_EQ(converted, plain);
        } else {
            // Checked by parsing alone: an escaped quote in the stored text arrives as three
            // backslashes and a quote, which the client's conversion would turn into three quotes.
            EXPECT_EQ(literal.get<std::string>(), tricky);
        }
    }

    // One of the two pairs does not exist. The search still succeeds and leaves it out, so the
    // answer holds one record.
    base::Json search = {
        {"key", base::Json::array({{{"first_key", userId}, {"second_key", "Name"}},
                                   {{"first_key", userId}, {"second_key", "Missing"}}})}};
    auto found = client.Get("/core?search=" + base::DumpJson(search));
    ASSERT_EQ(found.result(), Ok) << found.body;
    ASSERT_EQ(found.json["cores"].size(), 1u);
    EXPECT_EQ(found.json["cores"][0]["second_key"], "Name");
}

TEST_F(ServerApiTest, PlayersCannotTouchOtherPlayersRecords) {
    auto alice = NewPlayer();
    auto bob = NewPlayer();
    const std::string aliceId = alice.Get("/user").json["user"]["user_id"];
    const std::string bobId = bob.Get("/user").json["user"]["user_id"];
    ASSERT_EQ(alice.Post("/core", CorePost(aliceId, "Name", "{\"a\":1}")).result(), Ok);

    // A post naming Alice's key pair is refused whole, Bob's own record included.
    base::Json mixed = {
        {"cores", base::Json::array(
                      {{{"first_key", bobId}, {"second_key", "Story"}, {"value", "{}"}},
                       {{"first_key", aliceId}, {"second_key", "Name"}, {"value", "{\"a\":2}"}}})}};
    EXPECT_EQ(bob.Post("/core", base::DumpJson(mixed)).result(), ValidationError);
    // Bob's Story record was valid and came first in the list, so an empty result shows that
    // nothing was stored before the refusal.
    EXPECT_EQ(bob.Get("/core/" + bobId).json["cores"].size(), 0u);

    // Only success is ruled out here; which code refuses the read is left open.
    EXPECT_NE(bob.Get("/core/" + aliceId).result(), Ok);
    base::Json search = {
        {"key", base::Json::array({{{"first_key", aliceId}, {"second_key", "Name"}}})}};
    // The search does not refuse a foreign key pair but finds nothing, the same outcome as for a
    // pair that does not exist.
    auto found = bob.Get("/core?search=" + base::DumpJson(search));
    ASSERT_EQ(found.result(), Ok);
    EXPECT_TRUE(found.json["cores"].empty());
    // Still 1 and not the 2 Bob posted. The expected text is the quoted and escaped form in which
    // core values are answered.
    EXPECT_EQ(alice.Get("/core/" + aliceId).json["cores"][0]["value"], "\"{\\\"a\\\":1}\"");
}

// One change to one counter, with the state it starts from and the result it must give. The name
// becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
struct RuleCase {
    const char* name;
    std::vector<std::pair<int, int>> setup;  // changes applied first (must succeed)
    int elementId;
    int amount;
    int expected;
};

class ElementRuleTest : public ServerApiTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(ElementRuleTest, KeepsEveryCounterInRange) {
    const auto& c = GetParam();
    auto client = NewPlayer();
    // The set-up goes through the same endpoint and rules as the change under test, so each step
    // must itself be allowed.
    for (const auto& [id, amount] : c.setup) {
        auto answer =
            client.Post("/element/" + std::to_string(id) + "/" + std::to_string(amount), "{}");
        ASSERT_EQ(answer.result(), Ok) << answer.body;
    }
    // Read after the set-up, so that it serves both as the base for the expected sum and as the
    // state a refusal must preserve.
    const auto before = client.Get("/element").json["elements"];
    auto answer = client.Post(
        "/element/" + std::to_string(c.elementId) + "/" + std::to_string(c.amount), "{}");
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.result(), c.expected) << answer.body;
    if (c.expected == Ok) {
        EXPECT_EQ(answer.json["element"]["element_id"], c.elementId);
        // The answer carries the new total, not the change: 60 held plus 40 gives 100. An element
        // missing from the earlier list would count as -1 and spoil the sum, so elements never
        // touched must be listed with 0.
        EXPECT_EQ(answer.json["element"]["count"], Total(before, c.elementId) + c.amount);
    } else {
        // The whole list is compared, so a refused change may not alter some other counter either.
        EXPECT_EQ(client.Get("/element").json["elements"], before);
    }
}

// The favourability and time cases sit at the limits: 60 + 40 reaches 100 and passes, 100 + 1 and
// 5 - 6 do not, and 5000 - 5000 may end at 0. The carry-over element takes 5000 while its count is
// 0 but not while it is 1, and can be spent back down. Clients cannot add items with a single
// change, a none element may go to -7, and an id outside the catalogue is not found.
INSTANTIATE_TEST_SUITE_P(
    Rules, ElementRuleTest,
    ::testing::Values(
        RuleCase{"FavourabilityUpTo100", {{1054629592, 60}}, 1054629592, 40, Ok},
        RuleCase{"FavourabilityAbove100", {{1054629592, 100}}, 1054629592, 1, ElementInvalidUpdate},
        RuleCase{"FavourabilityBelow0", {{1054629592, 5}}, 1054629592, -6, ElementInvalidUpdate},
        RuleCase{"TimeDownToZero", {{1248, 5000}}, 1248, -5000, Ok},
        RuleCase{"TimeBelowZero", {}, 1248, -1, ElementInvalidUpdate},
        RuleCase{"CarryOverWhileNoneHeld", {}, 1035662088, 5000, Ok},
        RuleCase{
            "CarryOverWhileSomeHeld", {{1035662088, 1}}, 1035662088, 5000, ElementInvalidUpdate},
        RuleCase{"CarryOverSpent", {{1035662088, 10}}, 1035662088, -10, Ok},
        RuleCase{"ItemBelowZero", {}, 5001, -1, ElementInvalidUpdate},
        RuleCase{"ItemMintedByClient", {}, 5002, 1, ElementInvalidUpdate},
        RuleCase{"NoneTypeUnchecked", {}, 6000, -7, Ok},
        RuleCase{"UnknownElement", {}, 4242, 1, ElementNotFound}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerApiTest, ElementListIsAppliedAtomically) {
    auto client = NewPlayer();
    // Turns pairs of element id and change into a request body.
    auto list = [](std::vector<std::pair<int, int>> changes) {
        base::Json elements = base::Json::array();
        // Because elements starts out as an array, push_back appends the braces as one object with
        // two members.
        for (auto [id, count] : changes) elements.push_back({{"element_id", id}, {"count", count}});
        return base::DumpJson(base::Json{{"elements", elements}});
    };
    auto ok = client.Post("/element", list({{1248, 1000}, {1054629592, 30}}));
    ASSERT_EQ(ok.result(), Ok) << ok.body;
    EXPECT_EQ(ok.json["elements"].size(), 2u);
    EXPECT_EQ(Total(ok.json["elements"], 1054629592), 30);

    // The first change alone would be fine, 1000 - 500 = 500, but 30 + 80 = 110 passes the limit
    // of 100 and must take the first one down with it.
    auto refused = client.Post("/element", list({{1248, -500}, {1054629592, 80}}));
    EXPECT_EQ(refused.result(), ElementInvalidUpdate);
    // The same check with an unknown id as the second entry: the valid change before it must not
    // stay.
    auto unknown = client.Post("/element", list({{1248, -500}, {999, 1}}));
    EXPECT_EQ(unknown.result(), ElementNotFound);
    auto now = client.Get("/element").json["elements"];
    // Had either refused list been applied in part, this would read 500 or 0 instead of 1000.
    EXPECT_EQ(Total(now, 1248), 1000);
    EXPECT_EQ(Total(now, 1054629592), 30);
    auto single = client.Get("/element/1248");
    EXPECT_EQ(single.json["element"]["count"], 1000);
    EXPECT_EQ(client.Get("/element/777").result(), ElementNotFound);
}

// Checks that a client may repeat the starting gift request, for example after losing the answer,
// without receiving the items twice. It is an exception to the rule that clients cannot add items.
TEST_F(ServerApiTest, StartingGiftIsGivenOnceAndAnsweredAgain) {
    auto client = NewPlayer();
    // Must name the same elements and counts as the starting gift in the test world's catalogue,
    // or the server treats it as an ordinary attempt to add items.
    const std::string gift =
        R"({"elements":[{"element_id":5001,"count":3},{"element_id":5002,"count":1}]})";
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto answer = client.Post("/element", gift);
        ASSERT_EQ(answer.result(), Ok) << answer.body;
        // The count is the total held, so it stays at 3 in all three rounds and does not grow to 6
        // and 9.
        EXPECT_EQ(Total(answer.json["elements"], 5001), 3);
        EXPECT_EQ(Total(answer.json["elements"], 5002), 1);
    }
    // Anything else that adds items is not the gift.
    EXPECT_EQ(client.Post("/element", R"({"elements":[{"element_id":5001,"count":3}]})").result(),
              ElementInvalidUpdate);
    // The right elements with one count raised from 3 to 30 are refused as well.
    EXPECT_EQ(
        client
            .Post("/element",
                  R"({"elements":[{"element_id":5001,"count":30},{"element_id":5002,"count":1}]})")
            .result(),
        ElementInvalidUpdate);
    EXPECT_EQ(Total(client.Get("/element").json["elements"], 5001), 3);
}

TEST_F(ServerApiTest, CoinsAndPurchases) {
    auto client = NewPlayer();
    const std::string userId = client.Get("/user").json["user"]["user_id"];
    // Balances are filled through the operator's command, because this server does not let a
    // player add coins.
    ASSERT_TRUE(s_world->Admin({"grant-coins", userId, "150"}));
    ASSERT_TRUE(s_world->Admin({"grant-coins", userId, "20", "--free"}));
    auto coins = client.Get("/coin");
    ASSERT_EQ(coins.result(), Ok);
    EXPECT_EQ(coins.json["coin"], (base::Json{{"coin", 150}, {"coin_free", 20}}));

    auto bought = client.Post("/product_set/1", "{}");
    ASSERT_EQ(bought.result(), Ok) << bought.body;
    // The set costs 100 and free coins go first: 20 free and 80 paid, which leaves 150 - 80 = 70
    // paid and 0 free.
    EXPECT_EQ(bought.json["coin"], (base::Json{{"coin", 70}, {"coin_free", 0}}));
    EXPECT_EQ(bought.json["elements"], base::Json::parse(R"([{"element_id":5001,"count":1}])"));

    // 70 coins are left for a price of 100, so the same purchase now fails.
    EXPECT_EQ(client.Post("/product_set/1", "{}").result(), CoinNotEnough);
    EXPECT_EQ(client.Post("/product_set/99", "{}").result(), ProductSetNotFound);
    // A set whose grant breaks a range rule costs nothing.
    EXPECT_EQ(client.Post("/product_set/3", "{}").result(), ElementInvalidUpdate);
    // Unchanged at 70, which shows that charging and granting succeed or fail together.
    EXPECT_EQ(client.Get("/coin").json["coin"]["coin"], 70);

    auto spent = client.Put("/coin/30");
    ASSERT_EQ(spent.result(), Ok);
    EXPECT_EQ(spent.json["coin"]["coin"], 40);
    // One more than the 40 left, the smallest amount that must fail.
    EXPECT_EQ(client.Put("/coin/41").result(), CoinNotEnough);
    // Spending a negative amount would raise the balance, so it is refused as invalid input.
    EXPECT_EQ(client.Put("/coin/-1").result(), ValidationError);
    // Free coins for the asking are off unless the operator turns them on.
    EXPECT_EQ(client.Put("/coin/free/100").result(), ValidationError);
    EXPECT_EQ(client.Get("/coin").json["coin"]["coin_free"], 0);
}

// Needs a world of its own because the permission is an argument given when the server starts.
TEST(ServerFreeCoinsTest, GrantedOnlyWhenAllowed) {
    TestWorld world({"--allow-free-coins"});
    ASSERT_TRUE(world.server().ok());
    auto client = world.Client();
    ASSERT_FALSE(client.Register().is_null());
    auto granted = client.Put("/coin/free/25");
    ASSERT_EQ(granted.result(), Ok);
    // The grant lands in the free balance only; paid coins stay at 0.
    EXPECT_EQ(granted.json["coin"], (base::Json{{"coin", 0}, {"coin_free", 25}}));
}

TEST_F(ServerApiTest, ProductCatalogue) {
    // No registration: the catalogue can be read without an identity.
    auto client = s_world->Client();
    auto products = client.Get("/product");
    ASSERT_EQ(products.result(), Ok);
    EXPECT_EQ(products.json["products"].size(), 3u);
    EXPECT_EQ(client.Get("/product/2").json["product"],
              (base::Json{{"product_id", 2}, {"element_id", 5002}, {"count", 2}}));
    EXPECT_EQ(client.Get("/product/9").result(), ProductNotFound);
    auto sets = client.Get("/product_set");
    EXPECT_EQ(sets.json["product_sets"].size(), 3u);
    // A set lists product ids, not elements, so a client looks up each product to learn what it
    // grants.
    EXPECT_EQ(client.Get("/product_set/2").json["product_set"]["product_ids"],
              base::Json::parse("[1,2]"));
    EXPECT_EQ(client.Get("/product_set/9").result(), ProductSetNotFound);
}

// Follows an account from one device to another: wrong attempts first, then the move, then proof
// that the old key and the old code are dead. The wrong attempts come first because a successful
// move uses up the code.
TEST_F(ServerApiTest, TransferMovesTheAccountOnce) {
    auto oldDevice = NewPlayer();
    const auto user = oldDevice.Get("/user").json["user"];
    const std::string code = oldDevice.Get("/transfer").json["transfer"]["code"];
    // The code is cut after its fourth character further down, so it must be at least that long.
    EXPECT_GE(code.size(), 12u);
    const std::string simpleId = user["simple_id"];
    auto body = [&](const std::string& id, const std::string& typed) {
        return base::DumpJson(base::Json{{"simple_id", id}, {"code", typed}});
    };

    auto newDevice = s_world->Client();
    // A known simple id with a wrong code and an unknown simple id give different results.
    EXPECT_EQ(newDevice.Post("/transfer", body(simpleId, "WRONGCODE234")).result(),
              TransferInvalidCode);
    EXPECT_EQ(newDevice.Post("/transfer", body("0000000000", code)).result(), TransferNotFound);
    // The owner cannot move the account to itself. The refusal does not use up the code, which
    // still works below.
    EXPECT_EQ(oldDevice.Post("/transfer", body(simpleId, code)).result(), TransferSameUserId);

    // Typed in lower case with a dash, as a player might.
    std::string typed = code;
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (auto& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    typed.insert(4, "-");
    auto moved = newDevice.Post("/transfer", body(simpleId, typed));
    ASSERT_EQ(moved.result(), Ok) << moved.body;
    EXPECT_EQ(moved.json["user"]["user_id"], user["user_id"]);
    // The user id stays while the access key is replaced, which is what locks out the old device.
    EXPECT_NE(moved.json["user"]["access_key"], user["access_key"]);

    // The new device takes on the account only when the test sets the id and key from the answer.
    newDevice.SetIdentity(moved.json["user"]["user_id"], moved.json["user"]["access_key"]);
    EXPECT_EQ(newDevice.Get("/user").result(), Ok);
    EXPECT_EQ(oldDevice.Get("/user").result(), UserInvalidAccessKey);
    // A new code is issued after the move, so the account can be moved again later.
    EXPECT_NE(newDevice.Get("/transfer").json["transfer"]["code"], code);
    // Tried from another fresh client, so the refusal comes from the spent code and not from who
    // is asking.
    EXPECT_EQ(s_world->Client().Post("/transfer", body(simpleId, code)).result(),
              TransferInvalidCode);
}

// Repeated wrong codes for one account must block further attempts, even a correct one.
TEST_F(ServerApiTest, FailedTransfersAreRateLimited) {
    auto owner = NewPlayer();
    const std::string simpleId = owner.Get("/user").json["user"]["simple_id"];
    const std::string code = owner.Get("/transfer").json["transfer"]["code"];
    auto body = [&](const std::string& typed) {
        return base::DumpJson(base::Json{{"simple_id", simpleId}, {"code", typed}});
    };
    auto guesser = s_world->Client();
    // Ten failures use up the allowance. Each is still answered as an ordinary wrong code.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(guesser.Post("/transfer", body("GUESS" + std::to_string(i))).result(),
                  TransferInvalidCode);
    }
    // Even the right code waits now.
    auto held = guesser.Post("/transfer", body(code));
    EXPECT_EQ(held.result(), TransferInvalidCode);
    // The result code is the same as for a wrong guess, so the message is what proves that the
    // limit was at work.
    EXPECT_NE(held.json["message"].get<std::string>().find("too many"), std::string::npos);
}

// One broken request. Besides the kinds named below, the method may be "GET", in which case the
// body is not sent.
struct MalformedCase {
    const char* name;
    const char* method;  // "POST" (multipart), "RAW" (POST without the part), "PUT"
    const char* path;
    const char* body;
};

class MalformedRequestTest : public ServerApiTest,
                             public ::testing::WithParamInterface<MalformedCase> {};

// Sends each broken request as a registered player, so that a refusal comes from the input and not
// from a missing identity.
TEST_P(MalformedRequestTest, AnswersValidationErrorAndChangesNothing) {
    const auto& c = GetParam();
    auto client = NewPlayer();
    const auto before = client.Get("/element").json["elements"];
    ApiClient::Answer answer;
    // The four comparisons exclude one another. A case with another method name would send nothing
    // and leave the answer as constructed.
    if (std::string(c.method) == "POST") answer = client.Post(c.path, c.body);
    if (std::string(c.method) == "RAW") answer = client.PostRaw(c.path, c.body, "application/json");
    if (std::string(c.method) == "PUT") answer = client.Put(c.path, c.body);
    if (std::string(c.method) == "GET") answer = client.Get(c.path);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.result(), ValidationError) << answer.body;
    EXPECT_EQ(client.Get("/element").json["elements"], before);
    // A later ordinary request shows that the server survived the bad one.
    EXPECT_EQ(client.Get("/time").result(), Ok);
}

// Each case breaks one thing and keeps the rest valid. "MissingPart" sends well-formed JSON
// outside the expected part, "PutBrokenJson" has a valid path, and 99999999999 consists of digits
// only but does not fit in 32 bits. An unknown endpoint is answered with the same code as
// malformed input.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedRequestTest,
    ::testing::Values(MalformedCase{"BrokenJson", "POST", "/element", R"({"elements":[)"},
                      MalformedCase{"MissingPart", "RAW", "/element", R"({"elements":[]})"},
                      MalformedCase{"WrongMemberType", "POST", "/element",
                                    R"({"elements":[{"element_id":"1248","count":1}]})"},
                      MalformedCase{"FractionalCount", "POST", "/element",
                                    R"({"elements":[{"element_id":1248,"count":1.5}]})"},
                      MalformedCase{"NotAnObject", "POST", "/element", R"([1,2,3])"},
                      MalformedCase{"NonNumericPath", "POST", "/element/abc/1", "{}"},
                      MalformedCase{"PathOutOfRange", "POST", "/element/1248/99999999999", "{}"},
                      MalformedCase{"CoinPathNotANumber", "PUT", "/coin/1e3", "{}"},
                      MalformedCase{"PutBrokenJson", "PUT", "/coin/1", "{"},
                      MalformedCase{"CoresNotAList", "POST", "/core", R"({"cores":{}})"},
                      MalformedCase{"SearchNotJson", "GET", "/core?search=%7Bnope", ""},
                      MalformedCase{"UnknownEndpoint", "GET", "/nothing/here", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerApiTest, BrokenMultipartBodiesGetAnEnvelopeToo) {
    auto client = NewPlayer();
    // The first type names a boundary that does not occur in the body, the second names none at
    // all.
    for (const char* contentType : {"multipart/form-data; boundary=x", "multipart/form-data"}) {
        auto answer = client.PostRaw("/element/1248/5", "--y\r\ngarbage", contentType);
        EXPECT_EQ(answer.status, 200) << contentType;
        EXPECT_EQ(answer.result(), ValidationError) << answer.body;
    }
    // The path alone would be a valid change of +5, so a count of 0 shows that the request was
    // refused before it took effect.
    EXPECT_EQ(client.Get("/element/1248").json["element"]["count"], 0);
}

TEST_F(ServerApiTest, OversizedBodyIsRefusedWith413) {
    auto client = NewPlayer();
    // The filler is 1100 * 1024 = 1,126,400 bytes, a little over one MiB (1,048,576). The JSON
    // itself is well formed, so only its size can be the reason for refusal.
    const std::string huge = R"({"elements":[],"pad":")" + std::string(1100 * 1024, 'x') + "\"}";
    auto answer = client.Post("/element", huge);
    // Unlike the refusals above, this one shows in the HTTP status and not in a result code.
    EXPECT_EQ(answer.status, 413);
    EXPECT_EQ(client.Get("/time").result(), Ok);
}

TEST_F(ServerApiTest, ServesContentButNeverOutsideItsFolder) {
    auto client = s_world->Client();
    auto map = client.Get("/AssetBundle/1/Android/AssetBundleMap.json");
    EXPECT_EQ(map.status, 200);
    EXPECT_EQ(map.body, R"({"bundles":[]})");
    EXPECT_EQ(client.Get("/AssetBundle/1/Android/missing.bin").status, 404);
    // Four ways to climb out of the folder: plain dots, percent-encoded dots, a climb that starts
    // deeper down, and an encoded slash.
    for (const char* path : {"/AssetBundle/../secret.txt", "/AssetBundle/%2e%2e/secret.txt",
                             "/AssetBundle/1/../../secret.txt", "/AssetBundle/..%2fsecret.txt"}) {
        auto answer = client.Get(path);
        // The exact status may differ between spellings. The body is searched too, so file content
        // sent with an error status would also be noticed.
        EXPECT_NE(answer.status, 200) << path;
        EXPECT_EQ(answer.body.find("outside"), std::string::npos) << path;
    }
}

TEST_F(ServerApiTest, OperatorsSeeHealthAndMetrics) {
    auto client = s_world->Client();
    EXPECT_EQ(client.Get("/healthz").status, 200);
    // Makes sure that at least one /time request has been counted before the metrics are read.
    client.Get("/time");
    auto metrics = client.Get("/metrics");
    EXPECT_EQ(metrics.status, 200);
    // The label set is matched without its value, because other tests on the shared server also
    // raise this counter.
    EXPECT_NE(metrics.body.find("tobirune_requests_total{endpoint=\"GET /time\",result=\"0\"}"),
              std::string::npos);
    EXPECT_NE(metrics.body.find("tobirune_request_duration_seconds_bucket{le=\"+Inf\"}"),
              std::string::npos);
    // Covers the whole life of the shared server, so a database error in an earlier test of this
    // suite would fail here.
    EXPECT_NE(metrics.body.find("tobirune_database_errors_total 0"), std::string::npos);

    // A registration is a write: SQLite commits it in a group commit, which the counts show.
    ASSERT_FALSE(client.Register().is_null());
    const std::string counts = client.Get("/metrics").body;
    // Reads one counter from the metrics text. The leading line break and trailing space keep
    // longer names and comment lines from matching; skipping those two characters puts stoll at
    // the number. A missing counter gives -1.
    auto counter = [&counts](const std::string& name) -> long long {
        const auto at = counts.find("\n" + name + " ");
        return at == std::string::npos ? -1 : std::stoll(counts.substr(at + name.size() + 2));
    };
    EXPECT_GE(counter("tobirune_group_commits_total"), 1);
    // A group commit holds at least one write, so writes can never be fewer than commits. If the
    // write counter were missing, its -1 would fail against the 1 or more required above.
    EXPECT_GE(counter("tobirune_group_commit_writes_total"), counter("tobirune_group_commits_total"));
}

// Uses its own world, since maintenance mode and a shifted clock would disturb other tests on a
// shared server.
TEST(ServerAdminTest, MaintenanceAndClockOffsetReachTheRunningServer) {
    TestWorld world;
    ASSERT_TRUE(world.server().ok());
    auto client = world.Client();
    ASSERT_FALSE(client.Register().is_null());
    // The command takes effect without a restart: the requests that follow go to the same running
    // server.
    ASSERT_TRUE(world.Admin({"maintenance", "on"}));
    for (const char* path : {"/time", "/user", "/access_point", "/element"}) {
        auto answer = client.Get(path);
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.result(), MaintenanceInProgress) << path;
    }
    EXPECT_EQ(client.Post("/element/1248/5", "{}").result(), MaintenanceInProgress);
    // A refused read carries no element member, so value() falls back to the null default.
    EXPECT_EQ(client.Get("/element/1248").json.value("element", base::Json()).is_null(), true);
    // The health check stays up, so maintenance does not look like a dead server.
    EXPECT_EQ(client.Get("/healthz").status, 200);
    ASSERT_TRUE(world.Admin({"maintenance", "off"}));
    EXPECT_EQ(client.Get("/user").result(), Ok);
    // Also shows that the +5 posted during maintenance was dropped and not held for later.
    EXPECT_EQ(client.Get("/element/1248").json["element"]["count"], 0);

    auto before = base::ParseDateTime(client.Get("/time").json["time"].get<std::string>());
    ASSERT_TRUE(world.Admin({"clock-offset", "+13h"}));
    auto shifted = base::ParseDateTime(client.Get("/time").json["time"].get<std::string>());
    // Both texts must have parsed before they are dereferenced below.
    ASSERT_TRUE(before && shifted);
    // The floating-point 3600.0 keeps the fraction of an hour, which an integer division would cut
    // off.
    const auto hours = (*shifted - *before) / (base::TicksPerSecond * 3600.0);
    // 0.01 hours is 36 seconds, enough for times given in whole seconds and for the delay between
    // the two requests.
    EXPECT_NEAR(hours, 13.0, 0.01);
    ASSERT_TRUE(world.Admin({"clock-offset", "0"}));
    EXPECT_FALSE(world.Admin({"clock-offset", "soon"}));
    EXPECT_FALSE(world.Admin({"maintenance", "maybe"}));
}

// Runs a registration, a transfer and a path with an encoded line break, then searches the log for
// what must not be there.
TEST(ServerLogTest, LogsHoldNoAccessKeyOrTransferCode) {
    TestWorld world;
    ASSERT_TRUE(world.server().ok());
    auto client = world.Client();
    auto user = client.Register();
    ASSERT_TRUE(user.is_object());
    const std::string code = client.Get("/transfer").json["transfer"]["code"];
    client.Get("/user");
    // %0A decodes to a line break. Written out as it is, the rest of the path would begin a log
    // line of its own.
    client.Get("/nothing%0Aforged");
    auto stranger = world.Client();
    auto moved = stranger.Post(
        "/transfer", base::DumpJson(base::Json{{"simple_id", user["simple_id"]}, {"code", code}}));
    ASSERT_EQ(moved.result(), Ok);
    // The server is stopped before its log is read, so that no request is still being written.
    world.KillServer(SIGTERM);
    std::ifstream file(world.logPath());
    std::stringstream log;
    log << file.rdbuf();
    // Proves that the transfer was logged at all; without it the searches below would also pass on
    // an empty log.
    EXPECT_NE(log.str().find("access 127.0.0.1 \"POST /transfer\" 0"), std::string::npos);
    // A decoded line break in a path cannot forge a log line.
    EXPECT_EQ(log.str().find("\nforged"), std::string::npos);
    // Three secrets: the key from registration, the transfer code, and the new key issued by the
    // transfer.
    for (const std::string& secret : {user["access_key"].get<std::string>(), code,
                                      moved.json["user"]["access_key"].get<std::string>()}) {
        EXPECT_EQ(log.str().find(secret), std::string::npos);
    }
}

}  // namespace
}  // namespace server

namespace server {
namespace {

// Needs its own world for the header argument, and because the failures counted here would hold
// back transfers in other tests.
TEST(ServerTransferLimitTest, FailuresFromOneAddressAreHeldBackBehindAProxy) {
    TestWorld world({"--client-address-header", "X-Forwarded-For"});
    ASSERT_TRUE(world.server().ok());
    auto client = world.Client();
    // Each number gives another simple id, such as 9999910000 for 0, so no single account collects
    // failures and only the address can trigger the limit.
    auto attempt = [&](const std::string& forwardedFor, int i) {
        const auto body = base::DumpJson(
            base::Json{{"simple_id", "99999" + std::to_string(10000 + i)}, {"code", "NOPE"}});
        return client.Post("/transfer", body, {{"X-Forwarded-For", forwardedFor}}).result();
    };
    // These 30 attempts share the last entry of the header. They are still answered truthfully:
    // the account does not exist.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(attempt("203.0.113.9, 10.0.0.7", i), TransferNotFound);
    // The proxy's last entry names the client: this one is now held back, others are not.
    EXPECT_EQ(attempt("10.0.0.7", 31), TransferInvalidCode);
    EXPECT_EQ(attempt("10.0.0.8", 32), TransferNotFound);
}

}  // namespace
}  // namespace server
