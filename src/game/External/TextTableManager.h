#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SystemLanguage.h"
#include "game/External/SingletonComponent.h"
#include "game/External/TextTable.h"

namespace External {

// The text tables of the run, one per language, built once from content assets. Code reads the
// Japanese tables (GetText(key)); scene labels read the current language's through localizers.
class TextTableManager : public SingletonComponent<TextTableManager> {
public:
    using Language = engine::SystemLanguage;

    // One language and its assets, in order: files relative to the read-only data folder.
    struct Setting {
        Language language = Language::Unknown;
        std::vector<std::string> datas;
    };
    std::vector<Setting> settings;

    // For each setting in order: when `all`, or the language has no table yet, add its assets.
    void Convert(bool all);
    // A missing asset is skipped; merge adds to an existing table without overwriting, else a
    // new table replaces it.
    void Add(Language language, const std::optional<TextTableSerialize>& data, bool merge);
    void Remove(Language language);

    // The first non-empty text under `key` for that language; nothing (and a warning) when the
    // language or the key is missing, nothing silently when no table is loaded at all.
    std::optional<std::string> GetText(Language language, const std::string& key) const;
    std::optional<std::string> GetText(const std::string& key) const {
        return GetText(Language::Japanese, key);
    }
    // The text, or empty: for callers that show the result as it is.
    std::string GetTextOrEmpty(const std::string& key) const { return GetText(key).value_or(""); }
    // GetTextOrEmpty of the running manager; empty while there is none.
    static std::string TextOf(const std::string& key) {
        return exists() ? instance()->GetTextOrEmpty(key) : std::string();
    }

protected:
    void Initialize() override { Convert(true); }

private:
    std::optional<TextTableSerialize> LoadAsset(const std::string& file) const;

    std::map<Language, std::unique_ptr<TextTable>> m_tables;
};

}  // namespace External
