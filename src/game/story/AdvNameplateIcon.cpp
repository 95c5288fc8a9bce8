/*
 * Picks a plate picture and a display name from the speaker's name text, using the Plates table
 * and three hide flags read from the engine's parameters. Start subscribes to page changes and
 * window resets; a page change goes through OnChangeText to Show or Hide, and a reset destroys the
 * icon object. Show and Hide share m_shownPlate, the file now on screen, and m_request, which each
 * call raises. Update switches the icon off while isExistTargetObject is false.
 */
#include "game/story/AdvNameplateIcon.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/External/TextTableUtility.h"
#include "novel/Engine.h"
#include "novel/MessagePage.h"
#include "novel/ui/PictureCache.h"

namespace game {

namespace {

using CharaId = AppDefine::CharaId;

struct Plate {
    const char* speaker;
    const char* file;
    bool AdvNameplateIcon::HideFlags::*hideFlag;  // null: never hidden
    CharaId chara;
};

constexpr Plate Plates[] = {
    {"vezur", "nameplate_diruvo.png", &AdvNameplateIcon::HideFlags::diruvo, CharaId::Diruvo},
    {"zizo", "nameplate_rudizu.png", &AdvNameplateIcon::HideFlags::rudizu, CharaId::Rudizu},
    {"vu", "nameplate_zaz.png", &AdvNameplateIcon::HideFlags::zaz, CharaId::Zaz},
    {"zod", "nameplate_didoda.png", nullptr, CharaId::None},
    {"vuz", "nameplate_heroine.png", nullptr, CharaId::None},
};

constexpr const char* Everyone = "全員";

}  // namespace

// Gives no value for a name without a plate, which makes OnChangeText hide the icon. With diruvo
// hidden, "vezur" gives nameplate_qu.png instead of nameplate_diruvo.png; "全員" gives it when all
// three flags are set and no value when two are.
std::optional<std::string> AdvNameplateIcon::PlateFileFor(const std::string& nameText,
                                                          HideFlags hidden) {
    if (nameText.empty()) return std::nullopt;
    for (const Plate& plate : Plates) {
        if (nameText != plate.speaker) continue;
        if (plate.hideFlag && hidden.*plate.hideFlag) return std::string(HiddenPlate);
        return std::string(plate.file);
    }
    if (nameText == HiddenName) return std::string(HiddenPlate);
    if (nameText == Everyone && hidden.diruvo && hidden.rudizu && hidden.zaz) {
        return std::string(HiddenPlate);
    }
    return std::nullopt;
}

AdvNameplateIcon::HideFlags AdvNameplateIcon::ReadHideFlags() const {
    auto flag = [this](const char* name) {
        // A missing engine, a missing parameter or one that is not a bool counts as not hidden.
        if (!engine) return false;
        auto parameter = engine->GetParameter(name);
        return parameter && parameter->value.isBool() && parameter->value.asBool();
    };
    return {flag("flag_hide_name_diruvo"), flag("flag_hide_name_rudizu"),
            flag("flag_hide_name_zaz")};
}

std::string AdvNameplateIcon::DisplayName(const novel::Speaker& speaker) const {
    const HideFlags hidden = ReadHideFlags();
    for (const Plate& plate : Plates) {
        // Rows with CharaId::None have a null hideFlag, so skipping them keeps the member access
        // below valid. A row that names a character must therefore carry a flag.
        if (speaker.nameText != plate.speaker || plate.chara == CharaId::None) continue;
        if (hidden.*plate.hideFlag) return HiddenName;
        return External::TextTableUtility::GetCharacterName(plate.chara).value_or(speaker.nameText);
    }
    if (speaker.nameText == Everyone && hidden.diruvo && hidden.rudizu && hidden.zaz) {
        return HiddenName;
    }
    // The heroine speaks as "vuz"; her plate shows the name the player gave her.
    if (speaker.nameText == "vuz" && engine) {
        auto name = engine->GetParameter("heroine_name");
        if (name && name->value.isString() && !name->value.asString().empty()) {
            return name->value.asString();
        }
    }
    return speaker.nameText;
}

void AdvNameplateIcon::Start() {
    if (!engine) return;
    m_textChanged = engine->page().onChangeText().Subscribe(
        [this](const novel::MessagePage& page) { OnChangeText(page); });
    m_reset = engine->onResetMessageWindow().Subscribe([this] { OnReset(); });
    // The page may already have a speaker before the subscription, so its plate is set once
    // directly.
    OnChangeText(engine->page());
}

void AdvNameplateIcon::OnChangeText(const novel::MessagePage& page) {
    isExistTargetObject = false;
    const auto& speaker = page.speaker();
    std::optional<std::string> file;
    if (speaker && !speaker->nameText.empty()) {
        isExistTargetObject = true;
        file = PlateFileFor(speaker->nameText, ReadHideFlags());
        if (!file) isExistTargetObject = false;
    }
    if (file) {
        Show(*file);
    } else {
        Hide();
    }
}

void AdvNameplateIcon::Show(const std::string& file) {
    // Only the newest request shows: a plate that arrives after a later page asked for another
    // one is dropped, so the previous speaker's plate never comes back.
    const std::uint64_t request = ++m_request;
    // The icon must also be active, as Update can switch it off without clearing m_shownPlate.
    if (file == m_shownPlate && iconRoot && iconRoot->activeSelf()) return;
    const std::string path = std::string(PlateFolder) + file;
    const novel::ui::PictureCache::Picture* picture = pictures ? pictures->Find(path) : nullptr;
    if (request != m_request) return;
    // Without a picture the icon is hidden and the name text enabled again, so the previous
    // speaker's plate does not stay beside the new speaker's words.
    if (!picture || !picture->texture) {
        Hide();
        return;
    }
    if (std::find(assetFileList.begin(), assetFileList.end(), path) == assetFileList.end()) {
        assetFileList.push_back(path);
    }
    engine::GameObject& icon = Icon();
    auto* image = icon.GetComponent<engine::ui::RawImage>();
    image->SetTexture(picture->texture);
    image->SetUvRect({0, 0, 1, 1});
    if (!icon.activeSelf()) icon.SetActive(true);
    if (m_nameText) m_nameText->SetEnabled(file == HeroinePlate);
    m_shownPlate = file;
}

void AdvNameplateIcon::Hide() {
    ++m_request;
    if (m_nameText) m_nameText->SetEnabled(true);
    m_shownPlate.clear();
    if (iconRoot && iconRoot->activeSelf()) iconRoot->SetActive(false);
}

engine::GameObject& AdvNameplateIcon::Icon() {
    // An existing object is reused only if it has a RawImage, which Show relies on when it uses
    // the component without a null check; any other object is replaced by a new child.
    if (iconRoot && iconRoot->GetComponent<engine::ui::RawImage>()) return *iconRoot;
    if (iconRoot) engine::GameObject::Destroy(iconRoot);
    iconRoot = &gameObject().CreateChild("Icon");
    iconRoot->transform().SetFill();
    iconRoot->SetAsFirstSibling();
    iconRoot->AddComponent<engine::ui::RawImage>();
    return *iconRoot;
}

void AdvNameplateIcon::Update() {
    if (!isExistTargetObject && iconRoot && iconRoot->activeSelf()) iconRoot->SetActive(false);
}

void AdvNameplateIcon::OnReset() {
    if (iconRoot) engine::GameObject::Destroy(iconRoot);
    // With the pointer and the file name cleared, the next Show passes its early return and Icon
    // builds a new object, even for the same plate.
    iconRoot = nullptr;
    m_shownPlate.clear();
}

}  // namespace game
