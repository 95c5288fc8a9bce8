#include "server/api/TimeApi.h"

#include "server/api/ServerTime.h"

namespace server {

Reply TimeApi::GetTime(Call& call) {
    engine::Json members = engine::Json::object();
    members["time"] = FormatServerTime(call.nowUtcMs);
    return Reply::Ok(std::move(members));
}

}  // namespace server
