/*
 * Copies the stored bytes in one pass, escaping quotes and backslashes, so a\b grows from three
 * bytes to six: "a\\b".
 */
#include "server/api/CoreValue.h"

namespace server {

std::string EncodeCoreValue(std::string_view stored) {
    std::string encoded;
    encoded.reserve(stored.size() + 8);
    encoded.push_back('"');
    for (char c : stored) {
        if (c == '"' || c == '\\') encoded.push_back('\\');
        encoded.push_back(c);
    }
    encoded.push_back('"');
    return encoded;
}

}  // namespace server
