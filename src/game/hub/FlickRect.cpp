#include "game/hub/FlickRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace game {

void FlickRect::OnDrag(engine::ui::PointerEventData& data) {
    m_lastDelta = data.delta;
    m_lastDragFrame = engine::Time::frameCount();
    onDrag.Invoke(data);
}

void FlickRect::OnEndDrag(engine::ui::PointerEventData& data) {
    // The event system measures in screen pixels; the distance is in canvas units.
    float scale = 1.0f;
    if (auto* canvas = gameObject().GetComponentInParent<engine::ui::Canvas>()) {
        scale = canvas->scaleFactor();
    }
    // The movement of the drag's last frame: the release's own, else the step of this or the
    // previous frame (a finger that rested before lifting flicks nothing).
    engine::Vector2 lastMove = data.delta;
    if (lastMove == engine::Vector2{} && engine::Time::frameCount() - m_lastDragFrame <= 1) {
        lastMove = m_lastDelta;
    }
    m_lastDragFrame = -1;
    RaiseFlicks(scale > 0.0f ? lastMove / scale : lastMove);
    onEndDrag.Invoke(data);
}

void FlickRect::RaiseFlicks(engine::Vector2 lastMove) {
    if (lastMove.x >= FlickDistance) {
        onFlickRight.Invoke();
    } else if (lastMove.x <= -FlickDistance) {
        onFlickLeft.Invoke();
    }
    if (lastMove.y >= FlickDistance) {
        onFlickUp.Invoke();
    } else if (lastMove.y <= -FlickDistance) {
        onFlickDown.Invoke();
    }
}

}  // namespace game
