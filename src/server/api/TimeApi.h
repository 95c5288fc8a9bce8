#pragma once

#include "server/api/Call.h"

namespace server {

// The server clock: "/time".
class TimeApi {
public:
    static Reply GetTime(Call& call);
};

}  // namespace server
