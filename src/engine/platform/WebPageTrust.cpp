/*
 * Decides which pages count as the game's own and which of their messages get through. SetPolicy
 * brings origins and folder into the same normal form that HttpsOrigin and FilePath give an
 * address, so IsTrusted can compare plain strings; it has to run first, as the initial policy is
 * empty and trusts nothing. Admit builds on IsTrusted, counts refusals and passes page text
 * through ForLog before logging it.
 */
#include "engine/platform/WebPageTrust.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "base/Log.h"

namespace engine {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // tolower is undefined for negative values, so bytes from 0x80 up must arrive as unsigned
    // char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Length of the UTF-8 sequence starting at `text[at]`, or 0 when it is malformed.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only begin overlong forms, and a lead above 0xF4 would pass U+10FFFF.
    if ((lead & 0xE0) == 0xC0 && lead >= 0xC2) {
        length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
    } else if ((lead & 0xF8) == 0xF0 && lead <= 0xF4) {
        length = 4;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void WebPageTrust::SetPolicy(Policy policy) {
    for (std::string& origin : policy.origins) origin = HttpsOrigin(origin);
    // Malformed entries came back empty from HttpsOrigin and are dropped.
    std::erase(policy.origins, std::string());
    if (!policy.localPageFolder.empty()) {
        policy.localPageFolder =
            std::filesystem::path(policy.localPageFolder).lexically_normal().string();
        // IsTrusted expects the slash right after the folder, so "/data/web/" is kept as
        // "/data/web"; a lone "/" stays.
        while (policy.localPageFolder.size() > 1 && policy.localPageFolder.back() == '/') {
            policy.localPageFolder.pop_back();
        }
    }
    m_policy = std::move(policy);
}

bool WebPageTrust::IsTrusted(std::string_view url) const {
    const std::string origin = HttpsOrigin(url);
    if (!origin.empty()) {
        return std::find(m_policy.origins.begin(), m_policy.origins.end(), origin) !=
               m_policy.origins.end();
    }
    const std::string path = FilePath(url);
    if (path.empty() || m_policy.localPageFolder.empty()) return false;
    const std::string& folder = m_policy.localPageFolder;
    // For the folder "/data/web", "/data/web/a.html" passes, "/data/webX/a.html" has no slash at
    // that place, and "/data/web/" names no file inside.
    return path.size() > folder.size() + 1 && path.starts_with(folder) &&
           path[folder.size()] == '/';
}

bool WebPageTrust::Admit(std::string_view message, const MessageSource& source) {
    const bool trusted = source.isMainFrame && IsTrusted(source.pageUrl);
    if (trusted && message.size() <= MaxMessageBytes) return true;
    ++m_refused;
    // Counting goes on past the cap; the 20th refusal is still logged, followed by the closing
    // notice.
    if (m_refused <= MaxRefusalLogs) {
        base::Log::Warning("Web view: refused a message from " +
                           std::string(source.isMainFrame ? "" : "a frame of ") +
                           ForLog(source.pageUrl) + ": " + ForLog(message));
        if (m_refused == MaxRefusalLogs) {
            base::Log::Warning("Web view: further refused messages are not logged");
        }
    }
    return false;
}

std::string WebPageTrust::ForLog(std::string_view text, std::size_t maxBytes) {
    std::string safe;
    std::size_t at = 0;
    while (at < text.size()) {
        // A malformed byte gives length 0, becomes one "?" and moves on by a single byte, so
        // reading resumes at the next one.
        std::size_t length = SequenceLength(text, at);
        std::string_view piece = length ? text.substr(at, length) : std::string_view("?");
        const auto lead = static_cast<unsigned char>(text[at]);
        if (length == 1 && (lead < 0x20 || lead == 0x7F)) piece = "?";
        // C1 controls (U+0080 to U+009F) are two bytes: C2 80 to C2 9F.
        if (length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
            piece = "?";
        }
        // The limit covers the kept text only; the three bytes of "…" come on top.
        if (safe.size() + piece.size() > maxBytes) {
            safe += "…";
            return safe;
        }
        safe += piece;
        at += length ? length : 1;
    }
    return safe;
}

std::string WebPageTrust::HttpsOrigin(std::string_view url) {
    constexpr std::string_view Scheme = "https://";
    if (url.size() <= Scheme.size() || Lower(url.substr(0, Scheme.size())) != Scheme) return {};
    std::string_view rest = url.substr(Scheme.size());
    const std::size_t end = rest.find_first_of("/?#");
    const std::string authority = Lower(rest.substr(0, end));
    // User information or a backslash could make the host read here differ from the one a browser
    // visits, so such an address has no origin.
    if (authority.empty() || authority.find_first_of("@\\ \t\r\n%") != std::string::npos) {
        return {};
    }
    std::string host = authority;
    std::string port;
    // A "]" after the last colon means the colon belongs to an IPv6 host: "[::1]" stays whole,
    // "[::1]:8443" splits into host and port.
    if (const std::size_t colon = authority.rfind(':');
        colon != std::string::npos && authority.find(']', colon) == std::string::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
        if (!std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
            return {};
    }
    if (host.empty()) return {};
    if (port == "443") port.clear();
    return std::string(Scheme) + host + (port.empty() ? "" : ":" + port);
}

std::string WebPageTrust::FilePath(std::string_view url) {
    constexpr std::string_view Scheme = "file://";
    if (url.size() <= Scheme.size() || Lower(url.substr(0, Scheme.size())) != Scheme) return {};
    std::string_view rest = url.substr(Scheme.size());
    // "file://localhost/path" names the same file as "file:///path"; any other host is no local
    // page.
    if (Lower(rest.substr(0, 9)) == "localhost") rest.remove_prefix(9);
    if (rest.empty() || rest.front() != '/') return {};
    // Cut before decoding, so an encoded "%3F" stays part of the file name.
    rest = rest.substr(0, rest.find_first_of("?#"));
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%' && i + 2 < rest.size()) {
            const int high = HexValue(rest[i + 1]);
            const int low = HexValue(rest[i + 2]);
            if (high >= 0 && low >= 0) {
                const char decoded = static_cast<char>(high * 16 + low);
                // C file calls end a path at NUL and would open a shorter name than the one
                // checked.
                if (decoded == '\0') return {};
                path += decoded;
                i += 2;
                continue;
            }
        }
        path += rest[i];
    }
    // Normalising must follow decoding: "/w/%2e%2e/a" first becomes "/w/../a" and then "/a".
    return std::filesystem::path(path).lexically_normal().string();
}

}  // namespace engine
