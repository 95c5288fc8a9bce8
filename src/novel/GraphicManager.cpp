/*
 * Keeps the shown graphics in draw order and animates their fades. Show and Hide only set up a
 * fade; Update moves it forward and removes objects that have finished hiding. An object fades
 * either by alpha or, while previousPattern is set, by blending two patterns.
 */
#include "novel/GraphicManager.h"

#include <algorithm>

namespace novel {

namespace {

void StartFade(GraphicObject& object, float toAlpha, float seconds) {
    object.fadeFromAlpha = object.alpha;
    object.fadeToAlpha = toAlpha;
    // Applied at once, which also keeps Update from dividing by a zero duration.
    if (seconds <= 0.0f) {
        object.alpha = toAlpha;
        object.fadeRemaining = 0.0f;
        object.fadeDuration = 0.0f;
        return;
    }
    object.fadeDuration = seconds;
    object.fadeRemaining = seconds;
}

}  // namespace

GraphicObject& GraphicManager::Show(std::string_view name, GraphicObject::Layer layer,
                                    std::string_view pattern, float x, float y, float fadeSeconds) {
    GraphicObject* object = Find(name);
    if (!object) {
        auto created = std::make_unique<GraphicObject>();
        created->name = std::string(name);
        created->layer = layer;
        created->alpha = 0.0f;
        object = created.get();
        // Backgrounds draw under characters; within a layer, later objects draw on top.
        auto position = m_objects.end();
        if (layer == GraphicObject::Layer::Background) {
            // Inserting before the first other layer keeps backgrounds together and puts the
            // newest on top of them.
            position = std::find_if(m_objects.begin(), m_objects.end(), [](const auto& other) {
                return other->layer != GraphicObject::Layer::Background;
            });
        }
        m_objects.insert(position, std::move(created));
        object->pattern = std::string(pattern);
        object->previousPattern.clear();
        object->crossFade = 1.0f;
    } else if (object->pattern != pattern) {
        // An object that is invisible or on its way out is not blended from; it takes the new
        // pattern and fades in by alpha.
        object->previousPattern = object->isHiding || object->alpha <= 0.0f ? "" : object->pattern;
        object->pattern = std::string(pattern);
        object->crossFade = object->previousPattern.empty() || fadeSeconds <= 0.0f ? 1.0f : 0.0f;
        if (object->crossFade >= 1.0f) object->previousPattern.clear();
    }
    object->x = x;
    object->y = y;
    object->isHiding = false;
    StartFade(*object, 1.0f, fadeSeconds);
    if (object->crossFade < 1.0f) {
        // A cross-fade keeps the object opaque and blends the two patterns instead.
        object->alpha = 1.0f;
        object->fadeFromAlpha = 1.0f;
    }
    return *object;
}

bool GraphicManager::Hide(std::string_view name, float fadeSeconds) {
    GraphicObject* object = Find(name);
    if (!object) return false;
    object->isHiding = true;
    StartFade(*object, 0.0f, fadeSeconds);
    // With no time to wait, the zero-length update removes the object now, so pointers to it
    // become invalid.
    if (!object->isFading()) Update(0.0f);
    return true;
}

void GraphicManager::HideLayer(GraphicObject::Layer layer, float fadeSeconds) {
    for (auto& object : m_objects) {
        if (object->layer == layer) {
            object->isHiding = true;
            StartFade(*object, 0.0f, fadeSeconds);
        }
    }
    // Removes instantly hidden objects only after the loop, since erasing inside it would disturb
    // the iteration.
    Update(0.0f);
}

void GraphicManager::Clear() { m_objects.clear(); }

void GraphicManager::Update(float deltaSeconds) {
    for (auto& object : m_objects) {
        if (object->fadeRemaining > 0.0f) {
            object->fadeRemaining = std::max(0.0f, object->fadeRemaining - deltaSeconds);
            // With a duration of 2 and 1.5 left, progress is 0.25, so a fade from 0 to 1 has alpha
            // 0.25.
            const float progress = 1.0f - object->fadeRemaining / object->fadeDuration;
            if (object->previousPattern.empty()) {
                object->alpha = object->fadeFromAlpha +
                                (object->fadeToAlpha - object->fadeFromAlpha) * progress;
            } else {
                object->crossFade = progress;
            }
            if (object->fadeRemaining <= 0.0f) {
                // Sets the exact end values, free of rounding, and ends any blend.
                object->alpha = object->fadeToAlpha;
                object->crossFade = 1.0f;
                object->previousPattern.clear();
            }
        }
    }
    std::erase_if(m_objects, [](const auto& object) {
        return object->isHiding && !object->isFading() && object->alpha <= 0.0f;
    });
}

void GraphicManager::FinishFades() {
    for (auto& object : m_objects) {
        // A tiny rest, not zero, because Update skips objects with nothing remaining and would
        // leave them at their half-way alpha.
        if (object->fadeRemaining > 0.0f) object->fadeRemaining = 1e-9f;
    }
    Update(1.0f);
}

bool GraphicManager::isFading() const {
    return std::any_of(m_objects.begin(), m_objects.end(),
                       [](const auto& object) { return object->isFading(); });
}

GraphicObject* GraphicManager::Find(std::string_view name) {
    for (auto& object : m_objects) {
        if (object->name == name) return object.get();
    }
    return nullptr;
}

const GraphicObject* GraphicManager::Find(std::string_view name) const {
    return const_cast<GraphicManager*>(this)->Find(name);
}

// Appends a copy without Show's layer ordering, so callers must restore objects in draw order.
void GraphicManager::Restore(const GraphicObject& object) {
    m_objects.push_back(std::make_unique<GraphicObject>(object));
}

}  // namespace novel
