#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace bundlebuilder {

// The game loads pictures by key through the asset path table; a row whose asset path no
// out-game bundle holds fails only when a player reaches that screen. This finds such rows at
// build time. Returns one line per row ("key: asset path"), in table order. A missing or
// unreadable table gives no lines: the table's own loader reports those.
std::vector<std::string> FindUnbundledAssetPaths(const std::filesystem::path& tableFile,
                                                 const std::set<std::string>& outGamePaths);

}  // namespace bundlebuilder
