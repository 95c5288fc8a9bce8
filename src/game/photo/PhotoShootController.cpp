/*
 * Brings the photo scene up and down around PhotoShoot: camera permission first, then the turn to
 * portrait, then setup with a first character picture and the fade in. CoStart polls for the
 * player's answer, and OnApplicationPause checks the permission again whenever the app returns.
 * Character pictures load asynchronously under a rising request number, so only the latest pick
 * reaches the screen. Leaving goes through GoBackToMyPage, and OnDestroy restores landscape.
 */
#include "game/photo/PhotoShootController.h"

#include "base/Log.h"
#include "game/bundles/ResourceLoader.h"
#include "game/photo/PhotoDialogs.h"
#include "game/photo/PhotoShoot.h"
#include "game/save/UserDataManager.h"
#include "game/system/RuntimePermissionHelper.h"
#include "game/system/ScreenManager.h"
#include "game/system/SystemController.h"
#include "game/tables/CharacterImageManager.h"

namespace game {
namespace {

constexpr const char* Camera = RuntimePermissionHelper::PermissionCamera;

void TurnPortrait() {
    if (ScreenManager* screen = ScreenManager::instance()) screen->SetScreenOrientationPortrait();
}

void TurnLandscape() {
    if (ScreenManager::exists()) ScreenManager::instance()->SetScreenOrientationLandscape();
}

}  // namespace

// The system scene first: the permission question and its dialogs live there.
void PhotoShootController::Start() {
    CheckSystemScene(SceneId::PhotoShoot, [this] { StartRoutine(CoStart()); });
}

engine::Routine PhotoShootController::CoStart() {
    if (!RuntimePermissionHelper::HasPermission(Camera)) {
        // This path ends the coroutine before Setup, so PhotoShoot is never initialized by it, and
        // the dialog's callback leads back to my page.
        if (RuntimePermissionHelper::ShouldShowRequestPermissionRationale(Camera)) {
            OnShouldShowRequestPermissionRationale();
            co_return;
        }
        RuntimePermissionHelper::RequestPermission({Camera});
        while (!RuntimePermissionHelper::HasPermission(Camera)) {
            co_await engine::Seconds(PermissionPollInterval);
            // The player said no: the system now wants the reason told.
            if (!RuntimePermissionHelper::HasPermission(Camera) &&
                RuntimePermissionHelper::ShouldShowRequestPermissionRationale(Camera)) {
                OnShouldShowRequestPermissionRationale();
                co_return;
            }
        }
    }
    // The turn and the wait must come before Setup: PhotoShoot::Initialize measures the photo area
    // once, and a size taken in landscape would stay.
    TurnPortrait();
    co_await engine::Seconds(OrientationWait);
    Setup();
}

void PhotoShootController::Setup() {
    if (m_photoShoot) m_photoShoot->Initialize();
    // The partner of the player's route comes along, in the form the my page shows; before a
    // route is chosen, Diruvo.
    AppDefine::CharaId chara = AppDefine::CharaId::Diruvo;
    AppDefine::CharaState state = AppDefine::CharaState::Beast;
    if (UserDataManager::exists()) {
        UserDataManager& store = *UserDataManager::instance();
        const AppDefine::CharaId route = store.storyData().charaId;
        // Only ids from Diruvo to Zaz are accepted, which relies on their order in the enum; any
        // other value keeps the default.
        if (route >= AppDefine::CharaId::Diruvo && route <= AppDefine::CharaId::Zaz) chara = route;
        // Every state other than Human is shown as Beast.
        if (store.configData().charaState == AppDefine::CharaState::Human) {
            state = AppDefine::CharaState::Human;
        }
    }
    LoadCharacterImage(chara, state, 1);
    // The fade in does not wait for the picture requested above, so the character may appear a
    // little later.
    RequestSceneChangeFadeIn();
}

void PhotoShootController::OnApplicationPause(bool paused) {
    // Only the return to the app matters, since the permission may have changed in the meantime.
    // Once leaving has begun, neither orientation nor dialogs are touched.
    if (paused || m_leaving) return;
    if (RuntimePermissionHelper::HasPermission(Camera)) {
        TurnPortrait();
    } else {
        // Turned before the dialog opens, because the dialog's variant is chosen by the current
        // orientation.
        TurnLandscape();
        OnShouldShowRequestPermissionRationale();
    }
}

void PhotoShootController::OnDestroy() { TurnLandscape(); }

void PhotoShootController::OnShouldShowRequestPermissionRationale() {
    auto leave = [this] {
        if (m_photoShoot) m_photoShoot->HideUI();
        GoBackToMyPage();
    };
    // Without a ScreenManager the landscape dialog is used.
    const bool portrait =
        ScreenManager::exists() && ScreenManager::instance()->isScreenOrientationPortrait();
    if (portrait) {
        PhotoDialogs::OpenOk("Common-PhotoShootCameraPermissionTitle",
                             "Common-PhotoShootCameraPermissionMessage", leave);
    } else {
        PhotoDialogs::OpenLandscapeOk("Common-PhotoShootCameraPermissionTitle",
                                      "Common-PhotoShootCameraPermissionMessage", leave);
    }
}

void PhotoShootController::OnClickBack() {
    PhotoDialogs::AskOkCancel("Common-PhotoShootBackConfirmTitle",
                              "Common-PhotoShootBackConfirmMessage", [this] { GoBackToMyPage(); });
}

void PhotoShootController::OnClickReshoot(std::function<void()> ok) {
    PhotoDialogs::AskOkCancel("Common-PhotoShootReshootConfirmTitle",
                              "Common-PhotoShootReshootConfirmMessage", std::move(ok));
}

void PhotoShootController::GoBackToMyPage() {
    // A second request while leaving is ignored, so the scene is not unloaded twice. The flag is
    // set only once a SystemController is found, so an attempt without one can be repeated.
    if (m_leaving) return;
    SystemController* system = SystemController::instance();
    if (!system) return;
    m_leaving = true;
    system->GotoOutGame(system->CoUnloadCurrentScene());
}

void PhotoShootController::LoadCharacterImage(int imageId) {
    const CharacterImageManager* images = CharacterImageManager::instance();
    // Without an image table this passes null, which the other overload logs as an error.
    LoadCharacterImage(images ? images->Get(imageId) : nullptr);
}

void PhotoShootController::LoadCharacterImage(const CharacterImage::Data* data) {
    if (!data) {
        base::Log::Error("LoadCharacterImage : data is null!");
        return;
    }
    LoadCharacterKey(data->path);
}

void PhotoShootController::LoadCharacterImage(AppDefine::CharaId charaId,
                                              AppDefine::CharaState state, int imageNo) {
    const CharacterImageManager* images = CharacterImageManager::instance();
    if (!images) return;
    const int id = CharacterImageManager::GetPhotoShootCharacterImageId(charaId, state, imageNo);
    // An id without an asset key becomes an empty key, which clears the picture instead of keeping
    // the old one.
    LoadCharacterKey(images->GetCharacterImageAssetKey(id).value_or(std::string()));
}

void PhotoShootController::LoadCharacterKey(const std::string& key) {
    // Every pick gets its own number; an arrival for an older number is stale.
    const std::uint64_t request = ++m_request;
    m_wantedKey = key;
    // The request number has already moved on, so clearing the picture also makes a load still
    // under way stale.
    if (key.empty()) {
        UnloadCharacterImage();
        return;
    }
    auto arrived = [this, request, key](engine::ui::Sprite sprite) {
        if (request != m_request) return;
        // A sprite without a texture is dropped and the picture on screen stays, as it does when
        // the load fails.
        if (!sprite.texture) return;
        // The old picture is let go only now; the new one holds its own reference, so picking
        // the same picture again never frees the one on screen.
        UnloadCharacterImage();
        // Set after the unload, which clears this key.
        m_shownKey = key;
        if (m_photoShoot) m_photoShoot->SetCharaSprite(std::move(sprite));
    };
    auto failed = [key] { base::Log::Warning("LoadCharacterImage : can't load " + key); };
    StartRoutine(ResourceLoader::LoadAssetAsync<engine::ui::Sprite>(key, arrived, failed, true));
}

// Leaves the request number alone, so a load still under way can put its picture up afterwards.
void PhotoShootController::UnloadCharacterImage() {
    m_shownKey.clear();
    if (m_photoShoot) m_photoShoot->SetCharaSprite({});
}

}  // namespace game
