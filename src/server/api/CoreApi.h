#pragma once

#include "server/api/Call.h"

namespace server {

// The player's core records: "/core" (post), "/core/{user id}" and "/core?search=". A player reads
// and writes only their own records.
class CoreApi {
public:
    static Reply PostCores(Call& call);
    static Reply GetAllCores(Call& call);
    static Reply SearchCores(Call& call);
};

}  // namespace server
