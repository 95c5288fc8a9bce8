#pragma once

// Test support: a player on a virtual clock with one scene whose canvas the test builds.

#include <cassert>
#include <functional>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace engine::ui::testing {

class UiTestScene {
public:
    using Build = std::function<void(Scene&, GameObject& canvas)>;

    // A 1920x1080 screen, a scene "Test" with a root "Canvas" (a scaled canvas at the reference
    // resolution) that `build` fills.
    explicit UiTestScene(Build build, Vector2 screen = {1920, 1080})
        : m_player(std::make_unique<VirtualClock>()) {
        Canvas::SetScreenSize(screen);
        m_player.sceneManager().RegisterScene("Test", [build](Scene& scene) {
            GameObject& canvas = scene.CreateRoot("Canvas");
            canvas.AddComponent<Canvas>();
            canvas.AddComponent<CanvasScaler>();
            build(scene, canvas);
        });
        m_scene = m_player.Start("Test");
        m_events = std::make_unique<EventSystem>(m_player.sceneManager());
    }

    Player& player() { return m_player; }
    Scene& scene() { return *m_scene; }
    EventSystem& events() { return *m_events; }
    GameObject& Find(std::string_view path) {
        GameObject* found = m_scene->Find(path);
        assert(found);
        return *found;
    }

    // A child with a solid image at an anchored rectangle (centre anchors, canvas units).
    static GameObject& AddPanel(GameObject& parent, std::string name, Vector2 position,
                                Vector2 size, Color color = Color::White()) {
        GameObject& object = parent.CreateChild(std::move(name));
        object.transform().SetAnchoredRect({0.5f, 0.5f}, position, size);
        object.AddComponent<Image>().SetColor(color);
        return object;
    }
    // A child covering its parent with a solid image.
    static GameObject& AddFullPanel(GameObject& parent, std::string name,
                                    Color color = Color::Clear()) {
        GameObject& object = parent.CreateChild(std::move(name));
        object.transform().SetFill();
        object.AddComponent<Image>().SetColor(color);
        return object;
    }

    // A pointer at canvas coordinates (centre origin, y up) in screen pixels for a
    // 1920x1080 screen.
    static Vector2 Screen(Vector2 canvasPoint) { return canvasPoint + Vector2{960, 540}; }

private:
    Player m_player;
    Scene* m_scene = nullptr;
    std::unique_ptr<EventSystem> m_events;
};

}  // namespace engine::ui::testing
