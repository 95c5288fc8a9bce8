/*
 * Loads the selected tab's thumbnails into the slots. Each refresh either starts a new series at
 * once or, while the object is inactive, sets a flag that OnEnable acts on. A series is one
 * coroutine that awaits its loads in slot order.
 */
#include "game/album/AlbumThumbnailViewParent.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "game/album/AlbumThumbnailView.h"
#include "game/bundles/ResourceLoader.h"

namespace game {

void AlbumThumbnailViewParent::Start() {
    if (!m_controller) return;
    m_controller->SubscribeShowAndTab(m_subscriptions,
                                      [this](AlbumController::TabType tab) { RequestLoad(tab); });
}

void AlbumThumbnailViewParent::OnEnable() {
    if (!m_isLoadOnEnableSelf || !m_controller) return;
    m_isLoadOnEnableSelf = false;
    LoadAll(m_controller->tab());
}

void AlbumThumbnailViewParent::OnDestroy() { m_subscriptions.Clear(); }

// Ended series keep their id in the list until the next LoadAll, so the ids are checked, not just
// counted.
size_t AlbumThumbnailViewParent::runningLoadCount() const {
    return static_cast<size_t>(std::count_if(m_runningLoadList.begin(), m_runningLoadList.end(),
                                             [this](std::uint64_t id) { return isRoutineRunning(id); }));
}

void AlbumThumbnailViewParent::RequestLoad(AlbumController::TabType tab) {
    if (gameObject().activeInHierarchy()) {
        LoadAll(tab);
    } else {
        // The tab is not stored: Rudizu and then Diruvo while inactive lead to one load, of
        // Diruvo.
        m_isLoadOnEnableSelf = true;
    }
}

void AlbumThumbnailViewParent::LoadAll(AlbumController::TabType tab) {
    for (std::uint64_t id : m_runningLoadList) StopRoutine(id);
    m_runningLoadList.clear();
    for (AlbumThumbnailView* slot : m_thumbnailList) slot->UnloadImage();
    std::vector<std::pair<AlbumThumbnailView*, std::string>> series;
    // Picks the slots with an unlocked still: with still ids 0 to 3 and bits 0b0101, those are the
    // first and third.
    for (AlbumThumbnailView* slot : m_thumbnailList) {
        const StillData::Data* still = AlbumController::StillOf(tab, slot->dispId());
        if (still && AlbumController::IsUnlocked(tab, still->stillId)) {
            series.emplace_back(slot, still->thumbnailFileName);
        }
    }
    if (series.empty()) return;
    // An id of 0 is not recorded.
    if (const std::uint64_t id = StartRoutine(CoLoadSeries(std::move(series)))) {
        m_runningLoadList.push_back(id);
    }
}

// Takes the series by value so that the coroutine owns it while suspended; a reference to
// LoadAll's local would dangle after the first wait.
engine::Routine AlbumThumbnailViewParent::CoLoadSeries(
    std::vector<std::pair<AlbumThumbnailView*, std::string>> series) {
    for (auto& [slot, key] : series) {
        if (key.empty()) continue;
        AlbumThumbnailView* target = slot;
        std::function<void(engine::ui::Sprite)> onLoaded = [target](engine::ui::Sprite sprite) {
            target->SetThumbnail(std::move(sprite));
        };
        co_await ResourceLoader::LoadAssetAsync<engine::ui::Sprite>(key, onLoaded, {}, true);
    }
}

}  // namespace game
