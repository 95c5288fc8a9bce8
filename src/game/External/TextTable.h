#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/External/TextTableSerialize.h"

namespace External {

// Key → text for one language, built at run time from content assets.
class TextTable {
public:
    size_t count() const { return m_table.size(); }
    std::vector<std::string> keys() const;

    // False, changing nothing, when the key exists and overwrite is false.
    bool Add(const std::string& key, const std::string& text, bool overwrite);
    bool Remove(const std::string& key);
    std::optional<std::string> Get(const std::string& key) const;
    // Adds every pair to target without overwriting.
    void CopyTo(TextTable& target) const;
    // Adds every pair of the asset without overwriting: a key already present keeps its text.
    void Merge(const TextTableSerialize& asset);
    // Nothing when the table is empty.
    std::optional<TextTableSerialize> Serialize() const;
    // Empties the table, then adds every pair (the first of a repeated key wins).
    void Deserialize(const TextTableSerialize& asset);
    static std::unique_ptr<TextTable> Create(const TextTableSerialize& asset);
    // Debug text: each pair as "\"key\":\"text\", ".
    std::string Output() const;

private:
    std::map<std::string, std::string> m_table;
};

}  // namespace External
