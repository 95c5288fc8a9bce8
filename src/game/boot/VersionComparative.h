#pragma once

#include <string_view>

#include "game/define/AppDefine.h"

namespace game {

// True only when `serverVersion` is strictly newer than `appVersion`. Both are read as two to
// four dot-separated non-negative integers (major.minor[.build[.revision]]); a missing
// component ranks below 0, so "1.0" is older than "1.0.0". An empty server version, or a text
// that is no such version, is not newer; the unreadable case logs
// "<reason> VersionComparative Exception caught." as an error.
bool VersionComparative(std::string_view serverVersion,
                        std::string_view appVersion = AppDefine::AppVersion);

}  // namespace game
