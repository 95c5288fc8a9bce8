#pragma once

#include "server/api/Call.h"

namespace server {

// Account and system endpoints: "/access_point", "/user" and "/transfer".
class AccountApi {
public:
    static Reply GetAccessPoint(Call& call);
    static Reply RegisterUser(Call& call);
    static Reply GetUser(Call& call);
    static Reply GetTransfer(Call& call);
    static Reply PostTransfer(Call& call);
};

}  // namespace server
