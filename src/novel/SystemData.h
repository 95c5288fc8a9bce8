#pragma once

#include <string>
#include <unordered_set>

#include "engine/core/Json.h"
#include "engine/core/Result.h"
#include "novel/NovelConfig.h"

namespace novel {

// What the engine keeps across plays: the read marks of text rows and the reading settings.
struct SystemData {
    static constexpr int CurrentVersion = 1;

    NovelConfig config;
    std::unordered_set<std::string> readKeys;  // Script::ReadKey values

    engine::Json ToJson() const;
    // Fails with BadData when the record is not a system data object or comes from a newer
    // version of the engine.
    static engine::Result<SystemData> FromJson(const engine::Json& json);
};

}  // namespace novel
