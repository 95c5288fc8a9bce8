#pragma once

#include <string>
#include <vector>

#include "game/net/Endpoint.h"
#include "game/net/api/Responses.h"

namespace game {

// Reads one product of the catalogue.
class ProductGetAPI : public Endpoint<ProductResponse> {
public:
    static constexpr const char* END_POINT = "/product";

    int productId = 0;

    // One call of its own (see Endpoint): the caller awaits its result.
    engine::Co<Result> Call(int productId);
    // What a call with these parameters sends.
    static RequestSpec MakeRequest(int productId);

protected:
    RequestSpec BuildRequest() const override;
    std::optional<Response> ParseResponse(const base::Json& body) const override;
    void LogResponse(const Response& response) const override;
};

}  // namespace game
