#pragma once

#include <memory>
#include <string>

#include "game/system/BaseController.h"
#include "game/ui/DialogLayout.h"

namespace engine {
class GameObject;
}

namespace game {

class DialogBase;

// A development screen that opens every dialog kind with the texts the game gives it, so a
// driver script (tests/screens/dialogs.txt) can look at each. The common kinds come from the
// system scene's managers; the scene-local kinds are made under this scene's dialog canvas.
class DialogGalleryController : public BaseController {
public:
    static constexpr const char* SceneName = "DialogGallery";

    // What each button of the gallery opens, by its object name.
    void Show(const std::string& kind);

    // The canvas the scene-local kinds go under; borrowed from this scene.
    engine::GameObject* m_dialogCanvas = nullptr;

    void Start() override;
    std::string typeName() const override { return "DialogGalleryController"; }

private:
    DialogBase* Local(const std::string& kind);

    std::shared_ptr<const DialogLayout> m_layout;
};

}  // namespace game
