// Feeds bytes to the save-file loader as a file found in the save folder: read plain or
// decrypted with a category's key, parsed as JSON and read as each of the ten records. The
// first byte picks how the file is made: 0 the bytes as they are, read plain; 1 the bytes as
// they are, read with the key (a damaged or foreign encrypted file); 2 the bytes encrypted as
// a save writes them, then read with the key (the record parsers behind the cipher).

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "base/Json.h"
#include "base/Log.h"
#include "engine/core/Application.h"
#include "game/External/SaveDataUtil.h"
#include "game/save/UserSaveData.h"

namespace game::fuzz {
namespace {

constexpr const char* FileName = "SaveData/fuzz_record";
constexpr const char* Key = "Fuzz4Record8Key!";

class QuietLog : public base::Log::Sink {
public:
    void Write(base::Log::Level, std::string_view) override {}
};

void Prepare() {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("tobirune-save-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(folder / "SaveData");
    static std::string scratch = folder.string();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    });
    engine::Application::SetFolders({folder.string(), folder.string(), folder.string()});
    base::Log::SetConsoleEnabled(false);
    static QuietLog sink;
    base::Log::AddSink(&sink);
}

void ReadEveryRecord(const base::Json& json) {
    (void)UserSaveData::UserData::FromJson(json);
    (void)UserSaveData::TransferData::FromJson(json);
    (void)UserSaveData::NameData::FromJson(json);
    (void)UserSaveData::StoryData::FromJson(json);
    (void)UserSaveData::TimeData::FromJson(json);
    (void)UserSaveData::ItemData::FromJson(json);
    (void)UserSaveData::UnlockData::FromJson(json);
    (void)UserSaveData::ConfigData::FromJson(json);
    (void)UserSaveData::CoinData::FromJson(json);
    (void)UserSaveData::DebugSettingData::FromJson(json);
}

}  // namespace

int SaveInput(const uint8_t* data, size_t size) {
    static const bool prepared = (Prepare(), true);
    (void)prepared;
    if (size == 0) return 0;
    const int mode = data[0] % 3;
    const std::span<const uint8_t> bytes(data + 1, size - 1);
    std::string key;
    if (mode == 2) {
        key = Key;
        if (!External::SaveDataUtil::Save(FileName, bytes, key)) return 0;
    } else {
        std::ofstream(External::SaveDataUtil::GetFullPath(FileName), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (mode == 1) key = Key;
    }
    auto loaded = External::SaveDataUtil::Load(FileName, key);
    if (!loaded) return 0;
    const std::string_view text(reinterpret_cast<const char*>(loaded->data()), loaded->size());
    if (auto json = base::ParseJson(text, FileName)) ReadEveryRecord(*json);
    return 0;
}

}  // namespace game::fuzz

#ifdef TOBIRUNE_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return game::fuzz::SaveInput(data, size);
}
#endif
