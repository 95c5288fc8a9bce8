#include "game/net/api/TimeGetAPI.h"

#include "base/DateTime.h"
#include "base/JsonReader.h"
#include "base/Log.h"
#include "engine/core/GameObject.h"

namespace game {

engine::Routine TimeGetAPI::RequestImpl() { co_await Get(END_POINT); }

bool TimeGetAPI::OnResponse(const base::Json& body) {
    const auto time = base::JsonReader::Find<std::string>(body, "time");
    if (!time) {
        // No time at all is an unreadable time too: the waiting refresh must hear of it.
        if (onPostFailed()) onPostFailed()(0, "");
        return false;
    }
    const auto date = base::ParseDateTime(*time);
    if (!date) {
        base::Log::Error(gameObject().name() + " : Parse Failed\n  " + *time);
        if (onPostFailed()) onPostFailed()(0, *time);
        return true;
    }
    LogSuccess(base::FormatDateTime(*date));
    if (onPostSuccess) onPostSuccess(*date);
    return true;
}

}  // namespace game
