/*
 * Turns command-line words into a LoadOptions, starting from the struct's defaults and overwriting
 * a field for each option given. Words are taken as name and value pairs, and the first bad one
 * ends parsing with an error. Callers have to look at `help` before using the result, because a
 * help request also returns successfully, with options that may be incomplete.
 */
#include "LoadOptions.h"

#include <charconv>
#include <sstream>

namespace load {

const char* const LoadUsage =
    "usage: tobirune-load --origin URL [--ca-file FILE] [--catalogue FILE] [--sets 1,3]\n"
    "                     [--players N] [--connections N] [--duration SECONDS]\n"
    "                     [--settle SECONDS] [--expect FILE] [--seed N]\n"
    "Many players at once against a running server: registrations, core posts, element adds,\n"
    "free coins and purchases (adds and purchases with an Idempotency-Key, resent unchanged\n"
    "until answered). Prints rates and errors; --expect writes every acknowledged total, one\n"
    "line per user and value, to compare with the database. The server needs --allow-free-coins.\n";

namespace {
base::Error Bad(const std::string& message) {
    return base::Error::Make(base::Error::Code::InvalidArgument, message);
}

// Succeeds only if the whole text is a number: "10" passes, while "10s", " 10" and an empty text
// fail.
bool ParseNumber(const std::string& text, double& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// As strict as ParseNumber, and a value too large for int fails rather than wraps. Negative
// numbers pass, so callers check the range.
bool ParseInteger(const std::string& text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}
}  // namespace

base::Result<LoadOptions> ParseLoadOptions(const std::vector<std::string>& args, bool& help) {
    LoadOptions options;
    help = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Tested before the value check, since help is the one option that stands alone.
        if (name == "--help" || name == "-h") {
            help = true;
            return options;
        }
        // A following word that starts with "--" means the value was forgotten: "--ca-file
        // --players 5" blames --ca-file. A single dash passes, so "--seed -3" gets the range
        // message instead.
        if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
            return Bad(name + " needs a value");
        }
        const std::string& value = args[++i];
        int integer = 0;
        double number = 0;
        if (name == "--origin") {
            if (value.rfind("https://", 0) != 0 && value.rfind("http://", 0) != 0) {
                return Bad("--origin must start with https:// or http://");
            }
            options.origin = value;
        } else if (name == "--ca-file") {
            options.caFile = value;
        } else if (name == "--catalogue") {
            options.cataloguePath = value;
        } else if (name == "--sets") {
            // A given list replaces the default sets instead of extending them.
            options.setIds.clear();
            std::stringstream list(value);
            for (std::string item; std::getline(list, item, ',');) {
                // An empty item is an error, so "1,,3" fails.
                if (!ParseInteger(item, integer)) return Bad("--sets takes set ids like 1,3");
                options.setIds.push_back(integer);
            }
            // An empty value yields no items at all, so the check inside the loop never sees it.
            if (options.setIds.empty()) return Bad("--sets takes set ids like 1,3");
        } else if (name == "--players" || name == "--connections" || name == "--seed") {
            if (!ParseInteger(value, integer) || integer < 1) {
                return Bad(name + " must be a whole number of at least 1");
            }
            if (name == "--players") options.players = integer;
            if (name == "--connections") options.connections = integer;
            // The value is at least 1 here, so the cast to unsigned cannot change it.
            if (name == "--seed") options.seed = static_cast<unsigned>(integer);
        } else if (name == "--duration" || name == "--settle") {
            if (!ParseNumber(value, number) || number <= 0) {
                return Bad(name + " must be a positive number of seconds");
            }
            (name == "--duration" ? options.durationSeconds : options.settleSeconds) = number;
        } else if (name == "--expect") {
            options.expectPath = value;
        } else {
            return Bad("unknown option " + name);
        }
    }
    // Checked after the loop because options may come in any order.
    if (options.origin.empty()) return Bad("--origin is required");
    return options;
}

}  // namespace load
