#include "game/bundles/AssetBundleManager.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "base/Log.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/BundleCache.h"
#include "engine/core/Application.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestPump.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/External/StringFormat.h"
#include "game/bundles/BundleRequest.h"
#include "game/bundles/CacheWriter.h"
#include "game/bundles/ResourceLoader.h"
#include "game/define/AppDefine.h"
#include "game/net/WebAPIManager.h"
#include "game/save/UserDataManager.h"

#include "game/bundles/AssetBundleState.h"

namespace game {

using namespace bundle_detail;

// ---- Downloads ------------------------------------------------------------------------------

engine::Routine AssetBundleManager::DownLoadAssetBundleOutGame(ErrorCallback errorCallBack,
                                                               ProgressCallback onProgress) {
    return CoDownloadSet(ManifestType::OutGame, std::move(errorCallBack), std::move(onProgress));
}

engine::Routine AssetBundleManager::DownloadAssetBundleInGame(ErrorCallback errorCallBack,
                                                              ProgressCallback onProgress) {
    return CoDownloadSet(ManifestType::InGame, std::move(errorCallBack), std::move(onProgress));
}

engine::Routine AssetBundleManager::CoDownloadSet(ManifestType manifestType,
                                                  ErrorCallback errorCallBack,
                                                  ProgressCallback onProgress) {
    ResetStateAll();
    const std::string base = manifestType == ManifestType::OutGame
                                 ? GetAssetBundleUrlBaseForOutGame()
                                 : GetAssetBundleUrlBaseForInGame();
    const engine::BundleManifest* manifest = GetManifest(manifestType);
    const std::vector<std::string> names =
        manifest ? manifest->GetAllAssetBundles() : std::vector<std::string>{};
    // Several bundles travel at once, each on a kept-alive connection of the pump, so the set
    // arrives at the wire's speed instead of one bundle every frame or two. Each download is a
    // routine of its own, stepped here; progress adds up what is on its way.
    struct Slot {
        size_t index = 0;
        engine::Routine routine;
        ErrorCode result = ErrorCode::None;
        int bytes = 0;
        std::optional<int> completedBytes;
    };
    // Largest first, so the big ones are not left to travel alone at the end while the other
    // connections stand idle; equal sizes keep the manifest's order.
    std::vector<size_t> order(names.size());
    for (size_t index = 0; index < names.size(); ++index) order[index] = index;
    std::stable_sort(order.begin(), order.end(), [&names](size_t a, size_t b) {
        return state().map.GetAssetBundleSize(names[a]) > state().map.GetAssetBundleSize(names[b]);
    });
    std::deque<size_t> queue(order.begin(), order.end());
    std::vector<std::unique_ptr<Slot>> running;
    std::vector<size_t> failed;
    ErrorCode firstError = ErrorCode::None;
    auto cacheWritesRunning = [] { return state().writer->WaitFor(std::chrono::milliseconds(16)); };
    while (!queue.empty() || !running.empty()) {
        // After a failure no new bundle starts; those under way finish first.
        while (failed.empty() && running.size() < MaxParallelDownloads && !queue.empty()) {
            auto slot = std::make_unique<Slot>();
            slot->index = queue.front();
            queue.pop_front();
            Slot* owner = slot.get();
            slot->routine = CoDownload(
                base, names[slot->index], true, manifestType,
                [owner](int bytes, bool complete) {
                    owner->bytes = complete ? 0 : bytes;
                    if (complete) owner->completedBytes = bytes;
                },
                &slot->result, true);
            slot->routine.Begin();
            running.push_back(std::move(slot));
        }
        if (onProgress) {
            int underWay = 0;
            for (const auto& slot : running) underWay += slot->bytes;
            onProgress(underWay, false);
        }
        if (std::any_of(running.begin(), running.end(),
                        [](const auto& slot) { return !slot->routine.isDone(); })) {
            co_await engine::NextFrame();
            for (auto& slot : running) slot->routine.Step(engine::Routine::Phase::Update);
        }
        for (auto& slot : running) {
            if (!slot->routine.isDone()) continue;
            if (slot->result != ErrorCode::None) {
                failed.push_back(slot->index);
                if (firstError == ErrorCode::None) firstError = slot->result;
            } else if (onProgress && slot->completedBytes) {
                onProgress(*slot->completedBytes, true);
            }
            slot.reset();
        }
        std::erase(running, nullptr);
        // Into the cache only: what arrived leaves memory at once.
        LoadedAssetBundlesAllClear(false);
        if (running.empty() && !failed.empty()) {
            // The pass reports only once every bundle it fetched is in the cache: nothing it
            // started writes there afterwards (the caller may clear or remove the cache).
            co_await engine::While(cacheWritesRunning);
            // The downloads that went on after the failure may have reset the shared code.
            s_errorCode = firstError;
            if (!errorCallBack) co_return;
            bool retry = false;
            co_await CoWaitForChoice(errorCallBack, retry);
            if (!retry) co_return;
            ResetStateAll();
            queue.insert(queue.begin(), failed.begin(), failed.end());
            failed.clear();
            firstError = ErrorCode::None;
        }
    }
    co_await engine::While(cacheWritesRunning);
}

}  // namespace game
