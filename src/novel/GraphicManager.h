#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "novel/GraphicObject.h"

namespace novel {

// The named pictures on the background and character layers, in drawing order.
class GraphicManager {
public:
    // Shows `pattern` on the object named `name`, creating it on `layer` when new. A new object
    // fades in from transparent; an existing one cross-fades from its old pattern. A fade of
    // 0 seconds is immediate.
    GraphicObject& Show(std::string_view name, GraphicObject::Layer layer, std::string_view pattern,
                        float x, float y, float fadeSeconds);
    // Fades the object out and then removes it. False when there is no such object.
    bool Hide(std::string_view name, float fadeSeconds);
    // Hides every object of a layer.
    void HideLayer(GraphicObject::Layer layer, float fadeSeconds);
    void Clear();

    // Advances fades; objects that finished hiding are removed.
    void Update(float deltaSeconds);
    // Finishes every fade at once (skipping, loading a game).
    void FinishFades();
    bool isFading() const;

    // Borrowed; valid until the object is removed or Clear runs.
    GraphicObject* Find(std::string_view name);
    const GraphicObject* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<GraphicObject>>& objects() const { return m_objects; }
    // Adds a restored object exactly as given (loading a game).
    void Restore(const GraphicObject& object);

private:
    std::vector<std::unique_ptr<GraphicObject>> m_objects;
};

}  // namespace novel
