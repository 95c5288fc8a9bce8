/*
 * Asks the server for its time and converts the text of the answer to ticks. ParseResponse does
 * the conversion, and OnResponse builds on it to log the time and inform the callbacks of success
 * or failure.
 */
#include "game/net/api/TimeGetAPI.h"

#include "base/JsonReader.h"
#include "base/Log.h"
#include "engine/core/GameObject.h"

namespace game {

BaseAPI::RequestSpec TimeGetAPI::BuildRequest() const { return GetSpec(END_POINT); }

engine::Co<TimeGetAPI::Result> TimeGetAPI::Call() { return CoCall(BuildRequest()); }

std::optional<base::Ticks> TimeGetAPI::ParseResponse(const base::Json& body) const {
    const auto time = base::JsonReader::Find<std::string>(body, "time");
    if (!time) return std::nullopt;
    const auto date = base::ParseDateTime(*time);
    if (!date) {
        // Logs the raw text, which the empty result can't carry; a missing time returns above
        // without this entry.
        base::Log::Error(gameObject().name() + " : Parse Failed\n  " + *time);
        return std::nullopt;
    }
    return *date;
}

void TimeGetAPI::LogResponse(const base::Ticks& response) const {
    LogSuccess(base::FormatDateTime(response));
}

bool TimeGetAPI::OnResponse(const base::Json& body) {
    // Read again here because an empty result from ParseResponse doesn't tell a missing time from
    // an unreadable one. An unreadable "abc" is passed to the failure callback and returns true,
    // while a missing time returns false.
    const auto time = base::JsonReader::Find<std::string>(body, "time");
    const std::optional<base::Ticks> date = ParseResponse(body);
    if (!date) {
        if (onPostFailed()) onPostFailed()(0, time ? *time : "");
        // An unreadable time was an answer the waiting refresh has now heard of.
        return time.has_value();
    }
    LogResponse(*date);
    if (onPostSuccess) onPostSuccess(*date);
    return true;
}

}  // namespace game
