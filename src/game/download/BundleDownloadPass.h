#pragma once

#include <cstdint>

#include "engine/core/Routine.h"

namespace engine {
class ScreenService;
}

namespace game {

class DownloadProgressController;

// One content download as the player meets it, shared by the boot and the download scene:
// the manifests and the map (busy indicator; the download error dialog with retry and cancel),
// the question with the size of every bundle in the map, and both bundle sets with the
// progress panel while the screen is kept awake. Only a pass of both sets that ran to its end
// records the content version. The caller decides where to go from the outcome.
class BundleDownloadPass {
public:
    enum class Outcome {
        // Both sets are in the cache and the version is recorded.
        Downloaded,
        // The cached version is the application's: nothing was asked or fetched.
        UpToDate,
        // The player said no to the question.
        Declined,
        // The player cancelled a failed manifest, map or bundle.
        Cancelled,
        Num
    };

    // Both borrowed and may be null (no panel; the screen's sleep not managed); they must
    // outlive the pass's routines.
    BundleDownloadPass(DownloadProgressController* progress, engine::ScreenService* screen)
        : m_progress(progress), m_screen(screen) {}

    // Runs the whole pass and stores how it ended in `outcome`. Must run on a component that
    // outlives it, as does this object.
    engine::Routine CoRun(Outcome& outcome);

    // The panel's rate for `bytes` of the current bundle on top of `runningBytes` already
    // complete, out of `totalBytes`: clamped to 0..1, and a total of 0 (nothing to fetch, or a
    // map without sizes) counts as done.
    static float ProgressRate(std::int64_t runningBytes, std::int64_t bytes,
                              std::int64_t totalBytes);

private:
    enum class Choice { None, Ok, Cancel, Num };

    engine::Routine CoDownload(Outcome& outcome);
    void OpenErrorDialog();
    void SetKeepAwake(bool keepAwake);
    void ClosePanel();

    DownloadProgressController* m_progress;
    engine::ScreenService* m_screen;
    Choice m_choice = Choice::None;
    std::int64_t m_totalBytes = 0;
    std::int64_t m_runningBytes = 0;
};

}  // namespace game
