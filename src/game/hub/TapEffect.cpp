/*
 * Collects touch positions as the event system reports them and turns them into effects during the
 * next update. Queueing keeps object creation out of the event callback. Each effect is a child of
 * this object, made by the template and given a component that removes it.
 */
#include "game/hub/TapEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/hub/AutoDestroyParticleSystem.h"

namespace game {

void TapEffect::Initialize() { isValid = true; }

void TapEffect::Listen() {
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    // Subscribing again to the same event system is avoided; with none current, the earlier
    // subscription stays.
    if (!events || events == m_events) return;
    m_events = events;
    m_pressed = events->pointerPressed.Subscribe(
        [this](const engine::ui::PointerEventData& data) { m_began.push_back(data.position); });
}

void TapEffect::Update() {
    if (!isInitialized()) InitializeSingleton();
    // The event system may come after this object (a test's, a host's); follow the newest.
    Listen();
    std::vector<engine::Vector2> began;
    // Emptied before the validity test, so touches made while invalid are dropped and not played
    // later.
    began.swap(m_began);
    if (!isValid) return;
    for (engine::Vector2 position : began) PlayEffect(position);
}

void TapEffect::PlayEffect(engine::Vector2 screenPosition) {
    if (!m_template) return;
    auto* canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
    if (!canvas) return;
    // Goes from screen to world through the canvas, then into this object's own space, since the
    // effect is placed as its child.
    const engine::Vector2 local =
        transform().worldToLocal().Apply(canvas->ScreenToWorld(screenPosition));
    engine::GameObject& effect = m_template(gameObject());
    effect.transform().SetLocalRotation(0.0f);
    effect.transform().SetLocalPosition({local.x, local.y, 0.0f});
    effect.AddComponent<AutoDestroyParticleSystem>();
}

// Counts the children carrying the component that PlayEffect adds, so other children do not
// matter.
int TapEffect::effectCount() const {
    int count = 0;
    for (const auto& child : gameObject().children()) {
        if (child->GetComponent<AutoDestroyParticleSystem>()) ++count;
    }
    return count;
}

}  // namespace game
