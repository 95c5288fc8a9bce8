/*
 * Shows the choices the scenario offers and passes a pick back as its index in the offered list.
 * Refresh reads the manager's state and is the only entry for updates: it hides the view when
 * nothing is on offer, and otherwise compares a key per choice with m_shownKeys. When the keys
 * differ, Clear destroys the old objects and Build makes new ones, collecting them in m_items. A
 * click goes straight to m_onSelect and changes nothing in the view itself.
 */
#include "novel/ui/SelectionView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "novel/Selection.h"
#include "novel/ui/PictureCache.h"
#include "novel/ui/PictureGraphic.h"
#include "novel/ui/ViewBuilder.h"

namespace novel::ui {

namespace {

constexpr float ScreenWidth = 1920.0f;
constexpr float ScreenHeight = 1080.0f;

// The separator keeps neighbouring fields apart: text "ab" with sprite "c" must not give the same
// key as "a" with "bc".
std::string KeyOf(const Selection& selection) {
    return std::to_string(static_cast<int>(selection.kind)) + "\x1f" + selection.text + "\x1f" +
           selection.spriteName + "\x1f" + selection.label;
}

}  // namespace

SelectionView::SelectionView(engine::GameObject& parent, PictureCache& pictures, OnSelect onSelect)
    : m_root(&view::AddFill(parent, "Selections")),
      m_pictures(pictures),
      m_onSelect(std::move(onSelect)) {
    // The shade is not put in m_items, so Clear leaves it in place for the next offer.
    view::AddPanel(view::AddFill(*m_root, "Shade"), view::Palette::Shade, 0, true);
    m_root->SetActive(false);
}

bool SelectionView::isShown() const { return m_root->activeSelf(); }

void SelectionView::Clear() {
    for (engine::GameObject* item : m_items) engine::GameObject::Destroy(item);
    m_items.clear();
    m_shownKeys.clear();
}

void SelectionView::Refresh(const SelectionManager& selections) {
    const bool offered =
        selections.isWaiting() && !selections.selected() && !selections.selections().empty();
    if (!offered) {
        if (m_root->activeSelf()) {
            Clear();
            m_root->SetActive(false);
        }
        return;
    }
    std::vector<std::string> keys;
    for (const Selection& selection : selections.selections()) keys.push_back(KeyOf(selection));
    // Clear must come before the keys are stored, because it empties m_shownKeys as well; Build
    // only appends to m_items.
    if (keys != m_shownKeys || !m_root->activeSelf()) {
        Clear();
        Build(selections);
        m_shownKeys = std::move(keys);
        m_root->SetActive(true);
    }
}

void SelectionView::Build(const SelectionManager& selections) {
    const auto& all = selections.selections();
    size_t textCount = 0;
    for (const Selection& selection : all) textCount += selection.kind == Selection::Kind::Text;

    const float gaps = static_cast<float>(textCount > 0 ? textCount - 1 : 0);
    const float fullHeight = static_cast<float>(textCount) * ChoiceHeight + gaps * ChoiceSpacing;
    // Six text choices need 6 * 92 + 5 * 26 = 682 units, but the band holds 590, so heights and
    // gaps shrink by about 0.865. Five need 564 and keep full size. The inner max avoids dividing
    // by zero when there are only sprites.
    const float squeeze = std::min(1.0f, (StackTopY - StackBottomY) / std::max(1.0f, fullHeight));
    const float choiceHeight = ChoiceHeight * squeeze;
    const float spacing = ChoiceSpacing * squeeze;
    const float stackHeight = fullHeight * squeeze;
    // Centre of the topmost choice. Two choices are 210 high around the band's middle at 105, so
    // they sit at 164 and 46.
    float nextY = (StackTopY + StackBottomY) / 2 + stackHeight / 2 - choiceHeight / 2;
    size_t textIndex = 0, spriteIndex = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        const Selection& selection = all[i];
        engine::GameObject* item = nullptr;
        if (selection.kind == Selection::Kind::Sprite) {
            // Placed by the scenario: x from the left edge, y from the bottom, as fractions.
            const engine::Vector2 centre{(selection.x - 0.5f) * ScreenWidth,
                                         (selection.y - 0.5f) * ScreenHeight};
            item = &view::AddAt(*m_root, "Sprite" + std::to_string(spriteIndex++), {0.5f, 0.5f},
                                {0.5f, 0.5f}, centre, {SpriteSize, SpriteSize});
            auto& picture = item->AddComponent<PictureGraphic>();
            picture.SetPicture(m_pictures.Find(selection.spriteName));
            picture.SetCardRadius(SpriteSize / 2);
            auto& button = item->AddComponent<engine::ui::Button>();
            button.SetTargetGraphic(&picture);
            // i counts both kinds together, unlike the numbers in the object names: for text,
            // sprite, text the second text is "Choice1" but reports 2.
            button.onClick.Add([this, i] { m_onSelect(i); });
            const std::string caption = selection.text.empty() ? selection.label : selection.text;
            // The caption sits on the picture's lower edge, so the pair stays compact.
            engine::GameObject& label = view::AddAt(*item, "Caption", {0.5f, 0.0f}, {0.5f, 0.5f},
                                                    {0, 0}, {SpriteSize * 0.9f, 56});
            view::AddPanel(label, view::Palette::Panel, 28);
            view::AddLabel(view::AddFill(label, "Text"), caption, 30, view::Palette::Ink);
        } else {
            item = &view::AddAt(*m_root, "Choice" + std::to_string(textIndex++), {0.5f, 0.5f},
                                {0.5f, 0.5f}, {0, nextY}, {ChoiceWidth, choiceHeight});
            nextY -= choiceHeight + spacing;
            // The font shrinks with the stack but stops at 27, so long lists stay readable.
            auto& button = view::AddTextButton(*item, selection.text, 36 * std::max(squeeze, 0.75f),
                                               view::Palette::Choice, view::Palette::DarkInk,
                                               choiceHeight / 2);
            button.onClick.Add([this, i] { m_onSelect(i); });
        }
        m_items.push_back(item);
    }
}

}  // namespace novel::ui
