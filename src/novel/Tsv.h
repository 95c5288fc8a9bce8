#pragma once

#include <string_view>
#include <vector>

namespace novel {

// Tab-separated text, read line by line without copying. Lines end in "\n" or "\r\n"; a
// leading UTF-8 byte order mark is skipped. There is no quoting: a cell is everything between
// two tabs.
class TsvReader {
public:
    explicit TsvReader(std::string_view text);

    // Reads the next line's cells into `cells` (views into the text). False at the end.
    bool Next(std::vector<std::string_view>& cells);
    // 1-based number of the line last read.
    int line() const { return m_line; }

private:
    std::string_view m_text;
    size_t m_position = 0;
    int m_line = 0;
};

// Without ASCII spaces and tabs at either end.
std::string_view TrimSpaces(std::string_view text);

// Length of the valid UTF-8 prefix of `text`; equal to text.size() when all of it is valid.
size_t ValidUtf8Prefix(std::string_view text);

// The number of code points in valid UTF-8 text, and the byte offset of code point `count`.
size_t CountCodePoints(std::string_view text);
size_t OffsetOfCodePoint(std::string_view text, size_t count);

}  // namespace novel
