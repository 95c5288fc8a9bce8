/*
 * Sends a server call for the story and waits frame by frame until a shared outcome is filled in.
 * Success and failure handlers write that outcome, while the waiting routine only polls its done
 * flag. When neither the request nor the retry dialog can bring an answer, the wait itself closes
 * the outcome as a failure.
 */
#include "game/story/StoryWebCall.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "game/net/BaseAPI.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogBase.h"

namespace game {

namespace {

// An answer may still come while the request runs or the retry dialog offers to resend it.
bool AnswerMayStillCome(const BaseAPI& api) {
    if (!api.isDone()) return true;
    if (!Dialog::exists()) return false;
    const DialogBase* retry = Dialog::instance()->GetDialogData(Dialog::Type::Ok);
    return retry && (retry->isOpen() || retry->isAnimating());
}

}  // namespace

std::function<void(int, const std::string&)> RecordFailure(
    std::shared_ptr<StoryCallOutcome> outcome) {
    // The lambda holds its own shared_ptr, so a late failure still has a valid outcome to write
    // to.
    return [outcome](int error, const std::string& message) {
        outcome->done = true;
        outcome->success = false;
        outcome->error = error;
        outcome->message = message;
    };
}

engine::Routine CoWaitForOutcome(const BaseAPI& api, std::shared_ptr<StoryCallOutcome> outcome) {
    while (!outcome->done) {
        if (!AnswerMayStillCome(api)) {
            base::Log::Error(api.gameObject().name() + " : no readable answer");
            outcome->done = true;
            break;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine CoAwaitStoryCall(BaseAPI& api, std::shared_ptr<StoryCallOutcome> outcome) {
    // Set before the request is sent, so a refusal during it is already recorded.
    api.SetOnPostFailed(RecordFailure(outcome));
    co_await api.Request();
    co_await CoWaitForOutcome(api, outcome);
}

}  // namespace game
