#include "server/ServerMain.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <thread>

#include "base/Duration.h"
#include "base/Log.h"
#include "server/ServerOptions.h"
#include "server/api/Api.h"
#include "server/api/Call.h"
#include "server/api/Catalogue.h"
#include "server/api/ServerTime.h"
#include "server/api/SettingsCache.h"
#include "server/http/AccessLog.h"
#include "server/http/DevTls.h"
#include "server/http/HttpServer.h"
#include "server/http/Metrics.h"
#include "server/store/OpenStore.h"

namespace server {

namespace {
constexpr const char* UsageText =
    "usage:\n"
    "  tobirune-server serve [--listen HOST:PORT] [--db URL] [--dev-tls DIR | --tls-cert FILE "
    "--tls-key FILE | --insecure-http]\n"
    "                        [--content DIR] [--catalogue FILE] [--latest-app-version X.Y.Z]\n"
    "                        [--access-point ORIGIN] [--time-zone ZONE] [--allow-free-coins] "
    "[--threads N]\n"
    "                        [--access-log FILE|-|off] [--client-address-header NAME]\n"
    "                        [--db-connections N] [--db-timeout SECONDS]\n"
    "  tobirune-server admin [--db URL] grant-coins USER_ID COUNT [--free]\n"
    "  tobirune-server admin [--db URL] maintenance on|off\n"
    "  tobirune-server admin [--db URL] clock-offset DURATION   (test worlds only: +13h, -30m, 0)\n"
    "\n"
    "--db defaults to sqlite:var/tobirune.db; admin commands change the database of a server\n"
    "that already ran on it. Without --catalogue the server reads server/catalogue.json of\n"
    "--content, else content/server/catalogue.json here, else the one beside the program.\n";

int Fail(const std::string& message) {
    std::cerr << "tobirune-server: " << message << "\n";
    return 1;
}

std::filesystem::path ProgramFolder() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

// The catalogue named on the command line, else the first one found: in the content folder
// served, in the working folder's content/ (the repository root), or in the content folder
// beside the program (build/content when run from the build tree). Without one the shop and the
// starting gift could not work, so the server does not start.
base::Result<Catalogue> LoadCatalogue(const ServeOptions& options) {
    if (!options.cataloguePath.empty()) return Catalogue::Load(options.cataloguePath);
    std::vector<std::filesystem::path> candidates;
    if (!options.contentDir.empty()) {
        candidates.push_back(std::filesystem::path(options.contentDir) / "server/catalogue.json");
    }
    candidates.push_back("content/server/catalogue.json");
    candidates.push_back(ProgramFolder() / "../content/server/catalogue.json");
    std::string tried;
    for (const auto& candidate : candidates) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            const auto path = std::filesystem::weakly_canonical(candidate, error).string();
            base::Log::Info("catalogue " + path);
            return Catalogue::Load(path);
        }
        tried += (tried.empty() ? "" : ", ") + candidate.lexically_normal().string();
    }
    return base::Error::Make(base::Error::Code::NotFound, "no catalogue found (looked for " +
                                                              tried + "); give --catalogue FILE");
}

// A zone name the C library knows: a POSIX rule such as "JST-9", or a name of the zone
// database such as "Asia/Tokyo". The library takes an unknown name for UTC without a word,
// which would move every server date; refuse it instead.
bool IsKnownTimeZone(const std::string& zone) {
    if (zone.find("..") != std::string::npos) return false;
    if (zone.find_first_of("0123456789") != std::string::npos) return true;
    std::error_code error;
    return std::filesystem::is_regular_file("/usr/share/zoneinfo/" + zone, error);
}

int Serve(const ServeOptions& options) {
    if (!options.timeZone.empty()) {
        if (!IsKnownTimeZone(options.timeZone)) {
            return Fail("unknown time zone '" + options.timeZone +
                        "' (use a zone name such as Asia/Tokyo, or a rule such as JST-9)");
        }
        ::setenv("TZ", options.timeZone.c_str(), 1);
    }
    ::tzset();

    // Signals are taken by one waiting thread; every other thread inherits the blocked mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    ::signal(SIGPIPE, SIG_IGN);

    if (!options.contentDir.empty()) {
        std::error_code error;
        if (!std::filesystem::is_directory(options.contentDir, error)) {
            return Fail("--content: no folder " + options.contentDir);
        }
    }
    auto catalogue = LoadCatalogue(options);
    if (!catalogue) return Fail(catalogue.error().message);
    auto store = OpenStore(options.databaseUrl, static_cast<size_t>(options.databaseConnections),
                           StoreCreation::CreateIfMissing, options.databaseTimeoutMs);
    if (!store) return Fail(store.error().message);

    HttpServer::Options http;
    http.host = options.host;
    http.port = options.port;
    http.threads = static_cast<size_t>(options.threads);
    if (!options.devTlsDir.empty()) {
        auto files = EnsureDevTls(options.devTlsDir);
        if (!files) return Fail(files.error().message);
        http.certPath = files->certPath;
        http.keyPath = files->keyPath;
    } else if (!options.tlsCert.empty()) {
        http.certPath = options.tlsCert;
        http.keyPath = options.tlsKey;
    }

    Metrics metrics;
    AccessLog accessLog(options.accessLog == "off" ? "" : options.accessLog);
    ApiConfig config;
    config.latestAppVersion = options.latestAppVersion;
    config.contentDir = options.contentDir;
    config.allowFreeCoins = options.allowFreeCoins;
    config.clientAddressHeader = options.clientAddressHeader;
    // The Api is made after Bind so that the default access point can name the real port.
    std::unique_ptr<Api> api;
    auto server = HttpServer::Create(
        http, [&api](const HttpRequest& request) { return api->Handle(request); },
        [&api](const HttpRequest& request) { return api->HandleMalformed(request); });
    if (!server) return Fail(server.error().message);
    auto port = (*server)->Bind();
    if (!port) return Fail(port.error().message);
    const std::string hostInUrl =
        options.host.find(':') != std::string::npos ? "[" + options.host + "]" : options.host;
    const std::string scheme = (*server)->isTls() ? "https" : "http";
    const std::string origin = scheme + "://" + hostInUrl + ":" + std::to_string(*port);
    config.accessPoint = options.accessPoint.empty() ? origin : options.accessPoint;
    api = std::make_unique<Api>(**store, std::move(catalogue).value(), config, metrics, accessLog);

    // Joined below: Run returns once Stop was called, or the watcher is woken by SIGTERM when
    // serving failed on its own.
    HttpServer* running = server->get();
    std::thread watcher([signals, running] {
        int signal = 0;
        sigwait(&signals, &signal);
        base::Log::Info("stopping on signal " + std::to_string(signal));
        running->Stop();
    });

    base::Log::Info("database " + RedactDatabaseUrl(options.databaseUrl));
    std::cout << "listening on " << origin << std::endl;
    const bool served = (*server)->Run();
    ::kill(::getpid(), SIGTERM);  // ends the watcher if it is still waiting
    watcher.join();
    return served ? 0 : Fail("serving failed");
}

// Running servers read the settings again within SettingsCache's age; an admin command returns
// only once that has passed, so the change is in effect everywhere when it returns.
void WaitForInstances() {
    std::this_thread::sleep_for(SettingsCache::DefaultMaxAge * 2 + std::chrono::milliseconds(50));
}

int Admin(const AdminOptions& options) {
    const auto& command = options.command;
    // An admin command changes the database a server runs on; making a new empty one instead
    // would report success and change nothing that is served.
    auto store = OpenStore(options.databaseUrl, DefaultMaxConnections, StoreCreation::ExistingOnly);
    if (!store) {
        if (store.error().code != base::Error::Code::NotFound) return Fail(store.error().message);
        return Fail(store.error().message +
                    ": give --db with the URL the server was started with (serve makes the "
                    "database; admin commands only change one)");
    }
    if (command[0] == "maintenance" && command.size() == 2 &&
        (command[1] == "on" || command[1] == "off")) {
        auto status = (*store)->SetMaintenance(command[1] == "on");
        if (!status) return Fail(status.error().message);
        WaitForInstances();
        std::cout << "maintenance " << command[1] << std::endl;
        return 0;
    }
    if (command[0] == "clock-offset" && command.size() == 2) {
        const auto offset = base::ParseDurationMilliseconds(command[1]);
        if (!offset) return Fail("clock-offset needs a duration such as +13h, -30m, 1h30m or 0");
        const std::int64_t offsetMs = *offset;
        auto status = (*store)->SetClockOffsetMs(offsetMs);
        if (!status) return Fail(status.error().message);
        WaitForInstances();
        std::cout << "clock offset " << offsetMs << " ms" << std::endl;
        return 0;
    }
    if (command[0] == "grant-coins" && command.size() == 3) {
        auto count = ParseInt32(command[2]);
        if (!count || *count <= 0) return Fail("grant-coins needs a positive COUNT");
        auto user = (*store)->FindUser(command[1]);
        if (!user) return Fail(user.error().message);
        if (!user->has_value()) return Fail("no user " + command[1]);
        auto granted = (*store)->GrantCoins(command[1], *count, options.free);
        if (!granted) return Fail(granted.error().message);
        if (!granted->has_value()) return Fail("the coin counter would overflow");
        std::cout << "coin " << (*granted)->coin << " coin_free " << (*granted)->coinFree
                  << std::endl;
        return 0;
    }
    std::cerr << UsageText;
    return 2;
}
}  // namespace

int ServerMain(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::cerr << UsageText;
        return 2;
    }
    const bool help = args[0] == "help" || std::find_if(args.begin(), args.end(), [](auto& arg) {
                                               return arg == "--help" || arg == "-h";
                                           }) != args.end();
    if (help) {
        std::cout << UsageText;
        return 0;
    }
    const std::string mode = args[0];
    args.erase(args.begin());
    if (mode == "serve") {
        auto options = ParseServeOptions(args);
        if (!options) {
            std::cerr << "tobirune-server: " << options.error().message << "\n" << UsageText;
            return 2;
        }
        return Serve(*options);
    }
    if (mode == "admin") {
        auto options = ParseAdminOptions(args);
        if (!options) {
            std::cerr << "tobirune-server: " << options.error().message << "\n" << UsageText;
            return 2;
        }
        return Admin(*options);
    }
    std::cerr << UsageText;
    return 2;
}

}  // namespace server
