#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Text;
}
namespace novel {
class Engine;
}

namespace game {

// For writers: while a scenario folder plays, notices when one of its sheets changes on disk,
// runs the checker over the folder and, when it finds nothing, restarts the current label on
// the new sheets with the parameters as they were. A sheet with problems leaves the play as it
// is and shows the checker's lines (file:line: what) in the overlay until the next clean check.
class ScenarioWatcher : public engine::Component {
public:
    // How often the sheets' times are looked at, in seconds.
    static constexpr float PollSeconds = 0.5f;

    std::filesystem::path m_folder;
    // Borrowed from the same scene.
    novel::Engine* m_engine = nullptr;
    engine::GameObject* m_overlay = nullptr;
    engine::ui::Text* m_overlayText = nullptr;

    // Looks at the sheets now; true when they were reloaded.
    bool CheckNow();
    int reloadCount() const { return m_reloads; }

    void Start() override;
    void Update() override;
    std::string typeName() const override { return "ScenarioWatcher"; }

private:
    std::map<std::filesystem::path, std::filesystem::file_time_type> Stamps() const;

    std::map<std::filesystem::path, std::filesystem::file_time_type> m_stamps;
    float m_sinceCheck = 0.0f;
    int m_reloads = 0;
};

}  // namespace game
