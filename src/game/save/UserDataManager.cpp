/*
 * Keeps the save records in memory and carries them between files, the defaults in SaveSettings, a
 * server and the novel engine. Initialize comes first: it takes the settings, builds the paths,
 * then loads or resets one category after another. Load and Save turn records into JSON and back
 * through VisitRecord, which maps a category to its member. The Init methods save at once, while
 * the unlock, ending and element methods change memory and leave saving to the caller.
 * m_hasStorage gates Load and Save, and m_unreadable marks a file that must be moved aside before
 * it is written again.
 */
#include "game/save/UserDataManager.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/save/StoryLabel.h"
#include "game/tables/EndingDataManager.h"
#include "game/tables/ItemDataManager.h"
#include "game/tables/StampDataManager.h"
#include "game/tables/StillDataManager.h"

namespace game {
namespace {

using CharaId = AppDefine::CharaId;
using base::Log;

constexpr int Index(SaveDataType type) { return static_cast<int>(type); }

// A table manager when the scene has one, without the "is nothing" log: a store without tables
// finds no rows.
template <typename Manager>
const Manager* FindManager() {
    return Manager::exists() ? Manager::instance() : nullptr;
}

// Ids wrap at 32: id 33 gives 1u << 1 = 2, the same bit as id 1. Writers and readers of unlock
// fields must share this mapping, or a stored bit would be looked up in the wrong place.
int Bit(int id) { return static_cast<int>(1u << (static_cast<unsigned>(id) % 32u)); }

}  // namespace

void UserDataManager::AdvParam::Init() {
    stillIds.clear();
    stampIds.clear();
    endingId.clear();
}

UserDataManager::UserDataManager() = default;
UserDataManager::~UserDataManager() = default;

// Settings handed over in advance win over the settings file and are used up by the call. If the
// settings are refused, m_hasStorage is not set here and the records are still filled through
// InitData, so the store works in memory without files.
void UserDataManager::Initialize() {
    if (m_configured) {
        if (auto status = m_configured->Validate("configured save settings"); status) {
            m_settings = std::move(*m_configured);
            m_hasStorage = true;
        } else {
            Log::Error("Save settings refused, no save data is read or written: " +
                       status.error().message);
        }
        m_configured.reset();
    } else {
        const std::string path = SaveSettings::DefaultPath();
        auto settings = SaveSettings::LoadFile(path);
        if (settings) {
            m_settings = std::move(settings).value();
            m_hasStorage = true;
        } else {
            Log::Error("Save settings refused, no save data is read or written: " +
                       settings.error().message);
        }
    }
    BuildPathList();
    for (int i = Index(SaveDataType::User); i < Index(SaveDataType::Num); ++i) {
        const auto type = static_cast<SaveDataType>(i);
        // A file that exists but cannot be read still goes to Load, so InitData does not overwrite
        // it with defaults.
        if (m_hasStorage && External::SaveDataUtil::IsExistsPath(GetPath(type))) {
            Load(type);
        } else {
            InitData(type);
        }
    }
    m_advParam.Init();
    // Set after the loop, because InitStoryData clears the start label when the story record is
    // reset.
    m_startStoryLabel = m_storyData.nextStoryLabel;
}

// With filePath "SaveData" and fileName "tobirune", entry 0 becomes "SaveData/tobirune_UserData".
// The middle part comes from SaveDataTypeName, so renaming a category there would orphan its
// existing file.
void UserDataManager::BuildPathList() {
    for (size_t i = 0; i < m_pathList.size(); ++i) {
        m_pathList[i] = m_settings.filePath + "/" + m_settings.fileName + "_" +
                        std::string(SaveDataTypeName(static_cast<SaveDataType>(i))) + "Data";
    }
}

std::string UserDataManager::GetPath(SaveDataType type) const {
    return IsSaveDataCategory(type) ? m_pathList[Index(type)] : std::string();
}

const std::string& UserDataManager::GetCryptKey(SaveDataType type) const {
    static const std::string None;
    return IsSaveDataCategory(type) ? m_settings.cryptKeys[Index(type)] : None;
}

// Tells whether a category lives in a file. While the server API is in use, the five categories
// listed here do not, and Load and Save then leave their files alone.
bool UserDataManager::isLocalSaveData(SaveDataType type) const {
    if (!m_server || !m_server->isUseAPI()) return true;
    switch (type) {
        case SaveDataType::Name:
        case SaveDataType::Story:
        case SaveDataType::Item:
        case SaveDataType::Unlock:
        case SaveDataType::Coin:
            return false;
        default:
            return true;
    }
}

void UserDataManager::Load(SaveDataType type) {
    if (!m_hasStorage || !IsSaveDataCategory(type) || !isLocalSaveData(type)) return;
    if (!External::SaveDataUtil::IsExistsPath(GetPath(type))) return;
    if (auto loaded = LoadRecord(type); loaded) {
        m_unreadable[Index(type)] = false;
        Log::Info("Load completed : " + std::string(SaveDataTypeName(type)));
    } else {
        // The record stays as it was. The file goes aside now: left in place it would be read
        // and refused again on every start until something overwrote it.
        m_unreadable[Index(type)] = true;
        KeepUnreadableAside(type, loaded.error().message);
    }
}

base::Status UserDataManager::LoadRecord(SaveDataType type) {
    auto json = ReadRecordFile(type, GetCryptKey(type));
    if (!json) return json.error();
    return ApplyRecordJson(type, *json);
}

// Takes the key as an argument and changes no record, so a file can be read with a key other than
// the category's own.
base::Result<base::Json> UserDataManager::ReadRecordFile(SaveDataType type,
                                                         const std::string& key) const {
    auto bytes = External::SaveDataUtil::Load(GetPath(type), key);
    if (!bytes) return bytes.error();
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return base::ParseJson(text, GetPath(type));
}

// Unlike in Load, a failure here is logged and nothing more: the file stays in place and the
// unreadable mark does not change.
std::optional<base::Json> UserDataManager::ReadRecordJson(SaveDataType type,
                                                          const std::string& key) const {
    auto json = ReadRecordFile(type, key);
    if (!json) {
        Log::Error("GetSaveData() load error. type=" + std::string(SaveDataTypeName(type)) + ": " +
                   json.error().message);
        return std::nullopt;
    }
    return std::move(json).value();
}

// Ties a category to its member and its Init method; a new category needs a case here. visit
// receives the record and a callable that resets it. That callable is a generic lambda, so its
// body is compiled only if visit calls it, which is what lets GetRecordJson pass a const store.
// None and Num return false without calling visit.
template <typename Self, typename Visit>
bool UserDataManager::VisitRecord(Self& self, SaveDataType type, Visit&& visit) {
    switch (type) {
        case SaveDataType::User:
            visit(self.m_userData, [](auto& store) { store.InitUserData(); });
            return true;
        case SaveDataType::Transfer:
            visit(self.m_transferData, [](auto& store) { store.InitTransferData(); });
            return true;
        case SaveDataType::Name:
            visit(self.m_nameData, [](auto& store) { store.InitNameData(); });
            return true;
        case SaveDataType::Story:
            visit(self.m_storyData, [](auto& store) { store.InitStoryData(true); });
            return true;
        case SaveDataType::Time:
            visit(self.m_timeData, [](auto& store) { store.InitTimeData(); });
            return true;
        case SaveDataType::Item:
            visit(self.m_itemData, [](auto& store) { store.InitItemData(); });
            return true;
        case SaveDataType::Unlock:
            visit(self.m_unlockData, [](auto& store) { store.InitUnlockData(); });
            return true;
        case SaveDataType::Config:
            visit(self.m_configData, [](auto& store) { store.InitConfigData(); });
            return true;
        case SaveDataType::Coin:
            visit(self.m_coinData, [](auto& store) { store.InitCoinData(); });
            return true;
        case SaveDataType::DebugSetting:
            visit(self.m_debugSettingData, [](auto& store) { store.InitDebugSettingData(); });
            return true;
        default:
            return false;
    }
}

base::Json UserDataManager::GetRecordJson(SaveDataType type) const {
    // Stays null if type is not a category, because the visitor is not called then.
    base::Json json = nullptr;
    VisitRecord(*this, type, [&](const auto& record, auto&&) { json = record.ToJson(); });
    return json;
}

bool UserDataManager::SetRecordFromJson(SaveDataType type, const base::Json& json) {
    auto applied = ApplyRecordJson(type, json);
    if (!applied) {
        Log::Error(std::string(SaveDataTypeName(type)) +
                   " record not applied: " + applied.error().message);
    }
    return applied.ok();
}

base::Status UserDataManager::ApplyRecordJson(SaveDataType type, const base::Json& json) {
    // Holds this error unless the visitor runs and replaces it, so None and Num end up refused.
    base::Status status =
        base::Error::Make(base::Error::Code::InvalidArgument, "not a save data category");
    VisitRecord(*this, type, [&](auto& record, auto&&) {
        using Record = std::remove_reference_t<decltype(record)>;
        auto parsed = Record::FromJson(json);
        if (!parsed) {
            status = parsed.error();
            return;
        }
        // Assigned after parsing has succeeded, so bad JSON leaves the old record intact.
        record = std::move(parsed).value();
        status = base::Ok();
    });
    return status;
}

bool UserDataManager::Save(SaveDataType type) {
    // True here means there was no file to write, so a list that mixes local and server categories
    // does not count as failed.
    if (!IsSaveDataCategory(type) || !isLocalSaveData(type)) return true;
    if (!m_hasStorage) return false;
    const std::string name(SaveDataTypeName(type));
    if (auto status = External::SaveDataUtil::CreateDirectory(m_settings.filePath + "/"); !status) {
        Log::Error("Save failed : " + name + ": " + status.error().message);
        return false;
    }
    BuildPathList();
    // Must come before the write. If the unreadable file cannot be moved, the save is given up,
    // since writing would replace that file.
    if (!KeepUnreadableAside(type)) return false;
    const std::string text = base::DumpJson(GetRecordJson(type));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    auto status =
        External::SaveDataUtil::Save(GetPath(type), {bytes, text.size()}, GetCryptKey(type));
    if (!status) {
        Log::Error("Save failed : " + name + ": " + status.error().message);
        return false;
    }
    Log::Info("Save completed : " + name);
    return true;
}

bool UserDataManager::Save(std::span<const SaveDataType> types) {
    bool allSaved = true;
    // Save stands on the left so that it runs even after an earlier failure; with allSaved first,
    // && would skip the remaining categories. An empty list returns true.
    for (SaveDataType type : types) allSaved = Save(type) && allSaved;
    return allSaved;
}

// Moves a file that Load could not read out of the way, at once from Load and again from Save if
// that first try failed. False means the file is still there and must not be overwritten. type
// must be a category, as it is used as an index.
bool UserDataManager::KeepUnreadableAside(SaveDataType type, const std::string& reason) {
    if (!m_unreadable[Index(type)]) return true;
    const std::string path = GetPath(type);
    if (External::SaveDataUtil::IsExistsPath(path)) {
        auto aside = External::SaveDataUtil::KeepAside(path);
        if (!aside) {
            Log::Error("Save refused : " + std::string(SaveDataTypeName(type)) +
                       ": the unreadable file could not be kept aside: " + aside.error().message);
            return false;
        }
        const std::string full = External::SaveDataUtil::GetFullPath(*aside);
        Log::Warning("Kept the unreadable save file aside as " + full +
                     (reason.empty() ? "" : " (" + reason + ")"));
        m_setAsideFiles.push_back(full);
    }
    // Reached too when the file has vanished meanwhile: nothing is left to keep, so the mark is
    // dropped.
    m_unreadable[Index(type)] = false;
    return true;
}

// The Init methods also save, so a reset on a first start creates the file where storage is
// available.
void UserDataManager::InitData(SaveDataType type) {
    VisitRecord(*this, type, [this](auto&, auto&& init) { init(*this); });
}

template <typename Fn>
void UserDataManager::ForEachInRange(AccsessCategory category, Fn fn) {
    SaveDataType first = SaveDataType::None;
    if (category == AccsessCategory::All) first = SaveDataType::User;
    if (category == AccsessCategory::SaveData) first = m_settings.saveDataFirstType;
    // The end is exclusive. With the range User to Story, first is 0 and end is 3 + 1 = 4, so fn
    // runs for 0, 1, 2 and 3.
    const SaveDataType end = GetLastDataType(category);
    if (first == SaveDataType::None || end == SaveDataType::None) return;
    for (int i = Index(first); i < static_cast<int>(end); ++i) fn(static_cast<SaveDataType>(i));
}

void UserDataManager::LoadByCategory(AccsessCategory category) {
    ForEachInRange(category, [this](SaveDataType type) { Load(type); });
}

void UserDataManager::SaveByCategory(AccsessCategory category) {
    ForEachInRange(category, [this](SaveDataType type) { Save(type); });
}

void UserDataManager::ClearByCategory(AccsessCategory category) {
    ForEachInRange(category, [this](SaveDataType type) { Clear(type); });
}

SaveDataType UserDataManager::GetFirstDataType(AccsessCategory category) const {
    return category == AccsessCategory::SaveData ? m_settings.saveDataFirstType
                                                 : SaveDataType::None;
}

SaveDataType UserDataManager::GetLastDataType(AccsessCategory category) const {
    switch (category) {
        case AccsessCategory::All:
            return SaveDataType::Num;
        case AccsessCategory::SaveData:
            // One past the last category, to match the loop in ForEachInRange. DebugSetting as the
            // last gives 10, which is Num.
            return static_cast<SaveDataType>(static_cast<int>(m_settings.saveDataLastType) + 1);
        default:
            return SaveDataType::None;
    }
}

void UserDataManager::InitUserData() {
    m_userData = m_settings.defaultUserData;
    Save(SaveDataType::User);
}

void UserDataManager::InitTransferData() {
    m_transferData = {};
    Save(SaveDataType::Transfer);
}

void UserDataManager::InitNameData() {
    m_nameData = m_settings.defaultNameData;
    Save(SaveDataType::Name);
}

// isCheckedPrologue survives the reset when isResetPrologue is false; it has to be read before the
// defaults overwrite the record.
void UserDataManager::InitStoryData(bool isResetPrologue) {
    const bool prologue = m_storyData.isCheckedPrologue;
    m_storyData = m_settings.defaultStoryData;
    if (!isResetPrologue) m_storyData.isCheckedPrologue = prologue;
    Save(SaveDataType::Story);
    m_startStoryLabel.clear();
}

void UserDataManager::InitTimeData() {
    m_timeData = {};
    Save(SaveDataType::Time);
}

void UserDataManager::InitItemData() {
    m_itemData.list.clear();
    if (const auto* items = FindManager<ItemDataManager>()) {
        // Gives each item of the table an entry with count 0. Without a table the list stays
        // empty, and SetElement adds entries once a table is there.
        for (const auto& row : items->itemDataList()) m_itemData.list.push_back({row.id, 0});
    }
    Save(SaveDataType::Item);
}

void UserDataManager::InitUnlockData() {
    m_unlockData = m_settings.defaultUnlockData;
    m_isAfterEnding = false;
    Save(SaveDataType::Unlock);
}

void UserDataManager::InitConfigData() {
    m_configData = m_settings.defaultConfigData;
    Save(SaveDataType::Config);
}

void UserDataManager::InitCoinData() {
    m_coinData = {};
    Save(SaveDataType::Coin);
}

void UserDataManager::InitDebugSettingData() {
    m_debugSettingData.isReadOfNotWait = false;
    m_debugSettingData.isEnableAPI = true;
    Save(SaveDataType::DebugSetting);
}

// Without isSave the label counts for the running session alone: Initialize takes the start label
// from nextStoryLabel, which is left as it was.
void UserDataManager::SetStartStoryLabel(const std::string& label, bool isSave) {
    m_startStoryLabel = label;
    if (!isSave) return;
    m_storyData.nextStoryLabel = label;
    Save(SaveDataType::Story);
}

namespace {

// Sets the bit of each labelled row in its character's field (the common field for rows of no
// character). An unknown label is logged and skipped; the labels after it still count.
template <typename Manager, typename IdOf>
void UnlockLabels(UserSaveData::UnlockData& unlock, const std::vector<std::string>& labels,
                  std::int32_t UserSaveData::UnlockData::Entity::*field,
                  std::int32_t UserSaveData::UnlockData::*commonField, const char* kind,
                  IdOf idOf) {
    const auto* manager = FindManager<Manager>();
    for (const auto& label : labels) {
        const auto* row = (manager && !label.empty()) ? manager->GetByLabel(label) : nullptr;
        if (!row) {
            Log::Warning(std::string("Unknown ") + kind + " id '" + label + "', skipped");
            continue;
        }
        // unlock[] gives null for a row that has no character entry. Both branches of the
        // conditional below are lvalues of the same type, so |= writes straight into the chosen
        // field and keeps the bits already there.
        UserSaveData::UnlockData::Entity* entity = unlock[static_cast<CharaId>(row->charaId)];
        (entity ? entity->*field : unlock.*commonField) |= Bit(idOf(*row));
    }
}

}  // namespace

// Works on the labels collected in m_advParam and changes memory only; Unlock must be saved
// afterwards to keep the result. The same goes for UnlockStamp.
void UserDataManager::UnlockStill() {
    UnlockLabels<StillDataManager>(m_unlockData, m_advParam.stillIds,
                                   &UserSaveData::UnlockData::Entity::still,
                                   &UserSaveData::UnlockData::common, "still",
                                   [](const StillData::Data& row) { return row.stillId; });
}

void UserDataManager::UnlockStamp() {
    UnlockLabels<StampDataManager>(m_unlockData, m_advParam.stampIds,
                                   &UserSaveData::UnlockData::Entity::stamp,
                                   &UserSaveData::UnlockData::common, "stamp",
                                   [](const StampData::Data& row) { return row.stampId; });
}

void UserDataManager::UnlockEnding() {
    const std::string& endingId = m_advParam.endingId;
    if (endingId.empty()) return;
    Log::Info(" Unlock ending name：" + endingId);
    const auto* endings = FindManager<EndingDataManager>();
    const EndingData::Data* row = endings ? endings->Get(endingId) : nullptr;
    if (!row) return;
    UserSaveData::UnlockData::Entity* entity = m_unlockData[static_cast<CharaId>(row->charaId)];
    // A row without a character entry changes nothing, the after-ending marks included.
    if (!entity) return;
    // charaState is used as a bit mask as it stands, not as an id for Bit.
    entity->ending |= static_cast<int>(row->charaState);
    m_isAfterEnding = true;
    // This belongs to the story record, so both Unlock and Story need saving after an ending.
    m_storyData.isAfterCheckedEnding = true;
}

bool UserDataManager::IsUnlockedStamp(std::string_view icon) const {
    const auto* stamps = FindManager<StampDataManager>();
    const StampData::Data* row = stamps ? stamps->GetByIcon(icon) : nullptr;
    if (!row) return false;
    if (row->defaultUnlock) return true;
    const auto* entity = m_unlockData[static_cast<CharaId>(row->charaId)];
    return entity && (entity->stamp & Bit(row->stampId)) != 0;
}

bool UserDataManager::IsUnlockEndingAll(CharaId id) const {
    const auto* entity = m_unlockData[id];
    return entity && IsUnlockEndingAll(entity->ending);
}

int UserDataManager::GetUnlockEndingCount(CharaId id) const {
    const auto* entity = m_unlockData[id];
    return GetUnlockEndingCount(entity ? entity->ending : 0);
}

int UserDataManager::GetUnlockEndingCount(int ending) {
    int count = 0;
    for (int state : {0, 1, 2}) {
        if ((ending & state) != 0) ++count;
    }
    return count;
}

// Settles which ending is played once progress stands at either of them; other values are left
// alone. For Diruvo at 35 with favorability 50, progress becomes 36 and the label "Diruvo019";
// with 49 it stays 35 and the label is "Diruvo018". Nothing is saved here.
void UserDataManager::UpdateEnding() {
    int& progress = m_storyData.progress;
    if (progress != AppDefine::StoryEndingProgressBeast &&
        progress != AppDefine::StoryEndingProgressHuman) {
        return;
    }
    progress = m_storyData.favorability >= 50 ? AppDefine::StoryEndingProgressHuman
                                              : AppDefine::StoryEndingProgressBeast;
    m_storyData.nextStoryLabel = StoryLabel::FromProgress(m_storyData.charaId, progress);
    m_startStoryLabel = m_storyData.nextStoryLabel;
}

bool UserDataManager::IsRegisteredUser() const {
    return !m_userData.userId.empty() && !m_userData.simpleId.empty() &&
           !m_userData.accessKey.empty();
}

// Sets an absolute count, not a difference, and returns the category it changed so that the caller
// can save that one. None means no element was found for the id. The three fixed keys are tried
// before the item table and win if a row has the same id.
SaveDataType UserDataManager::SetElement(int elementId, int count) {
    if (elementId == ElementKeyStoryDataFavorability) {
        m_storyData.favorability = count;
        return SaveDataType::Story;
    }
    if (elementId == ElementKeyTimeDataCarryOverTime) {
        m_timeData.carryOverTime = count;
        return SaveDataType::Time;
    }
    if (elementId == ElementKeyTimeDataIntervalTime) {
        m_timeData.intervalTime = count;
        return SaveDataType::Time;
    }
    const auto* items = FindManager<ItemDataManager>();
    const auto* row = items ? items->GetItemDataFromElementId(elementId) : nullptr;
    if (!row) return SaveDataType::None;
    for (auto& item : m_itemData.list) {
        if (item.itemId == row->id) {
            item.num = count;
            return SaveDataType::Item;
        }
    }
    m_itemData.list.push_back({row->id, count});
    return SaveDataType::Item;
}

void UserDataManager::ClearSaveDataForElement() {
    // 50 is the lowest value at which UpdateEnding picks the Human ending.
    m_storyData.favorability = 50;
    m_timeData.carryOverTime = 0;
    m_timeData.intervalTime = 0;
    const auto* items = FindManager<ItemDataManager>();
    if (!items) return;
    for (const auto& row : items->itemDataList()) {
        if (row.numElementId == 0) continue;
        for (auto& item : m_itemData.list) {
            if (item.itemId == row.id) item.num = 0;
        }
    }
}

void UserDataManager::PostUserData(std::span<const SaveDataType> types,
                                   std::function<void(const base::Json& response)> onSuccess) {
    if (!m_server || !m_server->isUseAPI()) return;
    std::vector<std::pair<SaveDataType, base::Json>> records;
    for (SaveDataType type : types) {
        // Lets User to Coin through, so DebugSetting is not posted.
        if (type < SaveDataType::User || type > SaveDataType::Coin) continue;
        // The JSON is taken now, so changes made while the request is under way are not part of
        // it.
        records.emplace_back(type, GetRecordJson(type));
    }
    m_server->PostCores(std::move(records),
                        [onSuccess = std::move(onSuccess)](const base::Json& response) {
                            Log::Info("Posted user data.");
                            if (onSuccess) onSuccess(response);
                        });
}

// Prefers a component on the same object and remembers it once found. The fallback is created at
// most once and is not stored in m_paramManager, so a component added later still takes over.
ParamAccessesManager& UserDataManager::paramManager() {
    if (m_paramManager) return *m_paramManager;
    if (auto* onObject = gameObject().GetComponent<ParamAccessesManager>()) {
        m_paramManager = onObject;
        return *m_paramManager;
    }
    if (!m_ownParamManager) m_ownParamManager = std::make_unique<ParamAccessesManager>();
    return *m_ownParamManager;
}

void UserDataManager::InitAdvParam(novel::Engine& engine) {
    paramManager().SetStoryParam(this, &engine);
    paramManager().SetVolume(this, &engine);
    // Clears ids collected earlier, so a later unlock call does not apply them again.
    m_advParam.Init();
}

void UserDataManager::SetAdvParamToAdvEngine(novel::Engine& engine) {
    paramManager().SetStoryParam(this, &engine);
}

void UserDataManager::GetAdvParamFromAdvEngine(novel::Engine& engine) {
    paramManager().GetStoryParam(this, &engine);
}

void UserDataManager::SetAdvParamSpecify(novel::Engine& engine,
                                         ParamAccessesManager::ParamType type) {
    paramManager().SetSpecifyParam(this, &engine, type);
}

void UserDataManager::AccessToAdvVolume(novel::Engine& engine, bool isSet) {
    if (isSet) {
        paramManager().SetVolume(this, &engine);
    } else {
        paramManager().GetVolume(this, &engine);
    }
}

void UserDataManager::ReferAudioSetting() {
    if (!AudioManager::exists()) return;
    AudioManager* audio = AudioManager::instance();
    if (!audio) return;
    const std::pair<AudioController*, const UserSaveData::ConfigData::Setting*> channels[] = {
        {audio->bgm(), &m_configData.bgm},
        {audio->se(), &m_configData.se},
        {audio->voice(), &m_configData.voice}};
    for (const auto& [controller, setting] : channels) {
        // A channel without a controller is skipped and the others still get their settings.
        if (controller) controller->ReferSetting(setting->volume, setting->mute);
    }
}

void UserDataManager::ReferToDatabase() {
    if (m_server) m_server->ReferToDatabase(m_userData);
}

}  // namespace game
