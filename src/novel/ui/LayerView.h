#pragma once

#include <map>
#include <string>

#include "engine/core/Geometry.h"

namespace engine {
class GameObject;
}

namespace novel {
class GraphicManager;
struct GraphicObject;
}  // namespace novel

namespace novel::ui {

class PictureCache;
class PictureGraphic;

// Draws the graphic manager's named objects: backgrounds under "Background", characters under
// "Characters", one child per object named after it, each with a "Previous" and a "Current"
// picture for cross-fades. Reads the model every frame and never changes it.
class LayerView {
public:
    // Characters stand this tall (canvas units) unless their picture says otherwise.
    static constexpr float CharacterHeight = 940.0f;
    // Width over height of a character drawn as a stand-in figure.
    static constexpr float CardAspect = 0.5f;
    // Seconds a character takes to dim or light up.
    static constexpr float DimSeconds = 0.2f;
    static constexpr engine::Color DimTint{0.52f, 0.52f, 0.60f, 1.0f};

    // Builds "Layers" under the parent. The cache is borrowed and must outlive the view.
    LayerView(engine::GameObject& parent, PictureCache& pictures);

    void Refresh(const GraphicManager& graphics, float deltaSeconds);
    // No character is dimming or lighting up (the model's own fades aside).
    bool isSettled() const { return m_settled; }

    engine::GameObject& root() const { return *m_root; }
    // The object drawing a graphic object, or null.
    engine::GameObject* Find(const std::string& name) const;

private:
    struct Entry {
        engine::GameObject* object = nullptr;
        PictureGraphic* previous = nullptr;
        PictureGraphic* current = nullptr;
        float dim = 0.0f;  // 0 lit … 1 dimmed
    };

    Entry Create(const GraphicObject& model);
    void Update(Entry& entry, const GraphicObject& model, float deltaSeconds);

    engine::GameObject* m_root;
    engine::GameObject* m_background;
    engine::GameObject* m_characters;
    PictureCache& m_pictures;
    std::map<std::string, Entry> m_entries;
    bool m_settled = true;
};

}  // namespace novel::ui
