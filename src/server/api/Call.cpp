/*
 * Turns request bodies and path segments into checked values and database errors into answers. The
 * readers share one convention: nullopt means that out has been filled, while a Reply is a refusal
 * for the endpoint to return, with out left untouched. Both body readers end in ParseObject, which
 * accepts only a JSON object.
 */
#include "server/api/Call.h"

#include <charconv>

#include "base/Log.h"

namespace server {

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    // The longest 32-bit number, -2147483648, has 11 characters.
    if (text.empty() || text.size() > 11) return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit: "1e3" yields 1 with end at the e,
    // so the end must be checked too.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

namespace {
std::optional<Reply> ParseObject(const std::string& text, base::Json& out) {
    auto json = base::ParseJson(text, "request body");
    if (!json) return Reply::Refuse(wire::ErrorCode::ValidationError, "malformed JSON body");
    if (!json->is_object()) {
        return Reply::Refuse(wire::ErrorCode::ValidationError, "the body must be a JSON object");
    }
    out = std::move(json).value();
    return std::nullopt;
}
}  // namespace

std::optional<Reply> Call::ReadPostObject(base::Json& out) const {
    if (!request.postData) {
        return Reply::Refuse(wire::ErrorCode::ValidationError,
                             "the multipart part post_data is missing");
    }
    return ParseObject(*request.postData, out);
}

std::optional<Reply> Call::ReadPutObject(base::Json& out) const {
    if (request.body.empty()) {
        out = base::Json::object();
        return std::nullopt;
    }
    return ParseObject(request.body, out);
}

std::optional<Reply> Call::ReadPathNumber(size_t index, std::int32_t& out) const {
    if (index >= segments.size()) {
        return Reply::Refuse(wire::ErrorCode::ValidationError, "a number is missing in the path");
    }
    auto number = ParseInt32(segments[index]);
    // Segments are indexed from 0, but the message counts them from 1.
    if (!number) {
        return Reply::Refuse(
            wire::ErrorCode::ValidationError,
            "path segment " + std::to_string(index + 1) + " must be a 32-bit decimal number");
    }
    out = *number;
    return std::nullopt;
}

Reply Call::StoreFailure(const base::Error& error) const {
    metrics.RecordDatabaseError();
    base::Log::Error("database error in " + request.method + " " + request.path + ": " +
                     error.message);
    // Both answers use Unknown and differ only in their message; the error's own text goes to the
    // log and not to the client.
    if (error.code == base::Error::Code::Network) {
        return Reply::Refuse(wire::ErrorCode::Unknown,
                             "the database cannot be reached; try again shortly");
    }
    return Reply::Refuse(wire::ErrorCode::Unknown, "the server could not complete the request");
}

}  // namespace server
