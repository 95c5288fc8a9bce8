#pragma once

#include <map>
#include <optional>
#include <string>

namespace server {

// One request as the handlers see it, free of the HTTP library's types.
struct HttpRequest {
    std::string method;
    std::string path;  // decoded, without the query
    std::string remoteAddress;
    std::map<std::string, std::string> headers;  // names in lower case
    std::map<std::string, std::string> query;    // decoded
    std::string body;                            // raw body (PUT)
    std::optional<std::string> postData;         // the multipart part "post_data", if any

    std::optional<std::string> Header(const std::string& lowerCaseName) const {
        auto it = headers.find(lowerCaseName);
        if (it == headers.end()) return std::nullopt;
        return it->second;
    }
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "application/json; charset=utf-8";
    std::string body;
    // When set, the body is streamed from this file instead.
    std::string filePath;
};

}  // namespace server
