/*
 * Reads columns leniently, so NULL or an index past the end gives empty text or 0.
 */
#include "server/store/SqlConnection.h"

#include <charconv>

namespace server {

std::string SqlRow::Text(size_t index) const {
    if (index >= columns.size() || !columns[index]) return {};
    return *columns[index];
}

std::int64_t SqlRow::Integer(size_t index) const {
    if (index >= columns.size() || !columns[index]) return 0;
    const std::string& text = *columns[index];
    std::int64_t value = 0;
    // Unparsable or out-of-range text leaves 0; "12ab" gives 12.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace server
