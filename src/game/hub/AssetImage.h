#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
}

namespace game {

// Shows a picture loaded by asset key on an image. Only the key asked for last is shown: a load
// that arrives after a newer request, or after Clear, is dropped. A key asked for before the
// pictures can be loaded waits until they can. Until the first picture has
// arrived the image keeps its colour block.
class AssetImage : public engine::Component {
public:
    void Show(const std::string& key);
    void Clear();
    const std::string& wantedKey() const { return m_wanted; }
    // The key of the picture on the image now; empty when none.
    const std::string& shownKey() const { return m_shown; }

    // Borrowed; the image on this object when unset.
    engine::ui::Image* m_image = nullptr;
    // Keeps the image's alpha when the picture arrives (a layer that fades on its own).
    bool m_keepAlpha = false;

    void Update() override;
    std::string typeName() const override { return "AssetImage"; }

private:
    engine::ui::Image* Target();
    void StartLoad();

    std::string m_wanted;
    std::string m_shown;
    std::uint64_t m_generation = 0;
    // A key waits here until the pictures can be loaded.
    bool m_pending = false;
};

}  // namespace game
