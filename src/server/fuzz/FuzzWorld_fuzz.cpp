/*
 * Builds the one API instance that fuzz inputs are sent to, and turns input text into requests.
 * The first Get() makes the scratch folder, opens the store, loads the catalogue and registers a
 * player through the API itself; an error found on the way aborts the process. Personalise puts
 * that player's id and key into an input. It has to run before ParseRequestText splits the text,
 * since the placeholders may stand in the path, a header or the body.
 */
#include "server/fuzz/FuzzWorld.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <filesystem>

#include "base/Json.h"
#include "server/api/Catalogue.h"
#include "server/store/OpenStore.h"

namespace server::fuzz {
namespace {

// abort() skips the atexit handlers, so after a failed setup the scratch folder stays behind.
[[noreturn]] void Die(const std::string& what) {
    std::fprintf(stderr, "fuzz world: %s\n", what.c_str());
    std::abort();
}

// The search resumes after the inserted text, so a value that contains the marker is not expanded
// again: with a 36-character `to` and a match at 1, it goes on from 37. `from` must not be empty.
void Replace(std::string& text, std::string_view from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

FuzzWorld& FuzzWorld::Get() {
    static FuzzWorld* world = new FuzzWorld();  // never freed: the run ends with the process
    return *world;
}

FuzzWorld::FuzzWorld() {
    namespace fs = std::filesystem;
    m_folder = (fs::temp_directory_path() / ("tobirune-fuzz-" + std::to_string(::getpid()))).string();
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    // The scratch folder goes when the run ends (libFuzzer ends it with exit()).
    static std::string folder = m_folder;
    // The static copy exists before the handler is registered, so it is destroyed only after the
    // handler has run.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    auto store = OpenStore("sqlite:" + m_folder + "/fuzz.db");
    if (!store) Die(store.error().message);
    m_store = std::move(store).value();
    auto catalogue = Catalogue::Load(std::string(TOBIRUNE_SOURCE_DIR) +
                                     "/content/server/catalogue.json");
    if (!catalogue) Die(catalogue.error().message);
    ApiConfig config;
    config.accessPoint = "https://127.0.0.1:1";
    config.allowFreeCoins = true;
    m_api = std::make_unique<Api>(*m_store, std::move(catalogue).value(), config, m_metrics,
                                  m_accessLog);

    HttpRequest registration;
    registration.method = "POST";
    registration.path = "/user";
    registration.postData = "{}";
    const HttpResponse answer = m_api->Handle(registration);
    auto json = base::ParseJson(answer.body, "registration");
    if (!json || !json->contains("user")) Die("registration failed: " + answer.body);
    m_userId = (*json)["user"].value("user_id", "");
    m_accessKey = (*json)["user"].value("access_key", "");
    if (m_userId.empty() || m_accessKey.empty()) Die("registration answered " + answer.body);
}

std::string FuzzWorld::Personalise(std::string_view input) const {
    std::string text(input);
    Replace(text, "@USER@", m_userId);
    Replace(text, "@KEY@", m_accessKey);
    return text;
}

// nextLine cuts each line off the front of `text`, so what is left after the header loop is the
// body.
HttpRequest ParseRequestText(std::string_view text) {
    HttpRequest request;
    auto nextLine = [&text]() {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    };
    const std::string_view first = nextLine();
    const size_t space = first.find(' ');
    request.method = std::string(first.substr(0, space));
    // A first line without a space is taken whole as the method, and the path becomes "/".
    std::string_view target = space == std::string_view::npos ? "/" : first.substr(space + 1);
    // The query as name=value pairs joined by '&', taken as written (no percent decoding).
    if (const size_t mark = target.find('?'); mark != std::string_view::npos) {
        std::string_view query = target.substr(mark + 1);
        target = target.substr(0, mark);
        while (!query.empty()) {
            const size_t amp = query.find('&');
            const std::string_view pair = query.substr(0, amp);
            const size_t equals = pair.find('=');
            // A repeated name keeps its last value, and a name without '=' gets an empty one:
            // "a=1&b&a=2" leaves a as "2" and b as "".
            request.query[std::string(pair.substr(0, equals))] =
                equals == std::string_view::npos ? "" : std::string(pair.substr(equals + 1));
            query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        }
    }
    request.path = std::string(target);
    request.remoteAddress = "127.0.0.1";
    while (!text.empty()) {
        const std::string_view line = nextLine();
        // The blank line is already consumed here, so the body starts right after it and keeps its
        // own line ends.
        if (line.empty()) break;
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        std::string name(line.substr(0, colon));
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        request.headers[name] = std::string(value);
    }
    if (request.method == "POST") {
        request.postData = std::string(text);
    } else {
        request.body = std::string(text);
    }
    return request;
}

}  // namespace server::fuzz
