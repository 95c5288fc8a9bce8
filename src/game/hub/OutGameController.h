#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"
#include "game/define/AppDefine.h"
#include "game/system/BaseController.h"
#include "game/hub/CharacterPictureCache.h"
#include "game/hub/HubTimeZone.h"
#include "rx/Observable.h"
#include "wire/DbElement.h"

namespace engine::ui {
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

class AudioSettingManager;
class CharacterImageController;
class CharacterTextController;
class FavorabilityRatingController;
class HeroineNameController;
class IntervalTimeController;
class IntervalTimeView;
class NotificationController;
class OutGameUITransitionController;
class PartController;
class ProgressController;
class TransferController;
class TutorialController;
class UserNameController;

// The hub's scene controller. Fills the hub from the save data when the scene starts, runs the
// first-visit tutorial with its gift of starting items and the after-story tutorials, and owns
// the hub's actions: the next chapter behind its two wait gates (else the way to the item or
// shop page), the after-story, the story reset, the form switch, the photo mode and the scene
// changes away from the hub. Shows the speech line of the time of day and the wait left.
class OutGameController : public BaseController {
public:
    static constexpr int LEAVING_SPEACH_ID = 4;
    // Picture number of the my page's character picture.
    static constexpr int MyPageImageNo = 1;
    // The longest wait for the server to run out that a dialog may report: a stored date ahead
    // of the server's clock must never lengthen the wait past one interval.
    static constexpr int MaxIntervalTime = AppDefine::DefaultIntervalTime;

    // Actions.
    void OnClickStoryStart();
    void OnCallAfterStoryStart(AppDefine::CharaId charaId);
    void SetStoryNum();
    void SetFavorabilityRating();
    void OpenConfilmDialogOfResetStory();
    void OnClickStartCamera();
    void OnClickCharacterChange();
    void OnClickPurchaseTime();
    void UpdateCharacterSpeech(bool leavingSpeach);
    void OpenDialogOfIntervalTime();
    void OpenConfilmDialogOfGoToItemPage();
    void OpenConfilmDialogOfGoToShopPage();
    void PlayBgm();
    void StopBgm();

    // The character picture.
    void LoadCharacterImage(AppDefine::CharaId charaId, AppDefine::CharaState state, int imageNo);
    void ChangeCharacterImage(AppDefine::CharaId charaId, AppDefine::CharaState state,
                              int imageNo);
    void ChangeCharacterImage(const std::string& key);
    void UnloadCharacterImage();
    CharacterPictureCache& pictures() { return *m_pictures; }

    int SpeachId() const { return m_speachId; }
    // The speech id of an hour: 1, 2 or 3 by the time zone.
    int SpeechIdAt(int hour) const { return m_timeZone.ZoneAt(hour) + 1; }
    // Set-up has run (the system scene is there and the hub is filled).
    bool isReady() const { return m_ready; }
    // A chapter start, reset or scene change is under way.
    bool isBusy() const;

    // Configured fields (borrowed, in this scene).
    ProgressController* m_progressController = nullptr;
    FavorabilityRatingController* m_favorabilityRatingController = nullptr;
    PartController* m_partController = nullptr;
    CharacterImageController* m_charaImageController = nullptr;
    CharacterTextController* m_charaTextController = nullptr;
    IntervalTimeController* m_intervalTimeController = nullptr;
    IntervalTimeView* m_intervalTimeView = nullptr;
    OutGameUITransitionController* m_uiTransitionController = nullptr;
    TutorialController* m_turorialController = nullptr;
    // The transfer pair the option page shows; set from the Transfer record.
    TransferController* m_transferController = nullptr;
    engine::ui::Toggle* m_itemToggle = nullptr;
    engine::ui::Toggle* m_shopToggle = nullptr;
    // What the option page shows, set from the Name and Config records.
    UserNameController* m_userNameController = nullptr;
    HeroineNameController* m_heroineNameController = nullptr;
    NotificationController* m_notificationController = nullptr;
    AudioSettingManager* m_audioSettingManager = nullptr;
    HubTimeZone m_timeZone;
    std::string m_bgm = "Hub";  // key of the music channel's clip
    float m_bgmFadeTime = 0.5f;

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
    std::string typeName() const override { return "OutGameController"; }

private:
    void OnSystemReady();
    void SetUp();
    // Joins the server first when the hub was started on its own, then sets up.
    engine::Routine CoJoinAndSetUp();
    // Makes the bundles readable when they are not yet, then loads the character's picture.
    engine::Routine CoLoadPictures();
    void SetParameters();
    bool CheckMyPageTutorial();
    void CheckAfterStoryTutorial();
    void GiveInitialItems();
    void OnInitialItemsGiven(const std::vector<wire::DbElement>& elements);
    void OnDisplayPicture(const std::string& key, const engine::ui::Sprite& sprite);
    std::string PictureKey(AppDefine::CharaId charaId, AppDefine::CharaState state,
                           int imageNo) const;

    // The story button's routine: the two wait gates, then the chapter.
    engine::Routine CoStoryStart();
    // Records the chapter's start, fades the music and goes to the story scene, from the saved
    // next label when there is one. The story button and the story reset both start here.
    engine::Routine CoBeginChapter();
    // Fades out, releases the pictures, loads `id` and unloads the hub.
    engine::Routine CoChangeScene(SceneId id);
    void StartSceneChange(SceneId id);

    std::unique_ptr<CharacterPictureCache> m_pictures;
    int m_speachId = 1;
    bool m_ready = false;
    // The hub loaded the system scene itself: no boot ran before it.
    bool m_startedAlone = false;
    std::uint64_t m_action = 0;
    rx::SubscriptionBag m_subscriptions;
};

}  // namespace game
