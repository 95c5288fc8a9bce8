/*
 * Builds and classifies page addresses by plain text handling, without parsing or validating a
 * whole URL. Web addresses can get a time parameter and have their spaces encoded, while a local
 * path becomes a file URL. The functions keep no state and can be called in any order.
 */
#include "game/ui/WebPageAddress.h"

#include <cctype>
#include <cstdio>

namespace game {

bool WebPageAddress::IsWebAddress(std::string_view url) {
    auto startsWith = [url](std::string_view scheme) {
        if (url.size() < scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

std::string WebPageAddress::TimeValue(base::Ticks date) {
    const base::CivilTime civil = base::CivilFromTicks(date);
    char text[32];
    // 5 March 2024 at 07:09 gives "202403050709".
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d", civil.year, civil.month, civil.day,
                  civil.hour, civil.minute);
    return text;
}

std::string WebPageAddress::WithTimeParam(std::string_view url, std::string_view value) {
    // With "a.html?x=1#top" and the value 5, the head is "a.html?x=1" and the result
    // "a.html?x=1&p=5#top". Without a '#', the head is the whole address and the fragment is
    // empty.
    const size_t hash = url.find('#');
    const std::string_view head = url.substr(0, hash);
    const std::string_view fragment = hash == std::string_view::npos ? "" : url.substr(hash);
    std::string result(head);
    if (head.find('?') == std::string_view::npos) {
        // A head that already ends in '?' or '&' needs no separator: "a?" becomes "a?p=5".
        result += '?';
    } else if (!head.ends_with('?') && !head.ends_with('&')) {
        result += '&';
    }
    result += "p=";
    result += value;
    result += fragment;
    return result;
}

std::string WebPageAddress::EncodeSpaces(std::string_view url) {
    std::string encoded;
    // Existing escapes such as "%20" pass through unchanged, so encoding twice does no harm.
    for (char c : url) {
        if (c == ' ') {
            encoded += "%20";
        } else {
            encoded += c;
        }
    }
    return encoded;
}

std::string WebPageAddress::FileUrl(std::string_view path) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (char c : path) {
        // Unsigned, because a negative char would give an index outside Hex. Each byte is escaped
        // by itself, so a two-byte UTF-8 letter such as C3 A9 becomes "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += c;
        } else {
            url += '%';
            url += Hex[byte >> 4];
            url += Hex[byte & 0xF];
        }
    }
    return url;
}

}  // namespace game
