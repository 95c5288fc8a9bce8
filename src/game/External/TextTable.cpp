/*
 * Keeps one language's texts in a map sorted by key and converts them to and from the stored list
 * form. Loading goes from Create through Deserialize and Merge to Add, whose overwrite flag
 * decides what happens to a repeated key. Because of the map, keys(), Serialize() and Output()
 * give key order, not the order of the asset.
 */
#include "game/External/TextTable.h"

namespace External {

std::vector<std::string> TextTable::keys() const {
    std::vector<std::string> result;
    for (const auto& [key, text] : m_table) result.push_back(key);
    return result;
}

bool TextTable::Add(const std::string& key, const std::string& text, bool overwrite) {
    auto it = m_table.find(key);
    if (it != m_table.end()) {
        if (!overwrite) return false;
        it->second = text;
        return true;
    }
    m_table.emplace(key, text);
    return true;
}

bool TextTable::Remove(const std::string& key) { return m_table.erase(key) > 0; }

std::optional<std::string> TextTable::Get(const std::string& key) const {
    auto it = m_table.find(key);
    if (it == m_table.end()) return std::nullopt;
    return it->second;
}

void TextTable::CopyTo(TextTable& target) const {
    for (const auto& [key, text] : m_table) target.Add(key, text, false);
}

void TextTable::Merge(const TextTableSerialize& asset) {
    for (const auto& pair : asset.tables) Add(pair.key, pair.value, false);
}

std::optional<TextTableSerialize> TextTable::Serialize() const {
    if (m_table.empty()) return std::nullopt;
    TextTableSerialize asset;
    for (const auto& [key, text] : m_table) asset.tables.push_back({key, text});
    return asset;
}

void TextTable::Deserialize(const TextTableSerialize& asset) {
    // Merge never overwrites, so old texts would survive the load if they weren't cleared first.
    m_table.clear();
    Merge(asset);
}

std::unique_ptr<TextTable> TextTable::Create(const TextTableSerialize& asset) {
    auto table = std::make_unique<TextTable>();
    table->Deserialize(asset);
    return table;
}

std::string TextTable::Output() const {
    std::string out;
    // Every pair ends with a comma and a space, the last one too.
    for (const auto& [key, text] : m_table) out += "\"" + key + "\":\"" + text + "\", ";
    return out;
}

}  // namespace External
