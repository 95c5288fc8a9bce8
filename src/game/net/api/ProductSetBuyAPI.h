#pragma once

#include <string>
#include <vector>

#include "game/net/Endpoint.h"
#include "game/net/api/Responses.h"

namespace game {

// Buys a product set with coins; no time limit.
class ProductSetBuyAPI : public Endpoint<ProductSetBuyResponse> {
public:
    static constexpr const char* END_POINT = "/product_set";

    int setId = 0;
    struct RequestData {};
    RequestData requestData;

    // One call of its own (see Endpoint): the caller awaits its result.
    engine::Co<Result> Call(int setId);
    // What a call with these parameters sends.
    static RequestSpec MakeRequest(int setId);

protected:
    RequestSpec BuildRequest() const override;
    std::optional<Response> ParseResponse(const base::Json& body) const override;
    void LogResponse(const Response& response) const override;
    bool addsOrSpends() const override { return true; }
};

}  // namespace game
