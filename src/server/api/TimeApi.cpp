/*
 * Answers with the instant already held by the call, not a fresh clock reading.
 */
#include "server/api/TimeApi.h"

#include "server/api/ServerTime.h"

namespace server {

Reply TimeApi::GetTime(Call& call) {
    base::Json members = base::Json::object();
    members["time"] = FormatServerTime(call.nowUtcMs);
    return Reply::Ok(std::move(members));
}

}  // namespace server
