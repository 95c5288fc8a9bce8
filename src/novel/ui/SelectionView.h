#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace novel {
class SelectionManager;
}

namespace novel::ui {

class PictureCache;

// The choices on offer while the scenario waits for a pick. Text choices are wide rounded
// buttons stacked in the middle of the screen above the message window; picture choices
// ("sprite selections") are pictures placed where the scenario puts them, each with a caption
// under it. A light shade behind them keeps taps from reaching the screen.
//
//   Selections/Shade, Selections/Choice0 … (text), Selections/Sprite0 … (pictures)
class SelectionView {
public:
    using OnSelect = std::function<void(size_t index)>;

    static constexpr float ChoiceWidth = 1400.0f;  // room for a line of about 36 characters
    static constexpr float ChoiceHeight = 92.0f;
    static constexpr float ChoiceSpacing = 26.0f;
    // The band the stack is centred in (canvas units from the screen's middle): above the
    // message window, below the menu. A long list is squeezed to fit it.
    static constexpr float StackBottomY = -190.0f;
    static constexpr float StackTopY = 400.0f;
    static constexpr float SpriteSize = 300.0f;

    // The cache is borrowed and must outlive the view.
    SelectionView(engine::GameObject& parent, PictureCache& pictures, OnSelect onSelect);

    void Refresh(const SelectionManager& selections);

    engine::GameObject& root() const { return *m_root; }
    bool isShown() const;

private:
    void Build(const SelectionManager& selections);
    void Clear();

    engine::GameObject* m_root;
    PictureCache& m_pictures;
    OnSelect m_onSelect;
    std::vector<engine::GameObject*> m_items;
    // What is shown now, to rebuild only when the offer changes.
    std::vector<std::string> m_shownKeys;
};

}  // namespace novel::ui
