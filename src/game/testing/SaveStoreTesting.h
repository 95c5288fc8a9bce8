#pragma once

// Test support for the save store: a run whose System scene holds the sample tables and a store
// set up by the test.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "game/save/UserDataManager.h"
#include "game/tables/EndingDataManager.h"
#include "game/tables/ItemDataManager.h"
#include "game/tables/StampDataManager.h"
#include "game/tables/StillDataManager.h"
#include "game/testing/TableTesting.h"

namespace game::testing {

// Ten distinct valid keys, or all empty.
inline SaveSettings TestSaveSettings(bool encrypted) {
    SaveSettings settings;
    settings.filePath = "SaveData";
    settings.fileName = "test";
    for (size_t i = 0; i < settings.cryptKeys.size(); ++i) {
        settings.cryptKeys[i] = encrypted ? "TestKey-" + std::to_string(10000000 + i) : "";
    }
    return settings;
}

class SaveStoreRun {
public:
    // The sample tables from the source tree; save files in the temporary data folder.
    SaveStoreRun() { m_app.UseContent(TOBIRUNE_SOURCE_DIR "/content"); }

    // Starts (or restarts) a run; the store initialises as the scene wakes.
    UserDataManager& Start(SaveSettings settings, UserDataServer* server = nullptr) {
        m_system.reset();
        m_system = std::make_unique<SystemScene>([&](engine::Scene& scene) {
            engine::GameObject& tables = scene.CreateRoot("Tables");
            tables.AddComponent<ItemDataManager>();
            tables.AddComponent<StillDataManager>();
            tables.AddComponent<StampDataManager>();
            tables.AddComponent<EndingDataManager>();
            auto& store = scene.CreateRoot("UserDataManager").AddComponent<UserDataManager>();
            store.Configure(settings);
            store.SetServer(server);
        });
        return *UserDataManager::instance();
    }
    void Stop() { m_system.reset(); }

    const TemporaryApplication& app() const { return m_app; }
    // The save file of a category under TestSaveSettings.
    std::filesystem::path FileOf(SaveDataType type) const {
        return m_app.data() / "SaveData" / ("test_" + std::string(SaveDataTypeName(type)) + "Data");
    }

private:
    TemporaryApplication m_app;
    std::unique_ptr<SystemScene> m_system;
};

}  // namespace game::testing
