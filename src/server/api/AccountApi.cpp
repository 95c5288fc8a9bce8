/*
 * Creates users, returns a user or its transfer code, and moves an account to another device when
 * that code is typed in. GetUser and GetTransfer rely on call.userId, which Api fills after
 * checking the identity headers; the others run without that check. A plain access key goes out in
 * the reply while the store is given only its hash. A transfer replaces both key and code.
 */
#include "server/api/AccountApi.h"

#include "base/JsonReader.h"
#include "base/Log.h"
#include "server/auth/Secrets.h"
#include "wire/DbTransfer.h"
#include "wire/DbUser.h"

namespace server {

namespace {
// Failed transfers allowed per window before further attempts are turned away.
constexpr std::int64_t FailureWindowMs = 15 * 60 * 1000;
// With 10 failures recorded for one simple id, the next attempt is refused, whichever address it
// comes from.
constexpr std::int64_t MaxFailuresPerSimpleId = 10;
// Counted over all simple ids tried from one address.
constexpr std::int64_t MaxFailuresPerAddress = 30;
}  // namespace

Reply AccountApi::GetAccessPoint(Call& call) {
    base::Json members = base::Json::object();
    // The version query is the same path with APP-VERSION "0.0.0".
    const bool versionQuery = call.request.Header("app-version").value_or("") == "0.0.0";
    members["access_point"] = versionQuery ? call.config.latestAppVersion : call.config.accessPoint;
    return Reply::Ok(std::move(members));
}

Reply AccountApi::RegisterUser(Call& call) {
    base::Json body;
    if (auto refusal = call.ReadPostObject(body)) return *refusal;
    // Each round draws fresh ids, key and code. Only BadData leads to another round; other store
    // errors end the request at once.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::string accessKey = Secrets::NewAccessKey();
        StoredUser user{Secrets::NewUserId(), Secrets::NewSimpleId(),
                        Secrets::HashAccessKey(accessKey), Secrets::NewTransferCode()};
        auto status = call.store.CreateUser(user);
        if (!status) {
            // A simple id already taken: draw again.
            if (status.error().code == base::Error::Code::BadData) continue;
            return call.StoreFailure(status.error());
        }
        base::Log::Info("registered user " + user.userId);
        base::Json members = base::Json::object();
        members["user"] = wire::DbUser{user.userId, user.simpleId, accessKey}.ToJson();
        return Reply::Ok(std::move(members));
    }
    return Reply::Refuse(wire::ErrorCode::Unknown, "could not allocate a simple id");
}

Reply AccountApi::GetUser(Call& call) {
    auto user = call.store.FindUser(call.userId);
    if (!user) return call.StoreFailure(user.error());
    // The outer result tells whether the store answered, the inner optional whether the user
    // exists.
    if (!user->has_value()) return Reply::Refuse(wire::ErrorCode::UserNotFound, "unknown user");
    base::Json members = base::Json::object();
    // Only the key's hash is stored; the key the request proved is the one handed back.
    members["user"] = wire::DbUser{(*user)->userId, (*user)->simpleId, call.accessKey}.ToJson();
    return Reply::Ok(std::move(members));
}

Reply AccountApi::GetTransfer(Call& call) {
    auto user = call.store.FindUser(call.userId);
    if (!user) return call.StoreFailure(user.error());
    if (!user->has_value()) return Reply::Refuse(wire::ErrorCode::UserNotFound, "unknown user");
    base::Json members = base::Json::object();
    members["transfer"] = wire::DbTransfer{(*user)->transferCode}.ToJson();
    return Reply::Ok(std::move(members));
}

Reply AccountApi::PostTransfer(Call& call) {
    base::Json body;
    if (auto refusal = call.ReadPostObject(body)) return *refusal;
    auto simpleId = base::JsonReader::Get<std::string>(body, "simple_id");
    auto typedCode = base::JsonReader::Get<std::string>(body, "code");
    if (!simpleId || !typedCode || simpleId->size() > 64 || typedCode->size() > 64) {
        return Reply::Refuse(wire::ErrorCode::ValidationError,
                             "simple_id and code must be short strings");
    }
    // The prefixes keep a simple id and an address with the same text from sharing a count.
    const std::string simpleScope = "simple:" + *simpleId;
    const std::string addressScope = "address:" + call.clientAddress;
    // The window slides with each request: it reaches 900,000 ms back from now.
    const std::int64_t since = call.nowUtcMs - FailureWindowMs;
    auto simpleFailures = call.store.CountTransferFailures(simpleScope, since);
    if (!simpleFailures) return call.StoreFailure(simpleFailures.error());
    auto addressFailures = call.store.CountTransferFailures(addressScope, since);
    if (!addressFailures) return call.StoreFailure(addressFailures.error());
    // An attempt held back here is not recorded itself, so repeating it does not prolong the wait.
    if (*simpleFailures >= MaxFailuresPerSimpleId || *addressFailures >= MaxFailuresPerAddress) {
        base::Log::Warning("transfer attempts held back for a while after repeated failures");
        return Reply::Refuse(wire::ErrorCode::TransferInvalidCode,
                             "too many failed attempts; try again later");
    }
    // Counts the failure against both scopes. An error while recording is ignored, and the caller
    // still gets the refusal.
    auto fail = [&](wire::ErrorCode code, const char* message) {
        (void)call.store.RecordTransferFailure(simpleScope, call.nowUtcMs);
        (void)call.store.RecordTransferFailure(addressScope, call.nowUtcMs);
        return Reply::Refuse(code, message);
    };

    auto user = call.store.FindUserBySimpleId(*simpleId);
    if (!user) return call.StoreFailure(user.error());
    if (!user->has_value()) return fail(wire::ErrorCode::TransferNotFound, "no such account");
    // Read from the header because this route is public, so call.userId is not filled. This
    // refusal does not count as a failure.
    if (call.request.Header("user-id").value_or("") == (*user)->userId) {
        return Reply::Refuse(wire::ErrorCode::TransferSameUserId,
                             "this device already holds the account");
    }
    const std::string code = Secrets::NormaliseTransferCode(*typedCode);
    if (!Secrets::ConstantTimeEquals(code, (*user)->transferCode)) {
        return fail(wire::ErrorCode::TransferInvalidCode, "the code does not match");
    }
    // The account moves: a new key for the new device (the old one stops working) and a new
    // code, so this code works once.
    const std::string accessKey = Secrets::NewAccessKey();
    // Passes along the code that was read, since two requests can both get past the comparison
    // above. A false result, as opposed to an error, is answered as a code already used.
    auto replaced = call.store.ReplaceCredentials((*user)->userId, (*user)->transferCode,
                                                  Secrets::HashAccessKey(accessKey),
                                                  Secrets::NewTransferCode());
    if (!replaced) return call.StoreFailure(replaced.error());
    if (!*replaced) return fail(wire::ErrorCode::TransferInvalidCode, "the code was just used");
    base::Log::Info("transferred user " + (*user)->userId);
    base::Json members = base::Json::object();
    // The reply has to carry the new key, because the store was given only its hash.
    members["user"] = wire::DbUser{(*user)->userId, (*user)->simpleId, accessKey}.ToJson();
    return Reply::Ok(std::move(members));
}

}  // namespace server
