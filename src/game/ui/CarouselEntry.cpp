/*
 * Runs an entry's icon load and its button. SetIcon ends the previous load, blanks the picture and
 * starts CoSetIcon, whose callbacks set the sprite or log a warning. Whoever waits for the icon
 * polls isIconLoading.
 */
#include "game/ui/CarouselEntry.h"

#include <memory>

#include "base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/bundles/ResourceLoader.h"

namespace game {

void CarouselEntry::SetIcon(const std::string& fileName) {
    StopIconLoad();
    if (m_image) {
        m_image->SetSprite({});
        m_image->SetColor(m_blankColor);
    }
    if (fileName.empty()) return;
    // Set before the start, so that a routine finishing at once can clear it for good.
    m_loading = true;
    m_coSetItem = StartRoutine(CoSetIcon(fileName));
    // An id of 0 means that no routine runs, so nothing else would clear the flag.
    if (m_coSetItem == 0) m_loading = false;
}

engine::Routine CarouselEntry::CoSetIcon(std::string fileName) {
    // Shared with the callbacks, which the loader owns and may keep longer than this coroutine's
    // frame.
    auto done = std::make_shared<bool>(false);
    std::function<void(engine::ui::Sprite)> onLoaded = [this, done](engine::ui::Sprite sprite) {
        *done = true;
        if (!m_image) return;
        m_image->SetSprite(std::move(sprite));
        m_image->SetColor(engine::Color::White());
    };
    std::function<void()> onFailed = [done, fileName] {
        *done = true;
        base::Log::Warning("CarouselEntry: no icon " + fileName);
    };
    engine::Routine load = m_iconLoader
                               ? m_iconLoader(fileName, std::move(onLoaded), std::move(onFailed))
                               : ResourceLoader::LoadAssetAsync<engine::ui::Sprite>(
                                     fileName, std::move(onLoaded), std::move(onFailed), true);
    co_await std::move(load);
    // A loader that ended without calling back counts as a failure: the icon stays blank.
    if (!*done) base::Log::Warning("CarouselEntry: no icon " + fileName);
    m_loading = false;
}

// Asking for the routine as well covers one that was stopped before it reached its last line and
// so never cleared m_loading.
bool CarouselEntry::isIconLoading() const { return m_loading && isRoutineRunning(m_coSetItem); }

void CarouselEntry::StopIconLoad() {
    if (m_coSetItem != 0) StopRoutine(m_coSetItem);
    m_coSetItem = 0;
    m_loading = false;
}

void CarouselEntry::Release() {
    StopIconLoad();
    if (!m_image || !m_image->sprite().texture) return;
    // A copy, so the image can be emptied after the unload.
    engine::ui::Sprite sprite = m_image->sprite();
    ResourceLoader::UnloadAsset(sprite);
    m_image->SetSprite({});
}

void CarouselEntry::SetAction(std::function<void(int)> action) {
    if (!m_button) return;
    if (m_actionId != 0) m_button->onClick.Remove(m_actionId);
    m_actionId = 0;
    if (!action) return;
    // The id is read at the click, not here, so a later SetItemId still takes effect.
    m_actionId = m_button->onClick.Add([this, action = std::move(action)] { action(m_itemId); });
}

void CarouselEntry::OnDestroy() { StopIconLoad(); }

}  // namespace game
