#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "game/system/BaseController.h"

namespace engine::ui {
class Text;
}

namespace game {

// A development screen that shows the client and the server speaking: it registers a new
// player, posts a core record, reads it back, and lists the player's elements, writing each
// step on screen. Its "Status" label reads "done" at the end, or "failed: <reason>".
class NetDebugController : public BaseController {
public:
    static constexpr const char* SceneName = "NetDebug";

    engine::ui::Text* m_log = nullptr;
    engine::ui::Text* m_status = nullptr;

    void Start() override;

private:
    engine::Routine CoRun();
    void Line(const std::string& text);
    void Fail(int result, const std::string& message);

    bool m_failed = false;
};

}  // namespace game
