#include "game/story/TimeGetAPI.h"

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

engine::Routine TimeGetAPI::RequestImpl() { co_await Get(END_POINT); }

bool TimeGetAPI::OnResponse(const engine::Json& body) {
    const auto time = engine::JsonString(body, "time");
    if (!time) {
        // No time at all is an unreadable time too: the waiting refresh must hear of it.
        if (onPostFailed()) onPostFailed()(0, "");
        return false;
    }
    const auto date = engine::ParseDateTime(*time);
    if (!date) {
        engine::Log::Error(gameObject().name() + " : Parse Failed\n  " + *time);
        if (onPostFailed()) onPostFailed()(0, *time);
        return true;
    }
    LogSuccess(engine::FormatDateTime(*date));
    if (onPostSuccess) onPostSuccess(*date);
    return true;
}

}  // namespace game
