/*
 * Plays many simulated players against a server and keeps a local model of what each one should
 * own, against which every answer is judged. Prepare loads prices and grants, Run spreads the
 * players over worker threads, and WriteExpectation then lists the state of the players whose
 * history is fully known. Each worker has its own client, random generator, tally and players and
 * shares only the set list, which it reads, so no locks are needed. The model changes only after
 * an answer has matched the prediction.
 */
#include "LoadRun.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "base/JsonReader.h"

namespace load {

namespace {
using Clock = std::chrono::steady_clock;
using Player = LoadRun::Player;
using SetPrice = LoadRun::SetPrice;

constexpr int Ok = 0;
// Not a final answer: Send counts it and sends the same request again.
constexpr int Unknown = -1;
// The right answer, not an error, when the model says the player cannot pay.
constexpr int CoinNotEnough = 10300001;
// A time element: any positive amount may be added to it.
constexpr std::int32_t AddedElement = 1248;
const char* const CoreKeys[] = {"load-a", "load-b", "load-c"};

// Look at `answered` first: the default `result` equals Ok, so an Answer that never came would
// otherwise pass for a success.
struct Answer {
    bool answered = false;
    int result = 0;
    base::Json json;
};

// Adds the two parts of the balance. A missing "coin" object gives -1, and each missing part
// counts as -1, so an answer without both gives -2, which no real balance equals.
std::int64_t CoinsOf(const base::Json& json) {
    const base::Json* coin = base::JsonReader::Member(json, "coin");
    if (!coin) return -1;
    return base::JsonReader::Find<std::int64_t>(*coin, "coin").value_or(-1) +
           base::JsonReader::Find<std::int64_t>(*coin, "coin_free").value_or(-1);
}

// One thread, one kept-alive connection, the players it owns.
class Worker {
public:
    // No new action starts after `stopAt`, but one under way may be retried until `m_giveUpAt`:
    // with 10 seconds of duration and 60 of settling, that is 70 seconds after the start. The
    // index in the key prefix keeps the keys of different workers apart.
    Worker(const LoadOptions& options, const std::vector<SetPrice>& sets,
           std::vector<Player*> players, unsigned seed, int index, Clock::time_point stopAt)
        : m_client(options.origin),
          m_sets(sets),
          m_players(std::move(players)),
          m_random(seed),
          m_keyPrefix("load-" + std::to_string(seed) + "-" + std::to_string(index) + "-"),
          m_stopAt(stopAt),
          m_giveUpAt(stopAt + std::chrono::milliseconds(
                                  static_cast<std::int64_t>(options.settleSeconds * 1000))) {
        if (!options.caFile.empty()) m_client.set_ca_cert_path(options.caFile.c_str());
        m_client.enable_server_certificate_verification(true);
        m_client.set_keep_alive(true);
        m_client.set_tcp_nodelay(true);
        // These limits hold for one attempt. Send looks at the give-up time only between attempts,
        // so a slow last one can end after it.
        m_client.set_connection_timeout(5, 0);
        m_client.set_read_timeout(30, 0);
        m_client.set_write_timeout(10, 0);
    }

    // Needs at least one player, since Pick cannot choose from none; LoadRun::Run sees to that by
    // capping the number of workers.
    void Run() {
        while (Clock::now() < m_stopAt) {
            Player& player = *m_players[Pick(m_players.size())];
            // The first action of a player is to register. If that fails the id stays empty, and
            // it is tried again the next time the player is drawn.
            if (player.userId.empty()) {
                Register(player);
                continue;
            }
            // Out of 100 rolls, 0 to 29 post a core, 30 to 54 add an element, 55 to 74 grant coins
            // and 75 to 99 buy: 30, 25, 20 and 25 percent.
            const auto roll = Pick(100);
            if (roll < 30) {
                PostCore(player);
            } else if (roll < 55) {
                AddElement(player);
            } else if (roll < 75) {
                GrantCoins(player);
            } else {
                Buy(player);
            }
        }
    }

    LoadTally tally;

private:
    // Gives an index from 0 to count - 1. The count must be at least 1, as 0 would wrap around to
    // a huge upper bound.
    size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(m_random); }

    // A null player leaves out the identity, as registration needs; an empty key leaves out the
    // Idempotency-Key.
    httplib::Headers HeadersFor(const Player* player, const std::string& key) const {
        httplib::Headers headers = {{"APP-VERSION", "1.0.0"}, {"PLATFORM", "2"}};
        if (player) {
            headers.emplace("USER-ID", player->userId);
            headers.emplace("ACCESS-KEY", player->accessKey);
        }
        if (!key.empty()) headers.emplace("Idempotency-Key", key);
        return headers;
    }

    // Sends until an answer other than "could not complete" comes, or the settle time is over;
    // the same request each time, so a keyed change is made at most once.
    Answer Send(const std::string& method, const std::string& path, const std::string& body,
                const Player* player, const std::string& key) {
        // Built once, outside the loop, so that every resend carries the same key.
        const auto headers = HeadersFor(player, key);
        auto pause = std::chrono::milliseconds(20);
        while (true) {
            // Restarted for each attempt, so a latency covers only the attempt that was answered,
            // not earlier tries or pauses.
            const auto start = Clock::now();
            ++tally.requests;
            httplib::Result result =
                method == "PUT"
                    ? m_client.Put(path.c_str(), headers, body, "application/json")
                    : m_client.Post(path.c_str(), headers,
                                    httplib::MultipartFormDataItems{
                                        {"post_data", body, "file", "application/octet-stream"}});
            Answer answer;
            if (result && result->status == 200) {
                // The last argument turns exceptions off: a malformed body gives a discarded value
                // instead of throwing in the worker thread.
                answer.json = base::Json::parse(result->body, nullptr, false);
                if (auto code = base::JsonReader::Find<int>(answer.json, "result")) {
                    answer.result = *code;
                    answer.answered = true;
                }
            }
            if (answer.answered && answer.result != Unknown) {
                tally.latenciesMs.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                return answer;
            }
            // Each attempt ends as one latency or in one of these two counters. Another HTTP
            // status or a body without a "result" counts as transport.
            ++(answer.answered ? tally.unknown : tally.transport);
            // Returns a fresh Answer, so a last reply of Unknown also reaches the caller as
            // unanswered.
            if (Clock::now() + pause >= m_giveUpAt) return Answer{};
            std::this_thread::sleep_for(pause);
            // The pauses run 20, 40, 80, 160, 320 and then 500 ms.
            pause = std::min(pause * 2, std::chrono::milliseconds(500));
        }
    }

    // Called once per action, not per attempt; a new key on a resend would make it a new change.
    std::string NewKey() { return m_keyPrefix + std::to_string(++m_keys); }

    // An answer the history does not explain is counted; a missing one makes the player's
    // state unknown.
    bool Judge(const Answer& answer, Player& player, bool expected) {
        // Has to come before `expected` is used: PostCore passes true for a missing answer,
        // because the default result is Ok.
        if (!answer.answered) {
            // The change may or may not have been made, so WriteExpectation leaves this player
            // out.
            player.uncertain = true;
            ++tally.unresolved;
            return false;
        }
        if (!expected) ++tally.wrongAnswers;
        return expected;
    }

    void Register(Player& player) {
        const auto answer = Send("POST", "/user", "{\"dummy\":0}", nullptr, "");
        if (!answer.answered) return;  // an account may exist that nobody was told of
        const base::Json* user = base::JsonReader::Member(answer.json, "user");
        auto userId = user ? base::JsonReader::Find<std::string>(*user, "user_id") : std::nullopt;
        auto key = user ? base::JsonReader::Find<std::string>(*user, "access_key") : std::nullopt;
        if (answer.result != Ok || !userId || !key) {
            ++tally.wrongAnswers;
            return;
        }
        // Set only once both values are known, because a filled id is what marks the player as
        // registered elsewhere.
        player.userId = *userId;
        player.accessKey = *key;
        ++tally.registrations;
    }

    void PostCore(Player& player) {
        const std::string key = CoreKeys[Pick(std::size(CoreKeys))];
        // The counter makes each value of this worker different, so an older value left in place
        // can be told from the latest. The value is JSON text sent as a string, not a nested
        // object.
        const std::string value = "{\"n\":" + std::to_string(++m_values) + "}";
        base::Json record = {{"first_key", player.userId}, {"second_key", key}, {"value", value}};
        base::Json body = {{"cores", base::Json::array({record})}};
        const auto answer = Send("POST", "/core", body.dump(), &player, "");
        if (!Judge(answer, player, answer.result == Ok)) return;
        player.cores[key] = value;
        ++tally.corePosts;
    }

    void AddElement(Player& player) {
        const auto amount = static_cast<std::int64_t>(1 + Pick(5));
        const auto path = "/element/" + std::to_string(AddedElement) + "/" + std::to_string(amount);
        const auto answer = Send("POST", path, "{}", &player, NewKey());
        // Purchases feed the same totals, so both sources must add up: with 12 held and 3 added,
        // only a count of 15 is right. The lookup creates a zero entry on the first add.
        const auto total = player.elements[AddedElement] + amount;
        const base::Json* element = base::JsonReader::Member(answer.json, "element");
        const bool right = answer.result == Ok && element &&
                           base::JsonReader::Find<std::int64_t>(*element, "count") == total;
        if (!Judge(answer, player, right)) return;
        player.elements[AddedElement] = total;
        ++tally.elementAdds;
    }

    void GrantCoins(Player& player) {
        // Grants 50 to 300 coins.
        const auto amount = static_cast<std::int64_t>(50 + Pick(251));
        const auto answer =
            Send("PUT", "/coin/free/" + std::to_string(amount), "{}", &player, NewKey());
        const auto total = player.coins + amount;
        if (!Judge(answer, player, answer.result == Ok && CoinsOf(answer.json) == total)) return;
        player.coins = total;
        ++tally.coinGrants;
    }

    void Buy(Player& player) {
        const SetPrice& set = m_sets[Pick(m_sets.size())];
        // Decided from the model before sending, so a refusal can be predicted too. With 500 coins
        // and a price of 300 the answer must show 200; with 120 coins only CoinNotEnough is right,
        // and the model stays as it is.
        const bool affordable = player.coins >= set.price;
        const auto answer =
            Send("POST", "/product_set/" + std::to_string(set.setId), "{}", &player, NewKey());
        if (affordable) {
            const bool right =
                answer.result == Ok && CoinsOf(answer.json) == player.coins - set.price;
            if (!Judge(answer, player, right)) return;
            player.coins -= set.price;
            for (const auto& [element, count] : set.grants) player.elements[element] += count;
            ++tally.purchases;
        } else {
            if (!Judge(answer, player, answer.result == CoinNotEnough)) return;
            ++tally.refusedPurchases;
        }
    }

    httplib::Client m_client;
    const std::vector<SetPrice>& m_sets;
    // These point into LoadRun's player vector, which must not be resized while workers exist.
    std::vector<Player*> m_players;
    std::mt19937 m_random;
    std::string m_keyPrefix;
    std::int64_t m_keys = 0, m_values = 0;
    Clock::time_point m_stopAt, m_giveUpAt;
};
}  // namespace

// Leaves out `seconds`: the workers run side by side, so their times must not be summed, and
// LoadRun::Run sets the total itself. A new counter has to be added here or it is lost in the
// merge.
void LoadTally::Add(const LoadTally& other) {
    requests += other.requests;
    transport += other.transport;
    unknown += other.unknown;
    wrongAnswers += other.wrongAnswers;
    unresolved += other.unresolved;
    registrations += other.registrations;
    corePosts += other.corePosts;
    elementAdds += other.elementAdds;
    coinGrants += other.coinGrants;
    purchases += other.purchases;
    refusedPurchases += other.refusedPurchases;
    latenciesMs.insert(latenciesMs.end(), other.latenciesMs.begin(), other.latenciesMs.end());
}

// Joins the catalogue's products with the chosen sets, so that each SetPrice holds its price and
// the element totals one purchase brings.
base::Result<LoadRun> LoadRun::Prepare(const LoadOptions& options) {
    std::ifstream file(options.cataloguePath);
    if (!file) {
        return base::Error::Make(base::Error::Code::NotFound,
                                 "cannot read the catalogue " + options.cataloguePath);
    }
    std::stringstream text;
    text << file.rdbuf();
    auto catalogue = base::ParseJson(text.str(), options.cataloguePath);
    if (!catalogue) return catalogue.error();
    std::map<std::int64_t, std::pair<std::int32_t, std::int64_t>> products;
    for (const auto& product : catalogue->value("products", base::Json::array())) {
        products[product.value("product_id", -1)] = {product.value("element_id", 0),
                                                      product.value("count", 0)};
    }
    std::vector<SetPrice> sets;
    for (int setId : options.setIds) {
        // The price of -1 stands for "not found" until a matching set fills it in; a price of 0 is
        // valid.
        SetPrice price{setId, -1, {}};
        for (const auto& set : catalogue->value("product_sets", base::Json::array())) {
            if (set.value("set_id", -1) != setId) continue;
            price.price = set.value("price", -1);
            for (const auto& productId : set.value("product_ids", base::Json::array())) {
                const auto product = products.find(productId.get<std::int64_t>());
                if (product == products.end()) continue;
                // Summed because products in one set may give the same element: counts of 10 and 5
                // become one grant of 15.
                price.grants[product->second.first] += product->second.second;
            }
        }
        if (price.price < 0) {
            return base::Error::Make(base::Error::Code::NotFound,
                                     "product set " + std::to_string(setId) + " is not in " +
                                         options.cataloguePath);
        }
        sets.push_back(std::move(price));
    }
    return LoadRun(options, std::move(sets));
}

// The player count is read from m_options because the parameter has already been moved from.
LoadRun::LoadRun(LoadOptions options, std::vector<SetPrice> sets)
    : m_options(std::move(options)), m_sets(std::move(sets)), m_players(m_options.players) {}

LoadTally LoadRun::Run() {
    // Never more workers than players, so each one owns at least one.
    const int workers = std::min(m_options.connections, m_options.players);
    const auto start = Clock::now();
    const auto stopAt = start + std::chrono::milliseconds(
                                    static_cast<std::int64_t>(m_options.durationSeconds * 1000));
    std::vector<std::unique_ptr<Worker>> pool;
    for (int index = 0; index < workers; ++index) {
        std::vector<Player*> owned;
        // Deals players out in turn: with 3 workers and 7 players, worker 0 gets 0, 3 and 6,
        // worker 1 gets 1 and 4, and worker 2 gets 2 and 5. No player has two owners.
        for (size_t player = static_cast<size_t>(index); player < m_players.size();
             player += static_cast<size_t>(workers)) {
            owned.push_back(&m_players[player]);
        }
        // Seed 1 gives workers 7919, 7920 and so on, while seed 2 starts at 15838, so neighbouring
        // seeds do not share random sequences unless there are more than 7919 workers.
        pool.push_back(std::make_unique<Worker>(m_options, m_sets, std::move(owned),
                                                m_options.seed * 7919u + static_cast<unsigned>(index),
                                                index, stopAt));
    }
    std::vector<std::thread> threads;
    // Each thread holds a reference to an element of `pool`, so the vector must not change until
    // the joins are done.
    for (auto& worker : pool) threads.emplace_back([&worker] { worker->Run(); });
    for (auto& thread : threads) thread.join();
    LoadTally total;
    for (const auto& worker : pool) total.Add(worker->tally);
    // Includes the settling time, so it can be longer than the requested duration.
    total.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return total;
}

base::Status LoadRun::WriteExpectation(const std::string& path) const {
    std::vector<std::string> lines;
    for (const auto& player : m_players) {
        if (player.userId.empty() || player.uncertain) continue;
        const std::string& id = player.userId;
        lines.push_back("user " + id);
        lines.push_back("coins " + id + " " + std::to_string(player.coins));
        for (const auto& [element, total] : player.elements) {
            // A zero entry can be left by an add whose answer was not accepted, so it is not
            // written as a total.
            if (total != 0) {
                lines.push_back("element " + id + " " + std::to_string(element) + " " +
                                std::to_string(total));
            }
        }
        for (const auto& [key, value] : player.cores) {
            lines.push_back("core " + id + " " + key + " " + value);
        }
    }
    // Sorting all lines together makes the file independent of player order and groups it by kind:
    // coins, core, element, user.
    std::sort(lines.begin(), lines.end());
    std::ofstream out(path, std::ios::trunc);
    for (const auto& line : lines) out << line << '\n';
    out.close();
    // Checked after close, since buffered output may fail only when it is flushed; a failed open
    // shows up here as well.
    if (!out) {
        return base::Error::Make(base::Error::Code::IoError, "cannot write " + path);
    }
    return base::Ok();
}

}  // namespace load
