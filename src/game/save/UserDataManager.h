#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/Json.h"
#include "base/Log.h"
#include "game/External/SaveDataUtil.h"
#include "game/External/SingletonComponent.h"
#include "game/define/AppDefine.h"
#include "game/save/ParamAccessesManager.h"
#include "game/save/SaveDataType.h"
#include "game/save/SaveSettings.h"
#include "game/save/UserDataServer.h"
#include "game/save/UserSaveData.h"

namespace game {

// Owns the ten save records for the whole run: loads them from their files at start, resets
// them, writes them back, mirrors chosen ones to the server, and offers the operations that
// change several together (unlocks, the ending chapter, server elements). Other code changes
// the records in place through the accessors and then saves the category it changed.
//
// One file per category under the persistent data folder: filePath + "/" + fileName + "_" +
// category name + "Data", the record's compact JSON, AES-128-CBC encrypted (IV ∥ ciphertext)
// when the category has a key. Files are replaced atomically; a file that exists but cannot be
// read is kept aside as "….unreadable" when it is found, logged once, and named to the player
// once (TakeSetAsideFiles), instead of being read and refused again on every start.
class UserDataManager : public External::SingletonComponent<UserDataManager> {
public:
    using SaveDataType = game::SaveDataType;
    enum class AccsessCategory : std::int32_t { All = 0, SaveData = 1, Num = 2 };

    // What the running scenario unlocked; applied by the three unlock operations.
    struct AdvParam {
        std::vector<std::string> stillIds;
        std::string endingId;
        std::vector<std::string> stampIds;
        void Init();
    };

    // Server element ids that map onto save fields.
    static constexpr std::int32_t ElementKeyTimeDataIntervalTime = 1248;
    static constexpr std::int32_t ElementKeyTimeDataCarryOverTime = 1035662088;
    static constexpr std::int32_t ElementKeyStoryDataFavorability = 1054629592;

    UserDataManager();
    ~UserDataManager() override;

    // Set-up before the first use. Without Configure, Initialize reads SaveSettings from its
    // default path; settings that fail to load or are refused leave the store without storage:
    // records keep their starting values and nothing is read or written.
    void Configure(SaveSettings settings) { m_configured = std::move(settings); }
    // Borrowed; must outlive the store or be reset to null first. Null: server not in use.
    void SetServer(UserDataServer* server) { m_server = server; }
    bool hasStorage() const { return m_hasStorage; }

    // Records and categories.
    void Load(SaveDataType type);
    // False only when a write was due and failed (the old file is then untouched).
    bool Save(SaveDataType type);
    bool Save(std::span<const SaveDataType> types);
    void InitData(SaveDataType type);
    void Clear(SaveDataType type) { InitData(type); }
    void LoadByCategory(AccsessCategory category);
    void SaveByCategory(AccsessCategory category);
    void ClearByCategory(AccsessCategory category);
    // First category of a range (SaveDataFirstType for SaveData, None otherwise) and its
    // exclusive end (Num for All, SaveDataLastType + 1 for SaveData, None otherwise).
    SaveDataType GetFirstDataType(AccsessCategory category) const;
    SaveDataType GetLastDataType(AccsessCategory category) const;
    bool isLocalSaveData(SaveDataType type) const;
    // Reads and parses one category file; nothing (and result false, with the reason in the
    // log) when it cannot be read, decrypted or parsed.
    template <typename T>
    std::optional<T> GetSaveData(SaveDataType type, const std::string& key, bool& result) const;
    const std::string& GetCryptKey(SaveDataType type) const;
    const std::string& GetCryptKeyForNovel() const { return m_settings.novelKey; }
    // The file of a category, relative to the persistent data folder; empty for None and Num.
    std::string GetPath(SaveDataType type) const;

    void InitUserData();
    void InitTransferData();
    void InitNameData();
    void InitStoryData(bool isResetPrologue);
    void InitTimeData();
    void InitItemData();
    void InitUnlockData();
    void InitConfigData();
    void InitCoinData();
    void InitDebugSettingData();

    // Story and unlocks (none of these saves; callers save).
    void SetStartStoryLabel(const std::string& label, bool isSave);
    void UnlockStill();
    void UnlockStamp();
    void UnlockEnding();
    bool IsUnlockedStamp(std::string_view icon) const;
    bool IsUnlockEndingAll(AppDefine::CharaId id) const;
    static bool IsUnlockEndingAll(int ending) { return (ending & 3) == 3; }
    int GetUnlockEndingCount(AppDefine::CharaId id) const;
    static int GetUnlockEndingCount(int ending);
    // At the ending chapter (progress 35 or 36), picks Beast or Human by favourability and sets
    // the next label to the character's name and (progress / 2 + 1) in three digits.
    void UpdateEnding();
    void InitAdvParam() { m_advParam.Init(); }

    // The scenario engine's side (forwarded to the parameter bridge). InitAdvParam runs at the
    // start of every play: the story values and volumes go in and the pending unlocks empty.
    void InitAdvParam(novel::Engine& engine);
    void SetAdvParamToAdvEngine(novel::Engine& engine);
    void GetAdvParamFromAdvEngine(novel::Engine& engine);
    void SetAdvParamSpecify(novel::Engine& engine, ParamAccessesManager::ParamType type);
    // isSet: config volumes into the engine; otherwise the engine's back into the config.
    void AccessToAdvVolume(novel::Engine& engine, bool isSet);
    // Borrowed; by default the bridge on the store's object (or the store's own one).
    void SetParamManager(ParamAccessesManager* manager) { m_paramManager = manager; }
    ParamAccessesManager& paramManager();

    // Server and other managers.
    bool IsRegisteredUser() const;
    // Applies a server element total; returns the category changed (None when no field or item
    // has that element). The caller saves it.
    SaveDataType SetElement(int elementId, int count);
    void ClearSaveDataForElement();
    // Mirrors categories User … Coin to the server, in the given order; others are skipped.
    // Only when the server is in use.
    void PostUserData(std::span<const SaveDataType> types,
                      std::function<void(const base::Json& response)> onSuccess = {});
    // The record of a category as the JSON its file and the server mirror hold; null for None
    // and Num.
    base::Json GetRecordJson(SaveDataType type) const;
    // Replaces a category's record with one read from JSON (the boot restore of the server's
    // copy). Nothing changes, and the reason is logged, when it does not parse. Not saved here.
    bool SetRecordFromJson(SaveDataType type, const base::Json& json);
    // Applies the saved music, effect and voice settings to the sound channels (nothing
    // without a sound manager).
    void ReferAudioSetting();
    void ReferToDatabase();

    // The records. The store owns them; references stay valid for its lifetime.
    UserSaveData::UserData& userData() { return m_userData; }
    UserSaveData::TransferData& transferData() { return m_transferData; }
    UserSaveData::NameData& nameData() { return m_nameData; }
    UserSaveData::StoryData& storyData() { return m_storyData; }
    UserSaveData::TimeData& timeData() { return m_timeData; }
    UserSaveData::ItemData& itemData() { return m_itemData; }
    UserSaveData::UnlockData& unlockData() { return m_unlockData; }
    UserSaveData::ConfigData& configData() { return m_configData; }
    UserSaveData::CoinData& coinData() { return m_coinData; }
    UserSaveData::DebugSettingData& debugSettingData() { return m_debugSettingData; }
    AdvParam& advParam() { return m_advParam; }
    const UserSaveData::ConfigData& DefaultConfigData() const {
        return m_settings.defaultConfigData;
    }

    const std::string& startStoryLabel() const { return m_startStoryLabel; }
    bool IsAfterEnding() const { return m_isAfterEnding; }
    void SetIsAfterEnding(bool value) { m_isAfterEnding = value; }
    bool IsAfterEpilogue() const { return m_isAfterEpilogue; }
    void SetIsAfterEpilogue(bool value) { m_isAfterEpilogue = value; }
    SaveDataType SaveDataFirstType() const { return m_settings.saveDataFirstType; }
    SaveDataType SaveDataLastType() const { return m_settings.saveDataLastType; }

    // The full paths unreadable files were kept aside as since start; the first call after start
    // answers them and later calls nothing, so that the player is told once.
    std::vector<std::string> TakeSetAsideFiles() { return std::exchange(m_setAsideFiles, {}); }

protected:
    void Initialize() override;

private:
    template <typename T>
    std::optional<T> ReadRecord(SaveDataType type, const std::string& key, bool& result) const;
    // A category file's bytes, decrypted and parsed as JSON; nothing (logged) when they cannot be.
    std::optional<base::Json> ReadRecordJson(SaveDataType type, const std::string& key) const;
    // The same, with why not instead of a log line.
    base::Result<base::Json> ReadRecordFile(SaveDataType type, const std::string& key) const;
    // Applies a record's JSON to the category's record; the reason when it does not fit.
    base::Status ApplyRecordJson(SaveDataType type, const base::Json& json);
    // Reads a category's file into its record; the reason when it could not.
    base::Status LoadRecord(SaveDataType type);
    void BuildPathList();
    // Moves an unreadable file out of the way (logging why it was unreadable, when known). False
    // when it could not, in which case a save of the category must not go ahead.
    bool KeepUnreadableAside(SaveDataType type, const std::string& reason = "");
    // The one map from a category to its record: calls visit(record, init) with the record of
    // `type` and init(store), which resets it to its first state; false for a non-category.
    template <typename Self, typename Visit>
    static bool VisitRecord(Self& self, SaveDataType type, Visit&& visit);
    template <typename Fn>
    void ForEachInRange(AccsessCategory category, Fn fn);

    std::optional<SaveSettings> m_configured;
    SaveSettings m_settings;
    bool m_hasStorage = false;
    UserDataServer* m_server = nullptr;

    std::array<std::string, static_cast<size_t>(SaveDataType::Num)> m_pathList;
    std::array<bool, static_cast<size_t>(SaveDataType::Num)> m_unreadable{};
    std::vector<std::string> m_setAsideFiles;

    UserSaveData::UserData m_userData;
    UserSaveData::TransferData m_transferData;
    UserSaveData::NameData m_nameData;
    UserSaveData::StoryData m_storyData;
    UserSaveData::TimeData m_timeData;
    UserSaveData::ItemData m_itemData;
    UserSaveData::UnlockData m_unlockData;
    UserSaveData::ConfigData m_configData;
    UserSaveData::CoinData m_coinData;
    UserSaveData::DebugSettingData m_debugSettingData;
    AdvParam m_advParam;
    ParamAccessesManager* m_paramManager = nullptr;
    std::unique_ptr<ParamAccessesManager> m_ownParamManager;

    std::string m_startStoryLabel;
    bool m_isAfterEnding = false;
    bool m_isAfterEpilogue = false;
};

template <typename T>
std::optional<T> UserDataManager::GetSaveData(SaveDataType type, const std::string& key,
                                              bool& result) const {
    return ReadRecord<T>(type, key, result);
}

template <typename T>
std::optional<T> UserDataManager::ReadRecord(SaveDataType type, const std::string& key,
                                             bool& result) const {
    result = false;
    auto json = ReadRecordJson(type, key);
    if (!json) return std::nullopt;
    auto record = T::FromJson(*json);
    if (!record) {
        base::Log::Error(record.error().message);
        return std::nullopt;
    }
    result = true;
    return std::move(record).value();
}

}  // namespace game
