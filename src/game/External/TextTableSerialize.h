#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace External {

// A text table as stored in content: an ordered list of key/text pairs.
// File form: {"language":"Japanese","tables":[{"key":"…","value":"…"},…]} (the language
// member is informative; the manager's settings decide the language).
class TextTableSerialize {
public:
    struct Data {
        std::string key;
        std::string value;
        bool operator==(const Data&) const = default;
    };

    std::vector<Data> tables;

    size_t size() const { return tables.size(); }
    Data& operator[](size_t index) { return tables[index]; }
    const Data& operator[](size_t index) const { return tables[index]; }
    // Gives `target` a new array with the same pairs.
    void CopyTo(TextTableSerialize& target) const { target.tables = tables; }

    // Parses the file form; the error names `where` and what is wrong.
    static base::Result<TextTableSerialize> Parse(std::string_view text, std::string_view where);
    static base::Result<TextTableSerialize> Load(const std::string& path);
};

}  // namespace External
