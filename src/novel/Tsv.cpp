/*
 * Splits sheet text into lines and cells, and measures UTF-8 text. TsvReader walks forward once
 * through a view and hands out views into it, so the text must outlive the reader and the cells.
 * The two code point functions do no checking of their own and count right only on text that
 * ValidUtf8Prefix accepts in full.
 */
#include "novel/Tsv.h"

namespace novel {

TsvReader::TsvReader(std::string_view text) : m_text(text) {
    if (m_text.starts_with("\xEF\xBB\xBF")) m_position = 3;
}

bool TsvReader::Next(std::vector<std::string_view>& cells) {
    cells.clear();
    if (m_position >= m_text.size()) return false;
    size_t end = m_text.find('\n', m_position);
    if (end == std::string_view::npos) end = m_text.size();
    std::string_view line = m_text.substr(m_position, end - m_position);
    // For a last line without "\n" this lands one past the size, which the check with >= at the
    // top takes as the end.
    m_position = end + 1;
    ++m_line;
    if (line.ends_with('\r')) line.remove_suffix(1);
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            // What follows the last tab is a cell even when empty: "a\t" gives "a" and "", and a
            // blank line gives one empty cell.
            cells.push_back(line.substr(start));
            break;
        }
        cells.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    return true;
}

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

size_t ValidUtf8Prefix(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        // The smallest code point that needs this many bytes. It refuses overlong forms: C0 80
        // decodes to 0, below 0x80.
        unsigned minimum = 0;
        unsigned codePoint = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            minimum = 0x80;
            codePoint = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            minimum = 0x800;
            codePoint = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            minimum = 0x10000;
            codePoint = c & 0x07;
        } else {
            return i;
        }
        if (i + length > text.size()) return i;
        for (size_t k = 1; k < length; ++k) {
            const unsigned char d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80) return i;
            // Each following byte adds six bits: E3 81 82 goes 0x3, 0xC1, 0x3042.
            codePoint = (codePoint << 6) | (d & 0x3F);
        }
        if (codePoint < minimum || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return i;
        }
        i += length;
    }
    return i;
}

size_t CountCodePoints(std::string_view text) {
    size_t count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

size_t OffsetOfCodePoint(std::string_view text, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // `count` is zero-based. In a text of one, three and one bytes, 2 gives offset 4, and
            // 3 or more gives the size, 5.
            if (seen == count) return i;
            ++seen;
        }
    }
    return text.size();
}

}  // namespace novel
