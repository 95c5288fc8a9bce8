#pragma once

#include <cstdint>
#include <functional>

#include "engine/ui/Sprite.h"
#include "game/define/AppDefine.h"
#include "game/system/BaseController.h"
#include "game/tables/CharacterImage.h"

namespace game {

class PhotoShoot;

// The photo scene's controller: asks for the camera, turns the screen to portrait, sets the
// photo mode up, loads the character pictures the player picks and leaves for the my page.
class PhotoShootController : public BaseController {
public:
    // Seconds: the wait after turning the screen, and between looks at a pending permission.
    static constexpr float OrientationWait = 1.0f;
    static constexpr float PermissionPollInterval = 0.5f;

    // Configured field (borrowed).
    PhotoShoot* m_photoShoot = nullptr;

    void OnClickBack();
    // The reshoot question; OK runs `ok`.
    void OnClickReshoot(std::function<void()> ok);
    // Loads a character picture and puts it in place when it arrives. Only the newest pick is
    // shown: a load that arrives after a later pick is dropped.
    void LoadCharacterImage(int imageId);
    void LoadCharacterImage(const CharacterImage::Data* data);
    void LoadCharacterImage(AppDefine::CharaId charaId, AppDefine::CharaState state, int imageNo);
    void UnloadCharacterImage();
    // The permission dialog; its OK leaves for the my page.
    void OnShouldShowRequestPermissionRationale();

    // The picture key asked for last, and the one on screen.
    const std::string& wantedCharacterKey() const { return m_wantedKey; }
    const std::string& shownCharacterKey() const { return m_shownKey; }

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
    std::string typeName() const override { return "PhotoShootController"; }

private:
    engine::Routine CoStart();
    void LoadCharacterKey(const std::string& key);
    void Setup();
    void GoBackToMyPage();

    std::uint64_t m_request = 0;
    std::string m_wantedKey;
    std::string m_shownKey;
    bool m_leaving = false;
};

}  // namespace game
