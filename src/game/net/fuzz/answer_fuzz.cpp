// Feeds server answers to the client's readers: the envelope, every endpoint's answer members,
// the core values (decoded as the client decodes them, then read as ticket and login records),
// and the bundle set's manifest and the bundle map, which come from the server too.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Json.h"
#include "base/Log.h"
#include "engine/assets/AssetBundleMapData.h"
#include "engine/assets/BundleManifest.h"
#include "game/net/BaseAPI.h"
#include "game/net/CoreData.h"
#include "game/net/api/Responses.h"

namespace game::fuzz {
namespace {

// Only to reach the envelope reader every endpoint uses.
class EnvelopeReader : public BaseAPI {
public:
    using BaseAPI::Envelope;
    using BaseAPI::ReadEnvelope;
    bool OnResponse(const base::Json&) override { return true; }
};

class QuietLog : public base::Log::Sink {
public:
    void Write(base::Log::Level, std::string_view) override {}
};

void ReadEveryAnswer(const base::Json& body) {
    (void)AccessPointResponse::Read(body);
    (void)UserResponse::Read(body);
    (void)TransferResponse::Read(body);
    (void)CoreListResponse::Read(body);
    (void)ElementResponse::Read(body);
    (void)ElementListResponse::Read(body);
    (void)CoinResponse::Read(body);
    (void)ProductResponse::Read(body);
    (void)ProductListResponse::Read(body);
    (void)ProductSetResponse::Read(body);
    (void)ProductSetListResponse::Read(body);
    (void)ProductSetBuyResponse::Read(body);
    if (auto cores = CoreListResponse::Read(body)) {
        for (const auto& core : cores->cores) {
            auto json = base::ParseJson(CoreDataConverter::ConvertCoreValueToJSON(core.value),
                                        "core value");
            if (!json) continue;
            (void)CoreEntity1::FromJson(*json);
            (void)CoreEntity2::FromJson(*json);
        }
    }
}

}  // namespace

int AnswerInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        base::Log::SetConsoleEnabled(false);
        static QuietLog sink;
        base::Log::AddSink(&sink);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const EnvelopeReader::Envelope envelope = EnvelopeReader::ReadEnvelope(text, "fuzz answer");
    if (envelope.body.is_object()) ReadEveryAnswer(envelope.body);

    // A core value as it arrives, and the manifest and the map of a bundle set.
    if (auto json = base::ParseJson(CoreDataConverter::ConvertCoreValueToJSON(std::string(text)),
                                    "core value")) {
        (void)CoreEntity1::FromJson(*json);
        (void)CoreEntity2::FromJson(*json);
    }
    if (auto json = base::ParseJson(text, "manifest")) {
        (void)engine::BundleManifest::FromJson(*json, "fuzz manifest");
    }
    (void)engine::AssetBundleMapData::Parse(text, "fuzz map");
    return 0;
}

}  // namespace game::fuzz

#ifdef TOBIRUNE_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return game::fuzz::AnswerInput(data, size);
}
#endif
