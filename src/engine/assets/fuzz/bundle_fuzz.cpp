// Feeds bytes to the bundle reader as a downloaded or cached zip archive: opening it, every
// entry by name and size, the integrity check, and a set's manifest read out of it.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/Bundle.h"
#include "engine/assets/BundleManifest.h"

namespace engine::fuzz {

int BundleInput(const uint8_t* data, size_t size) {
    const auto* bytes = reinterpret_cast<const std::byte*>(data);
    auto bundle = Bundle::FromBytes(Bytes(bytes, bytes + size), "fuzz bundle");
    if (!bundle) return 0;
    for (const std::string& name : (*bundle)->names()) {
        (void)(*bundle)->Contains(name);
        (void)(*bundle)->EntrySize(name);
        (void)(*bundle)->Read(name);
    }
    (void)(*bundle)->Read("missing");
    (void)(*bundle)->CheckIntegrity();
    (void)BundleManifest::FromBundle(**bundle);
    return 0;
}

}  // namespace engine::fuzz

#ifdef TOBIRUNE_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return engine::fuzz::BundleInput(data, size);
}
#endif
