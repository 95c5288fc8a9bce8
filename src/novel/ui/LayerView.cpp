/*
 * Keeps one game object per graphic object of the model, matched by name, and updates it each
 * frame. Refresh creates missing entries, remakes those whose layer changed, sets the drawing
 * order, has Update apply pictures, place and opacity, and finally destroys entries whose names
 * are gone. Cross-fades are read from the model; dimming is eased here and kept in the entry.
 */
#include "novel/ui/LayerView.h"

#include <algorithm>
#include <set>

#include "engine/core/GameObject.h"
#include "novel/GraphicManager.h"
#include "novel/ui/PictureCache.h"
#include "novel/ui/PictureGraphic.h"
#include "novel/ui/ViewBuilder.h"

namespace novel::ui {

namespace {

// Turns the model's y, a fraction of the screen's height, into canvas units: 0.1 becomes 108.
constexpr float ReferenceHeight = 1080.0f;

// Raycasts are off so that the pictures do not take clicks meant for other parts of the view.
PictureGraphic& AddPicture(engine::GameObject& parent, std::string name) {
    engine::GameObject& object = view::AddFill(parent, std::move(name));
    auto& picture = object.AddComponent<PictureGraphic>();
    picture.SetRaycastTarget(false);
    return picture;
}

}  // namespace

// Background is created before Characters, so characters draw in front. Both use m_root, which
// must therefore stay declared before them in the class.
LayerView::LayerView(engine::GameObject& parent, PictureCache& pictures)
    : m_root(&view::AddFill(parent, "Layers")),
      m_background(&view::AddFill(*m_root, "Background")),
      m_characters(&view::AddFill(*m_root, "Characters")),
      m_pictures(pictures) {}

engine::GameObject* LayerView::Find(const std::string& name) const {
    auto found = m_entries.find(name);
    return found == m_entries.end() ? nullptr : found->second.object;
}

// Previous is added before Current, so the new picture is drawn over the old one.
LayerView::Entry LayerView::Create(const GraphicObject& model) {
    const bool isBackground = model.layer == GraphicObject::Layer::Background;
    engine::GameObject& parent = isBackground ? *m_background : *m_characters;
    Entry entry;
    entry.object = &parent.CreateChild(model.name);
    entry.previous = &AddPicture(*entry.object, "Previous");
    entry.current = &AddPicture(*entry.object, "Current");
    // Starts at its target, so an object that appears already dimmed does not visibly darken
    // first.
    entry.dim = model.isDimmed ? 1.0f : 0.0f;
    const auto standIn =
        isBackground ? PictureGraphic::StandIn::Backdrop : PictureGraphic::StandIn::Figure;
    entry.previous->SetStandIn(standIn);
    entry.current->SetStandIn(standIn);
    if (isBackground) entry.object->transform().SetFill();
    return entry;
}

void LayerView::Update(Entry& entry, const GraphicObject& model, float deltaSeconds) {
    const PictureCache::Picture* current = m_pictures.Find(model.pattern);
    // Once the fade is complete there is no old picture to look up, and its alpha below becomes 0.
    const PictureCache::Picture* previous =
        model.crossFade < 1.0f ? m_pictures.Find(model.previousPattern) : nullptr;
    entry.current->SetPicture(current);
    entry.previous->SetPicture(previous);

    const bool isBackground = model.layer == GraphicObject::Layer::Background;
    if (!isBackground) {
        // Stand on the floor at the model's place; the picture's own shape sets the width.
        const PictureCache::Picture* shape = current ? current : previous;
        // Used when there is no real picture to measure. Otherwise a 900 by 1200 picture gives
        // 0.75, and so a width of 940 * 0.75 = 705.
        float aspect = CardAspect;
        if (shape && !shape->isPlaceholder() && shape->pixelSize.y > 0) {
            aspect = shape->pixelSize.x / shape->pixelSize.y;
        }
        engine::RectTransform& rect = entry.object->transform();
        // The anchor puts the model's x across the screen, and the bottom-centre pivot keeps the
        // feet in place whatever the width.
        rect.SetAnchors({model.x, 0.0f}, {model.x, 0.0f});
        rect.SetPivot({0.5f, 0.0f});
        rect.SetAnchoredPosition({0.0f, model.y * ReferenceHeight});
        rect.SetSizeDelta({CharacterHeight * aspect, CharacterHeight});
    }

    // A background's old picture stays opaque under the new one, so the screen never shows
    // through mid-fade; a character's old pose fades out as the new one fades in.
    const float crossFade = std::clamp(model.crossFade, 0.0f, 1.0f);
    // With alpha 0.8 and a fade at 0.25, the new picture gets 0.2; the old one gets 0.6 for a
    // character and the full 0.8 for a background.
    const float alpha = model.isHiddenByGame ? 0.0f : std::clamp(model.alpha, 0.0f, 1.0f);
    entry.current->SetAlpha(alpha * crossFade);
    entry.previous->SetAlpha(previous ? (isBackground ? alpha : alpha * (1.0f - crossFade)) : 0);

    // A frame of 1/60 s moves the dimming by about 0.083, so a full change takes some 12 frames.
    // The min and max land exactly on the target, which Refresh's exact comparison depends on.
    const float target = model.isDimmed ? 1.0f : 0.0f;
    const float step = DimSeconds > 0 ? deltaSeconds / DimSeconds : 1.0f;
    entry.dim = entry.dim < target ? std::min(target, entry.dim + step)
                                   : std::max(target, entry.dim - step);
    const engine::Color tint{engine::Lerp(1.0f, DimTint.r, entry.dim),
                             engine::Lerp(1.0f, DimTint.g, entry.dim),
                             engine::Lerp(1.0f, DimTint.b, entry.dim), 1.0f};
    entry.current->SetTint(tint);
    entry.previous->SetTint(tint);
}

// Call once per frame with the time passed. The model's names are the keys, so an object keeps its
// entry, and its dimming progress, for as long as its name stays in the model.
void LayerView::Refresh(const GraphicManager& graphics, float deltaSeconds) {
    std::set<std::string> seen;
    size_t backgroundIndex = 0, characterIndex = 0;
    // Assumed true until an object is found still on its way to its dimming target.
    m_settled = true;
    for (const auto& model : graphics.objects()) {
        seen.insert(model->name);
        auto found = m_entries.find(model->name);
        if (found == m_entries.end()) {
            found = m_entries.emplace(model->name, Create(*model)).first;
        }
        Entry& entry = found->second;
        // An object that moved layers (a name reused) is made again on the right one.
        engine::GameObject* expectedParent =
            model->layer == GraphicObject::Layer::Background ? m_background : m_characters;
        // The remade entry also starts at its dimming target, so a dimming in progress is cut
        // short.
        if (entry.object->parent() != expectedParent) {
            engine::GameObject::Destroy(entry.object);
            entry = Create(*model);
        }
        // Drawing order follows the model's order within each layer.
        size_t& index =
            model->layer == GraphicObject::Layer::Background ? backgroundIndex : characterIndex;
        // Each layer counts its own siblings, since the two kinds sit under different parents.
        entry.object->SetSiblingIndex(index++);
        Update(entry, *model, deltaSeconds);
        if (entry.dim != (model->isDimmed ? 1.0f : 0.0f)) m_settled = false;
    }
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        // Destroyed before the erase, which drops the pointer; erase then returns the next valid
        // iterator.
        engine::GameObject::Destroy(it->second.object);
        it = m_entries.erase(it);
    }
}

}  // namespace novel::ui
