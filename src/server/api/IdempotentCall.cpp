/*
 * Wraps an endpoint so that a repeated request with the same key gets the first answer back. Run
 * checks the key, then gives the store the key, a fingerprint of the request and a callback that
 * runs the endpoint. A successful reply is turned into text by KeepAnswer for the store to keep,
 * and ReadKeptAnswer turns it back on replay. The store's outcome kind then selects which reply
 * goes out.
 */
#include "server/api/IdempotentCall.h"

#include "server/auth/Secrets.h"

namespace server {

namespace {
// What the first answer is kept as: its code, message and members (the envelope's time is
// stamped afresh on every answer).
std::string KeepAnswer(const Reply& reply) {
    base::Json kept = {{"result", wire::ToInt(reply.code)},
                       {"message", reply.message},
                       {"members", reply.members}};
    return base::DumpJson(kept);
}

// Gives nullopt when the text is not an object with an integer "result" and a "members" entry; a
// missing "message" only becomes empty.
std::optional<Reply> ReadKeptAnswer(const std::string& text) {
    auto kept = base::ParseJson(text, "kept answer");
    if (!kept || !kept->is_object() || !kept->contains("result") || !kept->contains("members") ||
        !(*kept)["result"].is_number_integer()) {
        return std::nullopt;
    }
    Reply reply;
    reply.code = static_cast<wire::ErrorCode>((*kept)["result"].get<std::int64_t>());
    reply.message = kept->value("message", std::string());
    reply.members = (*kept)["members"];
    return reply;
}

// Method, path and body: a retry sends the same; anything else under the key is another request.
std::string Fingerprint(const HttpRequest& request) {
    const std::string& body = request.postData ? *request.postData : request.body;
    // The line breaks keep the parts apart, so text moved from the end of the path to the start of
    // the body gives another hash.
    return Secrets::Sha256Hex(request.method + "\n" + request.path + "\n" + body);
}
}  // namespace

bool IdempotentCall::IsWellFormedKey(const std::string& key) {
    if (key.empty() || key.size() > 64) return false;
    for (char c : key) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                             (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!allowed) return false;
    }
    return true;
}

Reply IdempotentCall::Run(Call& call, Endpoint endpoint) {
    const auto key = call.request.Header("idempotency-key");
    if (!key) return endpoint(call);
    if (!IsWellFormedKey(*key)) {
        return Reply::Refuse(wire::ErrorCode::ValidationError,
                             "Idempotency-Key must be 1 to 64 characters of A-Z a-z 0-9 _ -");
    }
    Reply reply;
    // The reply leaves through the captured variable, while the return value is just the text to
    // keep. An empty optional tells the store that the endpoint refused, so the key stays free for
    // a later attempt.
    const KeyedChange change = [&]() -> base::Result<std::optional<std::string>> {
        reply = endpoint(call);
        if (reply.code != wire::ErrorCode::Success) return std::optional<std::string>();
        return std::optional<std::string>(KeepAnswer(reply));
    };
    auto outcome = call.store.ChangeOnce(call.userId, {*key, Fingerprint(call.request)}, change);
    if (!outcome) return call.StoreFailure(outcome.error());
    switch (outcome->kind) {
        case KeyedOutcome::Kind::Applied:
        // In both cases the endpoint ran in this call, so its own reply is still at hand.
        case KeyedOutcome::Kind::Refused:
            return reply;
        case KeyedOutcome::Kind::Replayed:
            if (auto kept = ReadKeptAnswer(outcome->answer)) return *kept;
            return call.StoreFailure(base::Error{base::Error::Code::BadData,
                                                 "the answer kept for a key cannot be read"});
        case KeyedOutcome::Kind::Mismatch:
        case KeyedOutcome::Kind::Num:
            break;
    }
    return Reply::Refuse(wire::ErrorCode::ValidationError,
                         "this Idempotency-Key was used for another request");
}

}  // namespace server
