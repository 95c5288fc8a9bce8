// Feeds requests as the API sees them (method, path, headers, the post_data part or a PUT body)
// to every endpoint of a server over a scratch SQLite file, signed in as its one player: JSON
// bodies, path numbers, amounts and the Idempotency-Key header.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "server/fuzz/FuzzWorld.h"

namespace server::fuzz {

int RequestInput(const uint8_t* data, size_t size) {
    FuzzWorld& world = FuzzWorld::Get();
    const std::string text =
        world.Personalise(std::string_view(reinterpret_cast<const char*>(data), size));
    const HttpRequest request = ParseRequestText(text);
    (void)world.api().Handle(request);
    (void)world.api().HandleMalformed(request);
    return 0;
}

}  // namespace server::fuzz

#ifdef TOBIRUNE_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return server::fuzz::RequestInput(data, size);
}
#endif
