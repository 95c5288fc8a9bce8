/*
 * Prepares the hub scene from the save data, then answers taps, frames and pauses. Start builds
 * the picture cache and asks for the system scene, whose callback leads to SetUp, either directly
 * or after a server join. SetUp fills the controllers, opens at most one tutorial and only then
 * raises m_ready, which Update and OnApplicationPause wait for. Pictures take their own path: a
 * request hands a key to the cache, and OnDisplayPicture receives the sprite. The records in
 * UserDataManager are the shared state, edited in place and written out one record type at a time.
 */
#include "game/hub/OutGameController.h"
#include "game/audio/AudioUtility.h"
#include "game/audio/AudioController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "base/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/External/TextTableUtility.h"
#include "game/system/Indicator.h"
#include "game/system/SceneController.h"
#include "game/hub/CharacterImageController.h"
#include "game/hub/CharacterTextController.h"
#include "game/hub/FavorabilityRatingController.h"
#include "game/hub/HubContent.h"
#include "game/hub/HubJoin.h"
#include "game/hub/OutGameUITransitionController.h"
#include "game/hub/PartController.h"
#include "game/hub/ProgressController.h"
#include "game/inventory/ElementManager.h"
#include "game/net/WebAPIManager.h"
#include "game/save/UserDataManager.h"
#include "game/boot/PlayerNameController.h"
#include "game/story/IntervalTimeController.h"
#include "game/story/IntervalTimeView.h"
#include "game/story/NotificationController.h"
#include "game/story/TimerManager.h"
#include "game/tables/CharacterImageManager.h"
#include "game/tables/InitialItemTableManager.h"
#include "game/tables/ItemDataManager.h"
#include "game/ui/AudioSettingManager.h"
#include "game/ui/TransferController.h"
#include "game/ui/TutorialController.h"

namespace game {
namespace {

using CharaId = AppDefine::CharaId;
using CharaState = AppDefine::CharaState;

// A range test, so it relies on the character ids lying together between Diruvo and Zaz. None
// falls outside it and has to be tested separately where it is a legal value.
bool IsCharacter(CharaId id) { return id >= CharaId::Diruvo && id <= CharaId::Zaz; }

// Falls back to the id's number when the text table has no name, so a log line can still tell
// which character was meant.
std::string CharaLabel(CharaId id) {
    return External::TextTableUtility::GetCharacterName(id).value_or(
        std::to_string(static_cast<int>(id)));
}

}  // namespace

void OutGameController::Start() {
    // Built before the system scene is requested, because LoadCharacterImage and
    // ChangeCharacterImage do nothing without a cache.
    m_pictures = std::make_unique<CharacterPictureCache>(
        *this, [this](const std::string& key, const engine::ui::Sprite& sprite) {
            OnDisplayPicture(key, sprite);
        });
    PlayBgm();
    // Read before CheckSystemScene: once the system scene has been brought in, the test could no
    // longer tell who loaded it.
    m_startedAlone = !SceneController::instance().IsExist(SceneId::System);
    CheckSystemScene(SceneId::OutGame, [this] { OnSystemReady(); });
}

// The cache is null if Start never ran, hence the test. The views are left alone here, unlike in
// UnloadCharacterImage.
void OutGameController::OnDestroy() {
    // Pictures still loading arrive nowhere once the hub has gone.
    if (m_pictures) m_pictures->Unload();
}

void OutGameController::OnSystemReady() {
    if (m_startedAlone) {
        StartRoutine(CoJoinAndSetUp());
        return;
    }
    SetUp();
}

engine::Routine OutGameController::CoJoinAndSetUp() {
    // Shared with the join routine, so the outcome lives for as long as either side still needs
    // it.
    auto joined = std::make_shared<HubJoin::Outcome>();
    co_await HubJoin::CoJoin(joined);
    // A failed join is only logged; set-up goes on with the data already held.
    if (!joined->success) base::Log::Warning("OutGame: started without the server's data");
    SetUp();
}

void OutGameController::SetUp() {
    if (m_charaImageController) {
        m_subscriptions += m_charaImageController->OnChangeRequestAsSubject().Subscribe(
            [this](const rx::Unit&) { OnClickCharacterChange(); });
    }
    // Must come before the tutorials and the voice: it replaces an unknown character id with None
    // and chooses the speech id.
    SetParameters();
    // When the my page tutorial opens, the after-story check is skipped altogether, so its
    // after-ending flag stays set rather than being used up unseen.
    if (!CheckMyPageTutorial()) CheckAfterStoryTutorial();
    m_ready = true;
    // The first page's voice, now that the speech id is known.
    if (m_uiTransitionController) m_uiTransitionController->PlayChangeVoice();
    RequestSceneChangeFadeIn();
}

void OutGameController::SetParameters() {
    UserDataManager* store = UserDataManager::instance();
    if (!store) return;
    auto& story = store->storyData();
    auto& config = store->configData();
    // An id outside the known range becomes None before any controller sees it, so the code below
    // handles just a real character or None.
    if (!IsCharacter(story.charaId) && story.charaId != CharaId::None) {
        base::Log::Warning("OutGame: character " + std::to_string(static_cast<int>(story.charaId)) +
                             " is none of the three; shown as none");
        story.charaId = CharaId::None;
    }
    // No character means no form either. The form is saved as None, from which the first tap in
    // OnClickCharacterChange goes to Beast.
    if (story.charaId == CharaId::None) {
        config.charaState = CharaState::None;
        store->Save(SaveDataType::Config);
    }
    if (m_progressController) m_progressController->SetProgress(story.progress);
    if (m_favorabilityRatingController) {
        m_favorabilityRatingController->SetFavorabilityRating(story.favorability);
    }
    store->UpdateEnding();
    if (m_partController) {
        m_partController->SetPart(story.charaId);
        m_partController->SetStoryNum(story.progress);
    }
    // Runs on its own, so the rest of the hub is filled without waiting for the picture.
    StartRoutine(CoLoadPictures());
    if (m_charaImageController) m_charaImageController->SetButtonState(config.charaState);
    if (m_heroineNameController) {
        m_heroineNameController->SetHeroineName(store->nameData().heroineName);
    }
    if (m_userNameController) m_userNameController->SetUserName(store->nameData().userName);
    if (m_transferController) m_transferController->Set(store->transferData());
    if (m_notificationController) m_notificationController->SetUse(config.notice);
    if (m_audioSettingManager) m_audioSettingManager->Set(config.bgm, config.se, config.voice);
    if (TimerManager* timer = TimerManager::instance()) {
        timer->SetTime();
        if (m_intervalTimeController) {
            m_intervalTimeController->SetTime(static_cast<int>(timer->intervalTime()));
        }
        // The view drew its first value before the text tables were there.
        if (m_intervalTimeView) m_intervalTimeView->SetTimeText(static_cast<int>(timer->intervalTime()));
        timer->SaveTimeData(-1);
    }
    // Sets m_speachId as well as the text, and SetUp plays the voice after it.
    UpdateCharacterSpeech(false);
}

engine::Routine OutGameController::CoLoadPictures() {
    co_await HubContent::CoPrepare();
    // The save data is read after the wait, so a character or form changed meanwhile is the one
    // that gets loaded.
    UserDataManager* store = UserDataManager::instance();
    if (!store) co_return;
    LoadCharacterImage(store->storyData().charaId, store->configData().charaState, MyPageImageNo);
}

// ---- Tutorials and the starting gift ----

bool OutGameController::CheckMyPageTutorial() {
    // True is returned only if the tutorial was really opened; SetUp relies on that to keep the
    // two tutorials from opening together.
    UserDataManager* store = UserDataManager::instance();
    if (!store || !m_turorialController) return false;
    const int flag = static_cast<int>(AppDefine::TutorialFlag::MyPage);
    // Each tutorial has its own bit. With a flag of 4, a stored 6 gives 4 and skips the tutorial,
    // while a stored 3 gives 0 and opens it.
    if ((store->unlockData().tutorial & flag) != 0) return false;
    // The gift is requested on closing, not on opening. The indicator shown here is hidden again
    // in OnInitialItemsGiven.
    m_turorialController->SetOnClose([this] {
        if (Indicator* indicator = Indicator::instance()) indicator->Disp();
        GiveInitialItems();
    });
    m_turorialController->Open(TutorialController::Type::MyPage);
    return true;
}

// Rows with a value of zero or less are left out. A list that ends up empty is still sent, as the
// tutorial's bit is set only on the success path.
void OutGameController::GiveInitialItems() {
    std::vector<wire::DbElement> elements;
    if (const InitialItemTableManager* table = InitialItemTableManager::instance()) {
        for (const auto& row : table->GetList()) {
            if (row.value > 0) elements.push_back({row.elementId, row.value});
        }
    }
    ElementManager* manager = ElementManager::instance();
    if (!manager) return;
    auto onSuccess = [this](const ElementAddListAPI::Response& response) {
        OnInitialItemsGiven(response.elements);
    };
    // The tutorial's bit stays clear on failure, so the next set-up finds the tutorial still to be
    // done.
    auto onFailed = [](int error, const std::string& message) {
        WebAPIManager::OnNetworkFailedCommon(error, message);
    };
    StartRoutine(manager->AddElementList(std::move(elements), std::move(onSuccess),
                                         std::move(onFailed)));
}

void OutGameController::OnInitialItemsGiven(const std::vector<wire::DbElement>& elements) {
    UserDataManager* store = UserDataManager::instance();
    const ItemDataManager* items = ItemDataManager::instance();
    if (!store || !items) return;
    auto& list = store->itemData().list;
    for (const wire::DbElement& element : elements) {
        // The server counts by element id and the save data by item id. An element without a
        // matching item is skipped.
        const auto* item = items->GetItemDataFromElementId(element.elementId);
        if (!item) continue;
        auto entry = std::find_if(list.begin(), list.end(),
                                  [item](const auto& e) { return e.itemId == item->id; });
        // Insertion returns the new entry's position, which replaces the end iterator. The line
        // below then overwrites the number: a player holding 3 whose answer says 5 ends with 5,
        // not 8.
        if (entry == list.end()) entry = list.insert(list.end(), {item->id, 0});
        // The answer carries the element's total, not the amount added.
        entry->num = element.count;
        base::Log::Info("[BuyItem]Success : " + std::to_string(item->id) +
                          " num : " + std::to_string(entry->num));
    }
    // Items are saved before the tutorial's bit is set, so a stop in between cannot leave the gift
    // marked as given without its items.
    store->Save(SaveDataType::Item);
    store->unlockData().tutorial |= static_cast<int>(AppDefine::TutorialFlag::MyPage);
    const bool useApi = WebAPIManager::instance() && WebAPIManager::instance()->isUseAPI();
    if (Indicator* indicator = Indicator::instance()) indicator->Hide();
    // Without the server the bit is written locally at once. With it, the local save waits for the
    // post's callback.
    if (!useApi) {
        store->Save(SaveDataType::Unlock);
        return;
    }
    const SaveDataType unlock[] = {SaveDataType::Unlock};
    // The callback captures nothing and looks the store up again, so it does not depend on the hub
    // still being there.
    store->PostUserData(unlock, [](const base::Json&) {
        if (UserDataManager* saved = UserDataManager::instance()) saved->Save(SaveDataType::Unlock);
    });
}

void OutGameController::CheckAfterStoryTutorial() {
    UserDataManager* store = UserDataManager::instance();
    if (!store || !store->IsAfterEnding()) return;
    // Cleared ahead of the checks below, so each of their early returns uses the flag up too.
    store->SetIsAfterEnding(false);
    const CharaId chara = store->storyData().charaId;
    if (chara == CharaId::None) return;
    if (!IsCharacter(chara)) {
        base::Log::Warning("OutGame: no after-story for character " +
                             std::to_string(static_cast<int>(chara)));
        return;
    }
    const ItemDataManager* items = ItemDataManager::instance();
    const auto* ticket =
        items ? items->GetItemData(ItemDataManager::ItemType::AfterStoryTicket,
                                   static_cast<int>(chara))
              : nullptr;
    // A player who already holds this character's ticket needs no tutorial about it. If the item
    // table or the ticket is absent, the check is passed over and the tutorial may still open.
    if (ticket) {
        for (const auto& entry : store->itemData().list) {
            if (entry.itemId == ticket->id && entry.num > 0) return;
        }
    }
    if (!m_turorialController) return;
    const int endings = store->GetUnlockEndingCount(chara);
    // An empty handler takes the place of one set earlier, so closing this tutorial cannot request
    // the starting items.
    m_turorialController->SetOnClose({});
    // The first ending brings the ticket notice and the second the purchase hint. Other counts,
    // such as 0 or 3, open nothing and are logged.
    if (endings == 1) {
        m_turorialController->Open(TutorialController::Type::AfterStoryTicketNotice);
    } else if (endings == 2) {
        m_turorialController->Open(TutorialController::Type::AfterStoryTicketBuy);
    } else {
        base::Log::Warning("OutGame: " + std::to_string(endings) + " endings of " +
                             CharaLabel(chara) + "; no after-story tutorial");
    }
}

// ---- Speech ----

void OutGameController::UpdateCharacterSpeech(bool leavingSpeach) {
    if (!m_charaTextController) return;
    // Time zones count from 0 and speech ids from 1, so zone 2 gives id 3. The leaving line has id
    // 4, clear of the three daytime ids. The id is kept even when there is no store to take a text
    // from.
    m_speachId = leavingSpeach ? LEAVING_SPEACH_ID : SpeechIdAt(HubTimeZone::LocalHourNow());
    UserDataManager* store = UserDataManager::instance();
    if (!store) return;
    const CharaId chara = store->storyData().charaId;
    const auto text = IsCharacter(chara)
                          ? External::TextTableUtility::GetMyPageSpeech(
                                chara, store->configData().charaState, m_speachId)
                          : std::nullopt;
    m_charaTextController->SetText(text.value_or(""));
}

// ---- The character picture ----

std::string OutGameController::PictureKey(CharaId charaId, CharaState state, int imageNo) const {
    const CharacterImageManager* images = CharacterImageManager::instance();
    // An empty key stands for "no picture"; callers test for it before they turn to the cache.
    if (!images || !IsCharacter(charaId)) return {};
    return images
        ->GetCharacterImageAssetKey(
            CharacterImageManager::GetMyPageCharacterImageId(charaId, state, imageNo))
        .value_or("");
}

void OutGameController::LoadCharacterImage(CharaId charaId, CharaState dispState, int imageNo) {
    if (!m_pictures) return;
    const std::string human = PictureKey(charaId, CharaState::Human, imageNo);
    const std::string beast = PictureKey(charaId, CharaState::Beast, imageNo);
    // Any form but Human, None included, shows the beast picture.
    const bool showHuman = dispState == CharaState::Human;
    const std::string& shown = showHuman ? human : beast;
    // Without a picture to show, the other form is not preloaded either.
    if (shown.empty()) return;
    m_pictures->Show(shown);
    // The other form too, so that a switch finds it ready.
    const std::string& other = showHuman ? beast : human;
    if (!other.empty()) m_pictures->Preload(other);
}

void OutGameController::ChangeCharacterImage(CharaId charaId, CharaState state, int imageNo) {
    ChangeCharacterImage(PictureKey(charaId, state, imageNo));
}

void OutGameController::ChangeCharacterImage(const std::string& key) {
    // An empty key leaves the current picture as it is.
    if (key.empty() || !m_pictures) return;
    m_pictures->Show(key);
}

void OutGameController::OnDisplayPicture(const std::string& /*key*/,
                                         const engine::ui::Sprite& sprite) {
    if (m_charaImageController) {
        m_charaImageController->SetSprite(sprite);
        if (UserDataManager* store = UserDataManager::instance()) {
            // The form is read when the picture arrives, not when it was requested, so the button
            // follows the latest saved choice.
            m_charaImageController->SetButtonState(store->configData().charaState);
        }
    }
    // The bubble belongs to a picture on screen.
    if (m_charaTextController) m_charaTextController->SetDisp(true);
}

void OutGameController::UnloadCharacterImage() {
    if (!m_pictures) return;
    // Has to be asked before Unload, which releases the pictures. If none was on screen, the view
    // and the bubble need no clearing.
    const bool displayed = m_pictures->isDisplayed();
    m_pictures->Unload();
    if (!displayed) return;
    if (m_charaImageController) {
        m_charaImageController->SetSprite({});
        m_charaImageController->SetButtonState(CharaState::None);
    }
    if (m_charaTextController) m_charaTextController->SetDisp(false);
}

void OutGameController::OnClickCharacterChange() {
    UserDataManager* store = UserDataManager::instance();
    if (!store) return;
    auto& story = store->storyData();
    // The first tap without a character picks Diruvo and carries on, so the same tap also gives a
    // form and a picture.
    if (story.charaId == CharaId::None) {
        story.charaId = CharaId::Diruvo;
        store->Save(SaveDataType::Story);
        if (m_partController) m_partController->SetPart(story.charaId);
    }
    auto& config = store->configData();
    // Beast turns to Human, and everything else turns to Beast: None, Beast, Human, Beast over
    // three taps.
    const CharaState next = config.charaState == CharaState::Beast ? CharaState::Human
                                                                   : CharaState::Beast;
    config.charaState = next;
    store->Save(SaveDataType::Config);
    ChangeCharacterImage(story.charaId, next, MyPageImageNo);
    // The line of the form now shown.
    UpdateCharacterSpeech(m_speachId == LEAVING_SPEACH_ID);
}

// ---- Every frame, pause and resume ----

void OutGameController::Update() {
    // Before set-up has run, the timer has not been set by SetParameters, so its value is not
    // shown yet.
    if (!m_ready) return;
    const TimerManager* timer = TimerManager::instance();
    if (timer && m_intervalTimeController) {
        m_intervalTimeController->SetTime(static_cast<int>(timer->intervalTime()));
    }
}

void OutGameController::OnApplicationPause(bool paused) {
    TimerManager* timer = TimerManager::instance();
    // A pause or resume during set-up is ignored, since the timer is first set there.
    if (!timer || !m_ready) return;
    if (paused) {
        timer->SaveSuspendDate();
    } else {
        timer->OnResumeFromSuspend();
    }
}

void OutGameController::OnClickPurchaseTime() { base::Log::Info("Click : PurchaseTime"); }

void OutGameController::PlayBgm() {
    if (AudioController* bgm = AudioUtility::bgm()) {
        bgm->PlayFadeIn(m_bgm, m_bgmFadeTime, /*loop=*/true, 0);
    }
}

// Fades out over the same time that PlayBgm fades in, so one field tunes both.
void OutGameController::StopBgm() {
    if (AudioController* bgm = AudioUtility::bgm()) bgm->StopFadeOut(m_bgmFadeTime, 0);
}

}  // namespace game
