#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/album/AlbumController.h"
#include "rx/Observable.h"

namespace game {

class AlbumThumbnailView;

// Fills the slots under it with the thumbnails of the selected tab, one load after the other.
// A tab change or a new showing stops the series in progress before the slots are cleared, so
// a thumbnail of an earlier tab never lands. While its object is inactive the load waits for
// it to become active, and then uses the tab selected at that moment.
class AlbumThumbnailViewParent : public engine::Component {
public:
    // Configured fields (borrowed, in this scene): the slots in hierarchy order.
    AlbumController* m_controller = nullptr;
    std::vector<AlbumThumbnailView*> m_thumbnailList;

    // The loads in progress (at most one series).
    size_t runningLoadCount() const;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    std::string typeName() const override { return "AlbumThumbnailViewParent"; }

private:
    void RequestLoad(AlbumController::TabType tab);
    void LoadAll(AlbumController::TabType tab);
    engine::Routine CoLoadSeries(std::vector<std::pair<AlbumThumbnailView*, std::string>> series);

    std::vector<std::uint64_t> m_runningLoadList;
    bool m_isLoadOnEnableSelf = false;
    rx::SubscriptionBag m_subscriptions;
};

}  // namespace game
