/*
 * Turns command line words into ServeOptions or AdminOptions, starting from the defaults in the
 * structs, or into an InvalidArgument error at the first bad word. An option with a value consumes
 * the next word, so the parsers move the loop index themselves. The serve parser checks the TLS
 * choices after the loop, so the order of options does not matter.
 */
#include "server/ServerOptions.h"

#include <cctype>
#include <charconv>

#include "server/api/Call.h"

namespace server {

namespace {
base::Error Usage(const std::string& message) {
    return base::Error::Make(base::Error::Code::InvalidArgument, message);
}
}  // namespace

base::Result<ServeOptions> ParseServeOptions(const std::vector<std::string>& args) {
    ServeOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next word whatever it looks like and moves i past it; arg stays bound to the
        // option's name for the error message. With no word left, nothing changes.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string text;
        bool ok = true;
        if (arg == "--listen") {
            ok = value(text);
            // The last colon separates the port, since an IPv6 host has colons of its own:
            // "[::1]:8080" splits at index 5 into "[::1]" and "8080".
            const auto colon = text.rfind(':');
            if (!ok || colon == std::string::npos || colon == 0)
                return Usage("--listen needs HOST:PORT");
            auto port = ParseInt32(text.substr(colon + 1));
            if (!port || *port < 0 || *port > 65535) return Usage("--listen: bad port");
            options.host = text.substr(0, colon);
            // The brackets belong to the written form only, so "[::1]" is kept as "::1".
            if (options.host.size() > 2 && options.host.front() == '[' &&
                options.host.back() == ']') {
                options.host = options.host.substr(1, options.host.size() - 2);
            }
            options.port = *port;
        } else if (arg == "--db") {
            ok = value(options.databaseUrl);
        } else if (arg == "--dev-tls") {
            ok = value(options.devTlsDir);
        } else if (arg == "--tls-cert") {
            ok = value(options.tlsCert);
        } else if (arg == "--tls-key") {
            ok = value(options.tlsKey);
        } else if (arg == "--insecure-http") {
            options.insecureHttp = true;
        } else if (arg == "--content") {
            ok = value(options.contentDir);
        } else if (arg == "--catalogue") {
            ok = value(options.cataloguePath);
        } else if (arg == "--latest-app-version") {
            ok = value(options.latestAppVersion);
        } else if (arg == "--access-point") {
            ok = value(options.accessPoint);
            while (ok && !options.accessPoint.empty() && options.accessPoint.back() == '/') {
                options.accessPoint.pop_back();
            }
        } else if (arg == "--time-zone") {
            ok = value(options.timeZone);
        } else if (arg == "--client-address-header") {
            ok = value(text);
            // Api looks its other headers up by lower-case names too. The cast is needed because
            // tolower is undefined for negative values.
            for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            options.clientAddressHeader = text;
        } else if (arg == "--db-connections") {
            ok = value(text);
            auto connections = ParseInt32(text);
            if (!ok || !connections || *connections < 1 || *connections > 1000) {
                return Usage("--db-connections needs a number from 1 to 1000");
            }
            options.databaseConnections = *connections;
        } else if (arg == "--db-timeout") {
            ok = value(text);
            double seconds = 0;
            // from_chars stops at the first character it cannot use, so end must reach the end of
            // the text: "5s" reads 5, leaves the s and is refused.
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
            if (!ok || error != std::errc() || end != text.data() + text.size() || seconds < 0.1 ||
                seconds > 600) {
                return Usage("--db-timeout needs a number of seconds from 0.1 to 600");
            }
            // Fractions of a millisecond are cut off: 1.0019 becomes 1001.
            options.databaseTimeoutMs = static_cast<int>(seconds * 1000);
        } else if (arg == "--access-log") {
            ok = value(options.accessLog);
        } else if (arg == "--allow-free-coins") {
            options.allowFreeCoins = true;
        } else if (arg == "--threads") {
            ok = value(text);
            auto threads = ParseInt32(text);
            if (!ok || !threads || *threads < 1 || *threads > 4096) {
                return Usage("--threads needs a number from 1 to 4096");
            }
            options.threads = *threads;
        } else {
            return Usage("unknown option " + arg);
        }
        // Catches a missing value for the branches that only store it.
        if (!ok) return Usage(arg + " needs a value");
    }
    // One half of the pair is enough to set this, which lets the next check find that the other
    // half is missing.
    const bool certGiven = !options.tlsCert.empty() || !options.tlsKey.empty();
    if (certGiven && (options.tlsCert.empty() || options.tlsKey.empty())) {
        return Usage("--tls-cert and --tls-key go together");
    }
    if (certGiven && !options.devTlsDir.empty()) {
        return Usage("choose --dev-tls or --tls-cert/--tls-key, not both");
    }
    // Plain HTTP has to be asked for by name, so an empty command line ends here.
    if (!certGiven && options.devTlsDir.empty() && !options.insecureHttp) {
        return Usage(
            "no TLS configured: give --dev-tls DIR or --tls-cert FILE --tls-key FILE "
            "(or --insecure-http behind a TLS-terminating proxy)");
    }
    return options;
}

// Words other than --db and --free are collected in order, so these two options may stand before,
// between or after the command's words.
base::Result<AdminOptions> ParseAdminOptions(const std::vector<std::string>& args) {
    AdminOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--db") {
            if (i + 1 >= args.size()) return Usage("--db needs a value");
            options.databaseUrl = args[++i];
        } else if (args[i] == "--free") {
            options.free = true;
        } else {
            options.command.push_back(args[i]);
        }
    }
    if (options.command.empty()) return Usage("admin needs a command");
    return options;
}

}  // namespace server
