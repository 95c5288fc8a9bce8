#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "novel/Signal.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine
namespace novel {
class Engine;
class MessagePage;
struct Speaker;
namespace ui {
class PictureCache;
}
}  // namespace novel

namespace game {

// The picture beside the message window that says who speaks, chosen from the speaker's name
// text: "vezur", "zizo" and "vu" (Diruvo, Rudizu, Zaz; "？？？" while their hide flag is set),
// "zod", "vuz" (the heroine), "？？？", and "全員" (the "？？？" plate only while all three are
// hidden). Any other name, or narration, shows no plate. Plates are read through the scenario's
// asset files and kept for the scene.
class AdvNameplateIcon : public engine::Component {
public:
    static constexpr const char* PlateFolder = "Tobirune/Texture/Character/NamePlate/";
    static constexpr const char* HiddenPlate = "nameplate_qu.png";
    static constexpr const char* HiddenName = "？？？";
    static constexpr const char* HeroinePlate = "nameplate_heroine.png";

    // Borrowed from the same scene.
    novel::Engine* engine = nullptr;
    novel::ui::PictureCache* pictures = nullptr;
    bool isExistTargetObject = false;
    engine::GameObject* iconRoot = nullptr;
    // Plate files shown so far.
    std::vector<std::string> assetFileList;
    // The message window's own name text, drawn over the plate; hidden over a plate that has
    // the name on it (every plate but the heroine's, whose name the player chose).
    engine::ui::Text* m_nameText = nullptr;

    // The plate file for a speaker's name text, given which of the three names are hidden.
    struct HideFlags {
        bool diruvo = false;
        bool rudizu = false;
        bool zaz = false;
    };
    static std::optional<std::string> PlateFileFor(const std::string& nameText, HideFlags hidden);
    HideFlags ReadHideFlags() const;
    // The name text shown on the message window's own plate: the characters' names, or
    // "？？？" while hidden; other names as written.
    std::string DisplayName(const novel::Speaker& speaker) const;

    // The plate of the page's speaker, or none.
    void OnChangeText(const novel::MessagePage& page);
    void OnReset();
    // The plate shown now (empty: none).
    const std::string& shownPlate() const { return m_shownPlate; }

    void Start() override;
    void Update() override;
    std::string typeName() const override { return "AdvNameplateIcon"; }

private:
    void Show(const std::string& file);
    void Hide();
    engine::GameObject& Icon();

    novel::Subscription m_textChanged;
    novel::Subscription m_reset;
    std::string m_shownPlate;
    std::uint64_t m_request = 0;
};

}  // namespace game
