#pragma once

#include <string>
#include <unordered_set>

#include "base/Json.h"
#include "base/Result.h"
#include "novel/NovelConfig.h"

namespace novel {

// What the engine keeps across plays: the read marks of text rows and the reading settings.
struct SystemData {
    static constexpr int CurrentVersion = 1;

    NovelConfig config;
    std::unordered_set<std::string> readKeys;  // Script::ReadKey values

    base::Json ToJson() const;
    // Fails with BadData when the record is not a system data object or comes from a newer
    // version of the engine.
    static base::Result<SystemData> FromJson(const base::Json& json);
};

}  // namespace novel
