/*
 * Builds the per-language tables from asset files and answers text lookups from them. Initialize()
 * runs Convert, which loads each file and hands it to Add; a file that fails to load is logged and
 * contributes nothing. GetText then reads the finished tables.
 */
#include "game/External/TextTableManager.h"

#include "base/Log.h"
#include "engine/core/Application.h"

namespace External {

std::optional<TextTableSerialize> TextTableManager::LoadAsset(const std::string& file) const {
    auto asset = TextTableSerialize::Load(engine::Application::streamingAssetsPath() + "/" + file);
    if (!asset) {
        base::Log::Error("TextTableManager : " + asset.error().message);
        return std::nullopt;
    }
    return std::move(asset).value();
}

void TextTableManager::Convert(bool all) {
    for (const Setting& setting : settings) {
        // Tested once per setting, before its files: the first file creates the table and the rest
        // still merge into it.
        if (!all && m_tables.count(setting.language)) continue;
        // Merging keeps existing texts, so when two files hold the same key, the one listed first
        // wins.
        for (const std::string& file : setting.datas) Add(setting.language, LoadAsset(file), true);
    }
}

void TextTableManager::Add(Language language, const std::optional<TextTableSerialize>& data,
                           bool merge) {
    if (!data) return;
    auto it = m_tables.find(language);
    if (it != m_tables.end() && merge) {
        it->second->Merge(*data);
    } else {
        m_tables[language] = TextTable::Create(*data);
    }
}

void TextTableManager::Remove(Language language) { m_tables.erase(language); }

std::optional<std::string> TextTableManager::GetText(Language language,
                                                     const std::string& key) const {
    if (m_tables.empty()) return std::nullopt;
    auto it = m_tables.find(language);
    if (it == m_tables.end()) {
        base::Log::Warning("Not found : language = " + engine::SystemLanguageName(language));
        return std::nullopt;
    }
    auto text = it->second->Get(key);
    // An empty text counts as missing and warns like an absent key.
    if (text && !text->empty()) return text;
    base::Log::Warning("Not found : key = " + key);
    return std::nullopt;
}

}  // namespace External
