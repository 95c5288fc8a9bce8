/*
 * Holds the one State that the bundle code shares, built on the first call to state(), and the
 * small helpers that choose the root path, join URLs and log failed transfers.
 */
#include "game/bundles/AssetBundleState.h"

#include "base/Log.h"
#include "engine/core/Application.h"
#include "game/External/StringFormat.h"

namespace game::bundle_detail {

State& state() {
    static State s_state;
    return s_state;
}

std::string JoinUrl(const std::string& base, std::string_view name) {
    if (base.empty()) return std::string(name);
    // Adds a slash only when the base lacks one: "a" and "a/" with "b" both give "a/b".
    return base.back() == '/' ? base + std::string(name) : base + "/" + std::string(name);
}

void LogTransferError(const std::string& error, const std::string& url) {
    base::Log::Error(External::StringFormat::Format("error:{0}\n{1}", error, url));
}

std::string RootPath() {
    const std::string& root = state().serverRootPath;
    return root.empty() ? engine::Application::streamingAssetsPath() : root;
}

}  // namespace game::bundle_detail
