#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "server/api/Api.h"
#include "server/http/AccessLog.h"
#include "server/http/HttpMessage.h"
#include "server/http/Metrics.h"
#include "server/store/Store.h"

namespace server::fuzz {

// One server for a whole fuzzing run: the API over a SQLite file in a scratch folder, the
// shipped catalogue and one registered player whose identity inputs name as "@USER@" and
// "@KEY@". Made on first use; lives until the process ends.
class FuzzWorld {
public:
    static FuzzWorld& Get();

    Api& api() { return *m_api; }
    // The input with "@USER@" and "@KEY@" put in.
    std::string Personalise(std::string_view input) const;

private:
    FuzzWorld();

    std::string m_folder;
    std::unique_ptr<Store> m_store;
    Metrics m_metrics;
    AccessLog m_accessLog{""};
    std::unique_ptr<Api> m_api;
    std::string m_userId;
    std::string m_accessKey;
};

// Parses "METHOD PATH\nName: value\n…\n\nBODY" into a request: the body is the multipart part
// post_data of a POST and the raw body of any other method. Lines end in "\n" or "\r\n".
HttpRequest ParseRequestText(std::string_view text);

}  // namespace server::fuzz
