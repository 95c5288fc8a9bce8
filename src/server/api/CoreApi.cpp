/*
 * Stores and returns a player's text records, each found by its second key under the caller's user
 * id. PostCores checks the whole list before it calls the store, so one bad record refuses the
 * request before any record is written. Both reads answer through CoresJson, which encodes the
 * values on the way out, while PostCores hands them to the store unencoded. Store errors go to
 * StoreFailure; faults that the handlers find in a request give ValidationError.
 */
#include "server/api/CoreApi.h"

#include "base/JsonReader.h"
#include "server/api/CoreValue.h"
#include "wire/DbCore.h"

namespace server {

namespace {
// Counted in bytes, not characters, so a key in multi-byte text reaches the limit sooner.
constexpr size_t MaxSecondKeyBytes = 128;
// The client posts and asks for a handful of records at a time; this bounds one request's work.
constexpr size_t MaxRecordsPerRequest = 256;

// Builds a new record around the encoded value and leaves the stored one untouched. A stored value
// of {"a":1} is sent as "{\"a\":1}", the outer quotes being part of the value.
base::Json CoresJson(const std::vector<wire::DbCore>& cores) {
    base::Json list = base::Json::array();
    for (const auto& core : cores) {
        list.push_back(
            wire::DbCore{core.firstKey, core.secondKey, EncodeCoreValue(core.value)}.ToJson());
    }
    return list;
}
}  // namespace

Reply CoreApi::PostCores(Call& call) {
    base::Json body;
    if (auto refusal = call.ReadPostObject(body)) return *refusal;
    auto list = base::JsonReader::GetArray(body, "cores");
    if (!list) return Reply::Refuse(wire::ErrorCode::ValidationError, list.error().message);
    if ((*list)->size() > MaxRecordsPerRequest) {
        return Reply::Refuse(wire::ErrorCode::ValidationError, "too many records in one request");
    }
    std::vector<std::pair<std::string, std::string>> records;
    for (const auto& entry : **list) {
        auto core = wire::DbCore::FromJson(entry);
        if (!core) return Reply::Refuse(wire::ErrorCode::ValidationError, core.error().message);
        if (core->firstKey != call.userId) {
            return Reply::Refuse(wire::ErrorCode::ValidationError,
                                 "first_key must be the caller's user id");
        }
        if (core->secondKey.empty() || core->secondKey.size() > MaxSecondKeyBytes) {
            return Reply::Refuse(wire::ErrorCode::ValidationError,
                                 "second_key must hold 1 to 128 bytes");
        }
        // The first key can be dropped because it has just been found equal to the user id that
        // PutCores receives.
        records.emplace_back(core->secondKey, core->value);
    }
    if (auto status = call.store.PutCores(call.userId, records); !status) {
        return call.StoreFailure(status.error());
    }
    return Reply::Ok();
}

Reply CoreApi::GetAllCores(Call& call) {
    // Two segments are expected, "core" and the user id. The count is tested first so that
    // segments[1] is not read when it is absent.
    if (call.segments.size() != 2 || call.segments[1] != call.userId) {
        return Reply::Refuse(wire::ErrorCode::ValidationError,
                             "only the caller's own records can be read");
    }
    auto cores = call.store.ReadCores(call.userId);
    if (!cores) return call.StoreFailure(cores.error());
    base::Json members = base::Json::object();
    members["cores"] = CoresJson(*cores);
    return Reply::Ok(std::move(members));
}

Reply CoreApi::SearchCores(Call& call) {
    auto it = call.request.query.find("search");
    if (it == call.request.query.end()) {
        return Reply::Refuse(wire::ErrorCode::ValidationError, "the search parameter is missing");
    }
    // The parameter's text has the form {"key":[{"first_key":"...","second_key":"..."}]}.
    auto search = base::ParseJson(it->second, "search");
    if (!search || !search->is_object()) {
        return Reply::Refuse(wire::ErrorCode::ValidationError, "search must be a JSON object");
    }
    auto keys = base::JsonReader::GetArray(*search, "key");
    if (!keys) return Reply::Refuse(wire::ErrorCode::ValidationError, keys.error().message);
    if ((*keys)->size() > MaxRecordsPerRequest) {
        return Reply::Refuse(wire::ErrorCode::ValidationError, "too many keys in one search");
    }
    std::vector<std::string> secondKeys;
    for (const auto& entry : **keys) {
        auto firstKey = base::JsonReader::Get<std::string>(entry, "first_key");
        auto secondKey = base::JsonReader::Get<std::string>(entry, "second_key");
        // One malformed pair refuses the whole search, even if it was meant for another user,
        // because the owner is compared only afterwards.
        if (!firstKey || !secondKey) {
            return Reply::Refuse(wire::ErrorCode::ValidationError,
                                 "each key needs first_key and second_key");
        }
        // Pairs of other users are simply not found.
        if (*firstKey == call.userId) secondKeys.push_back(*secondKey);
    }
    auto cores = call.store.ReadCoresByKeys(call.userId, secondKeys);
    if (!cores) return call.StoreFailure(cores.error());
    base::Json members = base::Json::object();
    members["cores"] = CoresJson(*cores);
    return Reply::Ok(std::move(members));
}

}  // namespace server
