#pragma once

#include <functional>

#include "game/External/SingletonComponent.h"

namespace engine {
class GameObject;
}

namespace game {

// The busy overlay with its spinning icon, shown while a server request or a load runs.
// Calls are not counted: the last Disp or Hide wins.
class Indicator : public External::SingletonComponent<Indicator> {
public:
    // Builds the overlay under `parent` and answers its root.
    using Template = std::function<engine::GameObject&(engine::GameObject& parent)>;

    void Disp();
    void Hide();
    bool isDisplayed() const;
    // Disp or Hide on the running indicator; nothing while there is none.
    static void Show(bool shown) {
        if (Indicator* indicator = instance()) shown ? indicator->Disp() : indicator->Hide();
    }

    // Configured fields: the overlay in use (borrowed, in this scene), or the template that
    // makes it as a child of this object when none is set.
    Template m_template;
    engine::GameObject* m_target = nullptr;

protected:
    void Initialize() override;
};

}  // namespace game
