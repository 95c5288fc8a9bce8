#pragma once

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Geometry.h"
#include "game/External/SingletonComponent.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class EventSystem;
}

namespace game {

// Plays a small particle effect wherever a touch begins, on any object or none. Each effect is
// made from the template under this object (which must sit on a canvas), plays once and removes
// itself.
class TapEffect : public External::SingletonComponent<TapEffect> {
public:
    // Makes one effect object (holding a particle system) under `parent`.
    using Template = std::function<engine::GameObject&(engine::GameObject& parent)>;

    Template m_template;
    bool isValid = false;

    // One effect at a screen position (pixels, y up).
    void PlayEffect(engine::Vector2 screenPosition);
    // Effects alive now.
    int effectCount() const;

    void Update() override;
    std::string typeName() const override { return "TapEffect"; }

protected:
    void Initialize() override;
    void OnRelease() override { m_pressed.Dispose(); }

private:
    void Listen();

    engine::ui::EventSystem* m_events = nullptr;
    engine::Subscription m_pressed;
    std::vector<engine::Vector2> m_began;
};

}  // namespace game
