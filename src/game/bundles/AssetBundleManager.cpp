#include "game/bundles/AssetBundleManager.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "base/Log.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/BundleCache.h"
#include "engine/core/Application.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestPump.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/External/StringFormat.h"
#include "game/bundles/BundleRequest.h"
#include "game/bundles/CacheWriter.h"
#include "game/bundles/ResourceLoader.h"
#include "game/define/AppDefine.h"
#include "game/net/WebAPIManager.h"
#include "game/save/UserDataManager.h"

namespace game {
namespace {

using ErrorCode = AssetBundleManager::ErrorCode;
using ManifestType = AssetBundleManager::ManifestType;

struct LoadedBundle {
    std::shared_ptr<engine::Bundle> bundle;
    // Loads reading from it now; it is unloaded only while this is 0.
    int users = 0;
};

struct State {
    std::string serverRootPath;
    std::array<std::optional<engine::BundleManifest>, static_cast<size_t>(ManifestType::Num)>
        manifest;
    AssetBundleMap map;
    std::map<std::string, LoadedBundle, std::less<>> loadedBundles;
    // Bundles being fetched now; a second step wanting one waits for the first.
    std::set<std::string, std::less<>> inFlight;
    engine::WebRequestPump* pump = nullptr;
    std::string caFile;
    bool transportSet = false;
    engine::Renderer* renderer = nullptr;
    std::string cacheRoot;
    // Declared before the cache: its stores use the cache and must end first.
    std::unique_ptr<CacheWriter> writer = std::make_unique<CacheWriter>();
    std::unique_ptr<engine::BundleCache> cache;
};

State& state() {
    static State s_state;
    return s_state;
}

std::string JoinUrl(const std::string& base, std::string_view name) {
    if (base.empty()) return std::string(name);
    return base.back() == '/' ? base + std::string(name) : base + "/" + std::string(name);
}

void LogTransferError(const std::string& error, const std::string& url) {
    base::Log::Error(External::StringFormat::Format("error:{0}\n{1}", error, url));
}

// Marks a bundle as in flight for as long as the fetching step lives, also when its routine
// is destroyed half-way.
class InFlightMark {
public:
    explicit InFlightMark(std::string name) : m_name(std::move(name)) {
        state().inFlight.insert(m_name);
    }
    ~InFlightMark() { state().inFlight.erase(m_name); }
    InFlightMark(const InFlightMark&) = delete;
    InFlightMark& operator=(const InFlightMark&) = delete;

private:
    std::string m_name;
};

// The bundles one asset load reads from, counted as used until the load ends (or its routine
// is destroyed).
class BundleUse {
public:
    BundleUse() = default;
    BundleUse(const BundleUse&) = delete;
    BundleUse& operator=(const BundleUse&) = delete;
    ~BundleUse() { Release(); }

    void Acquire(const std::string& name) {
        auto found = state().loadedBundles.find(name);
        if (found == state().loadedBundles.end()) return;
        ++found->second.users;
        m_held.push_back({name, found->second.bundle});
    }
    std::shared_ptr<engine::Bundle> Find(std::string_view name) const {
        for (const auto& held : m_held) {
            if (held.name == name) return held.bundle;
        }
        return nullptr;
    }
    void Release() {
        for (const auto& held : m_held) {
            auto found = state().loadedBundles.find(held.name);
            if (found != state().loadedBundles.end() && found->second.bundle == held.bundle &&
                found->second.users > 0) {
                --found->second.users;
            }
        }
        m_held.clear();
    }

private:
    struct Held {
        std::string name;
        std::shared_ptr<engine::Bundle> bundle;
    };
    std::vector<Held> m_held;
};

// Awaits one of the calls above with its own result and, for asset loads, the bundles used.
engine::Routine CoLoadWithDependencies(std::string urlBase, std::string assetBundleName,
                                       ManifestType manifestType, ErrorCode* result,
                                       BundleUse* use);

}  // namespace

// ---- Settings -------------------------------------------------------------------------------

void AssetBundleManager::Setup(const std::string& root) {
    ResetStateAll();
    state().serverRootPath = root.empty() ? engine::Application::streamingAssetsPath() : root;
    // From now on scenes listed in the asset path table load their bundles first.
    InstallSceneBundleLoader();
}

const std::string& AssetBundleManager::serverRootPath() { return state().serverRootPath; }

namespace {

// Before any Setup the bundles come from the read-only data folder, as after Setup("").
std::string RootPath() {
    const std::string& root = state().serverRootPath;
    return root.empty() ? engine::Application::streamingAssetsPath() : root;
}

}  // namespace

std::string AssetBundleManager::GetAssetBundleUrlBaseForOutGame() {
    return JoinUrl(RootPath(), std::string("AssetBundle/") + AppDefine::AssetBundleVersion + "/" +
                                   GetBuildTargetName() + "/OutGame");
}

std::string AssetBundleManager::GetAssetBundleUrlBaseForInGame() {
    return JoinUrl(RootPath(), std::string("AssetBundle/") + AppDefine::AssetBundleVersion + "/" +
                                   GetBuildTargetName() + "/InGame");
}

void AssetBundleManager::SetTransport(engine::WebRequestPump* pump, std::string caFile) {
    state().pump = pump;
    state().caFile = std::move(caFile);
    state().transportSet = pump != nullptr;
}

engine::WebRequestPump* AssetBundleManager::pump() {
    if (state().transportSet) return state().pump;
    return WebAPIManager::exists() ? WebAPIManager::instance()->transport().pump : nullptr;
}

const std::string& AssetBundleManager::caFile() {
    if (state().transportSet) return state().caFile;
    static const std::string none;
    return WebAPIManager::exists() ? WebAPIManager::instance()->transport().caFile : none;
}

void AssetBundleManager::SetRenderer(engine::Renderer* renderer) { state().renderer = renderer; }

engine::BundleCache& AssetBundleManager::cache() {
    State& s = state();
    const std::string root =
        s.cacheRoot.empty() ? engine::Application::temporaryCachePath() : s.cacheRoot;
    if (!s.cache || s.cache->folder() != engine::BundleCache(root).folder()) {
        s.writer->Drain();
        s.cache = std::make_unique<engine::BundleCache>(root);
    }
    return *s.cache;
}

void AssetBundleManager::SetCacheRoot(const std::string& root) {
    state().writer->Drain();
    state().cacheRoot = root;
    state().cache.reset();
}

void AssetBundleManager::WaitForCacheWrites() { state().writer->Drain(); }

void AssetBundleManager::ResetStateAll() {
    ResetErrorCode();
    ResetRetry();
    ResetCancel();
}

void AssetBundleManager::ResetForTesting() {
    state().writer->Drain();
    state() = State{};
    ResourceLoader::instance().SetBundleLoader(nullptr);
    ResetStateAll();
}

// ---- Manifests and map ----------------------------------------------------------------------

engine::Routine AssetBundleManager::CoWaitForChoice(ErrorCallback errorCallBack, bool& retry) {
    errorCallBack();
    co_await engine::Until([] { return s_isRetry || s_isCancel; });
    // Retry wins when both are set.
    retry = s_isRetry;
}

engine::Routine AssetBundleManager::DownLoadManifestRelated(ErrorCallback errorCallBack) {
    const std::string outGameBase = GetAssetBundleUrlBaseForOutGame();
    const std::string inGameBase = GetAssetBundleUrlBaseForInGame();
    const std::string manifestName = GetBuildTargetName();

    // The cache is a folder: ready once it exists.
    co_await engine::Until([] {
        std::error_code error;
        std::filesystem::create_directories(cache().folder(), error);
        return std::filesystem::is_directory(cache().folder(), error);
    });

    for (int item = 0; item < 3;) {
        if (item == 0) {
            co_await LoadAssetBundleManifest(outGameBase, manifestName, ManifestType::OutGame);
        } else if (item == 1) {
            co_await LoadAssetBundleManifest(inGameBase, manifestName, ManifestType::InGame);
        } else {
            co_await LoadAssetBundleMap(outGameBase, std::string(AssetBundleMapFileName));
        }
        if (!isErrorCode()) {
            ++item;
            continue;
        }
        if (!errorCallBack) co_return;
        bool retry = false;
        co_await CoWaitForChoice(errorCallBack, retry);
        if (!retry) co_return;
        ResetStateAll();
    }
}

engine::Routine AssetBundleManager::LoadAssetBundleManifest(std::string urlBase,
                                                            std::string assetBundleName,
                                                            ManifestType manifestType) {
    ResetStateAll();
    // The manifest always comes from the network, never from the cache.
    co_await Download(urlBase, assetBundleName, false, manifestType, nullptr);
    if (isErrorCode()) co_return;
    auto found = state().loadedBundles.find(assetBundleName);
    if (found == state().loadedBundles.end()) {
        s_errorCode = ErrorCode::NetworkError;
        co_return;
    }
    auto manifest = engine::BundleManifest::FromBundle(*found->second.bundle);
    if (manifest) {
        state().manifest[static_cast<size_t>(manifestType)] = std::move(manifest).value();
    } else {
        // A manifest that does not read is a failed download: the player may retry.
        LogTransferError(manifest.error().message, JoinUrl(urlBase, assetBundleName));
        s_errorCode = ErrorCode::NetworkError;
    }
    LoadedAssetBundlesAllClear(false);
}

engine::Routine AssetBundleManager::LoadAssetBundleMap(std::string urlBase, std::string mapName) {
    ResetStateAll();
    const std::string url = JoinUrl(urlBase, mapName);
    std::string text;
    long status = 0;
    std::string error;
    if (!IsHttpUrl(url)) {
        auto bytes = engine::ReadFileBytes(LocalPath(url));
        if (bytes) {
            text.assign(reinterpret_cast<const char*>(bytes->data()), bytes->size());
            status = 200;
        } else {
            error = bytes.error().message;
        }
    } else if (engine::WebRequestPump* transport = pump()) {
        auto request = engine::WebRequest::Get(url);
        if (!caFile().empty()) request->SetCaFile(caFile());
        if (auto sent = request->Send(*transport); !sent) {
            error = sent.error().message;
        } else {
            co_await engine::Until([&request] { return request->isDone(); });
            status = request->responseCode();
            if (request->outcome() == engine::WebRequest::Outcome::Success) {
                text = std::string(request->text());
            } else {
                error =
                    request->error().empty() ? "HTTP " + std::to_string(status) : request->error();
            }
        }
    } else {
        error = "no transport for bundle requests";
    }
    if (!error.empty()) {
        LogTransferError(error, url);
        s_errorCode = ErrorCode::NetworkError;
        co_return;
    }
    auto data = engine::AssetBundleMapData::Parse(text, url);
    if (!data) {
        // A map that does not read counts as a failed transfer, so the player can retry.
        LogTransferError(data.error().message, url);
        s_errorCode = ErrorCode::NetworkError;
        co_return;
    }
    ResetErrorCode();
    base::Log::Info("http response code:" + std::to_string(status) + " " + mapName);
    state().map.ConvertJsonToDictionary(*data);
}

// ---- Downloads ------------------------------------------------------------------------------

engine::Routine AssetBundleManager::DownLoadAssetBundleOutGame(ErrorCallback errorCallBack,
                                                               ProgressCallback onProgress) {
    return CoDownloadSet(ManifestType::OutGame, std::move(errorCallBack), std::move(onProgress));
}

engine::Routine AssetBundleManager::DownloadAssetBundleInGame(ErrorCallback errorCallBack,
                                                              ProgressCallback onProgress) {
    return CoDownloadSet(ManifestType::InGame, std::move(errorCallBack), std::move(onProgress));
}

engine::Routine AssetBundleManager::CoDownloadSet(ManifestType manifestType,
                                                  ErrorCallback errorCallBack,
                                                  ProgressCallback onProgress) {
    ResetStateAll();
    const std::string base = manifestType == ManifestType::OutGame
                                 ? GetAssetBundleUrlBaseForOutGame()
                                 : GetAssetBundleUrlBaseForInGame();
    const engine::BundleManifest* manifest = GetManifest(manifestType);
    const std::vector<std::string> names =
        manifest ? manifest->GetAllAssetBundles() : std::vector<std::string>{};
    // Several bundles travel at once, each on a kept-alive connection of the pump, so the set
    // arrives at the wire's speed instead of one bundle every frame or two. Each download is a
    // routine of its own, stepped here; progress adds up what is on its way.
    struct Slot {
        size_t index = 0;
        engine::Routine routine;
        ErrorCode result = ErrorCode::None;
        int bytes = 0;
        std::optional<int> completedBytes;
    };
    std::deque<size_t> queue;
    for (size_t index = 0; index < names.size(); ++index) queue.push_back(index);
    std::vector<std::unique_ptr<Slot>> running;
    std::vector<size_t> failed;
    ErrorCode firstError = ErrorCode::None;
    while (!queue.empty() || !running.empty()) {
        // After a failure no new bundle starts; those under way finish first.
        while (failed.empty() && running.size() < MaxParallelDownloads && !queue.empty()) {
            auto slot = std::make_unique<Slot>();
            slot->index = queue.front();
            queue.pop_front();
            Slot* owner = slot.get();
            slot->routine = CoDownload(
                base, names[slot->index], true, manifestType,
                [owner](int bytes, bool complete) {
                    owner->bytes = complete ? 0 : bytes;
                    if (complete) owner->completedBytes = bytes;
                },
                &slot->result);
            slot->routine.Begin();
            running.push_back(std::move(slot));
        }
        if (onProgress) {
            int underWay = 0;
            for (const auto& slot : running) underWay += slot->bytes;
            onProgress(underWay, false);
        }
        if (std::any_of(running.begin(), running.end(),
                        [](const auto& slot) { return !slot->routine.isDone(); })) {
            co_await engine::NextFrame();
            for (auto& slot : running) slot->routine.Step(engine::Routine::Phase::Update);
        }
        for (auto& slot : running) {
            if (!slot->routine.isDone()) continue;
            if (slot->result != ErrorCode::None) {
                failed.push_back(slot->index);
                if (firstError == ErrorCode::None) firstError = slot->result;
            } else if (onProgress && slot->completedBytes) {
                onProgress(*slot->completedBytes, true);
            }
            slot.reset();
        }
        std::erase(running, nullptr);
        // Into the cache only: what arrived leaves memory at once.
        LoadedAssetBundlesAllClear(false);
        if (running.empty() && !failed.empty()) {
            // The downloads that went on after the failure may have reset the shared code.
            s_errorCode = firstError;
            if (!errorCallBack) co_return;
            bool retry = false;
            co_await CoWaitForChoice(errorCallBack, retry);
            if (!retry) co_return;
            ResetStateAll();
            queue.insert(queue.begin(), failed.begin(), failed.end());
            failed.clear();
            firstError = ErrorCode::None;
        }
    }
}

engine::Routine AssetBundleManager::Download(std::string urlBase, std::string assetBundleName,
                                             bool withHash, ManifestType manifestType,
                                             ProgressCallback onProgress) {
    return CoDownload(std::move(urlBase), std::move(assetBundleName), withHash, manifestType,
                      std::move(onProgress), nullptr);
}

engine::Routine AssetBundleManager::CoDownload(std::string urlBase, std::string assetBundleName,
                                               bool withHash, ManifestType manifestType,
                                               ProgressCallback onProgress, ErrorCode* result) {
    auto finish = [result](ErrorCode code) {
        s_errorCode = code;
        if (result) *result = code;
    };
    State& s = state();
    // The same bundle asked for twice at once is fetched once: wait for the first fetch.
    co_await engine::While([&s, &assetBundleName] { return s.inFlight.contains(assetBundleName); });
    if (s.loadedBundles.contains(assetBundleName)) {
        finish(ErrorCode::None);
        co_return;
    }

    const std::string url = JoinUrl(urlBase, assetBundleName);
    std::unique_ptr<BundleRequest> request;
    if (withHash) {
        const engine::BundleManifest* manifest = GetManifest(manifestType);
        const std::optional<std::string> hash =
            manifest ? manifest->GetAssetBundleHash(assetBundleName) : std::nullopt;
        if (!hash) {
            LogTransferError("the manifest lists no bundle \"" + assetBundleName + "\"", url);
            finish(ErrorCode::NotFoundData);
            co_return;
        }
        BundleRequest::CacheKey key{AssetBundleMap::BareName(assetBundleName), *hash};
        // A copy of this name still being written is neither read nor removed meanwhile.
        co_await engine::While([&s, &key] { return s.writer->isBusy(key.name); });
        if (engine::BundleCache::IsValidName(key.name)) {
            if (auto removed = cache().RemoveOtherVersions(key.name, key.hash); !removed) {
                base::Log::Warning(removed.error().message);
            }
        }
        request = BundleRequest::Cached(url, std::move(key), cache(), *s.writer);
    } else {
        request = BundleRequest::Plain(url);
    }

    InFlightMark mark(assetBundleName);
    engine::WebRequestPump* transport = pump();
    if (!transport && IsHttpUrl(url)) {
        LogTransferError("no transport for bundle requests", url);
        finish(ErrorCode::NetworkError);
        co_return;
    }
    request->Send(transport, caFile());
    const std::int32_t size = s.map.GetAssetBundleSize(assetBundleName);
    while (!request->isDone()) {
        if (onProgress) {
            onProgress(static_cast<int>(request->downloadProgress() * static_cast<float>(size)),
                       false);
        }
        co_await engine::NextFrame();
    }
    if (request->isError()) {
        LogTransferError(request->error(), url);
        finish(ErrorCode::NetworkError);
        co_return;
    }
    if (onProgress) onProgress(size, true);
    finish(ErrorCode::None);
    base::Log::Info("http response code:" +
                    std::to_string(request->fromCache() ? 200 : request->responseCode()) + " " +
                    assetBundleName);
    s.loadedBundles[assetBundleName] = LoadedBundle{request->TakeBundle(), 0};
}

engine::Routine AssetBundleManager::LoadAssetBundle(std::string urlBase,
                                                    std::string assetBundleName,
                                                    ManifestType manifestType) {
    return CoLoadAssetBundle(std::move(urlBase), std::move(assetBundleName), manifestType, nullptr);
}

engine::Routine AssetBundleManager::CoLoadAssetBundle(std::string urlBase,
                                                      std::string assetBundleName,
                                                      ManifestType manifestType,
                                                      ErrorCode* result) {
    co_await CoLoadWithDependencies(std::move(urlBase), std::move(assetBundleName), manifestType,
                                    result, nullptr);
}

namespace {

engine::Routine CoLoadWithDependencies(std::string urlBase, std::string assetBundleName,
                                       ManifestType manifestType, ErrorCode* result,
                                       BundleUse* use) {
    ErrorCode outcome = ErrorCode::None;
    const engine::BundleManifest* manifest = AssetBundleManager::GetManifest(manifestType);
    std::vector<std::string> names =
        manifest ? manifest->GetAllDependencies(assetBundleName) : std::vector<std::string>{};
    names.push_back(assetBundleName);
    for (const std::string& name : names) {
        co_await AssetBundleManager::Download(urlBase, name, true, manifestType, nullptr);
        outcome = AssetBundleManager::errorCode();
        if (outcome != ErrorCode::None) break;
        // Counted at once, so that another load ending meanwhile keeps it loaded.
        if (use) use->Acquire(name);
    }
    if (result) *result = outcome;
}

}  // namespace

// ---- Assets and scenes ----------------------------------------------------------------------

engine::Routine AssetBundleManager::CoLoadAsset(std::string assetPath, AssetDecoder decoder,
                                                ErrorCallback errorCallBack, bool isDeleteAuto) {
    const std::optional<std::string> bundleName = state().map.GetAssetBundleName(assetPath);
    if (!bundleName) {
        base::Log::Warning("AssetBundleManager: no bundle holds " + assetPath);
        s_errorCode = ErrorCode::NotFoundData;
        if (errorCallBack) errorCallBack();
        co_return;
    }
    BundleUse use;
    ErrorCode outcome = ErrorCode::None;
    co_await CoLoadWithDependencies(GetAssetBundleUrlBaseForOutGame(), *bundleName,
                                    ManifestType::OutGame, &outcome, &use);
    if (outcome != ErrorCode::None) {
        s_errorCode = outcome;
        if (errorCallBack) errorCallBack();
        use.Release();
        if (isDeleteAuto) LoadedAssetBundlesAllClear(false);
        co_return;
    }
    // The asset is read on the next frame, as a load that takes its time.
    co_await engine::NextFrame();
    std::shared_ptr<engine::Bundle> bundle = use.Find(*bundleName);
    bool loaded = false;
    if (bundle) {
        auto bytes = bundle->Read(assetPath);
        if (bytes) {
            loaded = decoder(*bytes, assetPath);
        } else {
            base::Log::Warning("AssetBundleManager: " + bytes.error().message);
        }
    }
    use.Release();
    if (!loaded) {
        s_errorCode = ErrorCode::NotFoundData;
        if (errorCallBack) errorCallBack();
    }
    if (isDeleteAuto) LoadedAssetBundlesAllClear(false);
}

engine::Routine AssetBundleManager::LoadScene(std::string assetPath, ErrorCallback errorCallBack) {
    const std::optional<std::string> bundleName = state().map.GetAssetBundleName(assetPath);
    if (!bundleName) {
        s_errorCode = ErrorCode::NotFoundData;
        if (errorCallBack) errorCallBack();
        co_return;
    }
    ErrorCode outcome = ErrorCode::None;
    co_await CoLoadAssetBundle(GetAssetBundleUrlBaseForOutGame(), *bundleName,
                               ManifestType::OutGame, &outcome);
    if (outcome != ErrorCode::None) {
        LoadedAssetBundlesAllClear(false);
        if (errorCallBack) errorCallBack();
    }
}

void AssetBundleManager::LoadedAssetBundlesAllClear(bool /*isUnloadAllLoadedObjects*/) {
    // Loaded objects own their data, so they stay usable either way.
    auto& loaded = state().loadedBundles;
    for (auto it = loaded.begin(); it != loaded.end();) {
        it = it->second.users == 0 ? loaded.erase(it) : std::next(it);
    }
}

bool AssetBundleManager::IsLoaded(std::string_view assetBundleName) {
    return state().loadedBundles.contains(assetBundleName);
}

size_t AssetBundleManager::loadedBundleCount() { return state().loadedBundles.size(); }

// ---- Manifests, sizes, version --------------------------------------------------------------

const engine::BundleManifest* AssetBundleManager::GetManifest(ManifestType manifestType) {
    if (manifestType == ManifestType::Num) return nullptr;
    const auto& manifest = state().manifest[static_cast<size_t>(manifestType)];
    return manifest ? &*manifest : nullptr;
}

const engine::BundleManifest* AssetBundleManager::GetInGameManifest() {
    return GetManifest(ManifestType::InGame);
}

const AssetBundleMap& AssetBundleManager::map() { return state().map; }

std::int64_t AssetBundleManager::GetDownloadAssetBundleSizeInByte() {
    return state().map.GetDownloadAssetBundleSizeInByte();
}

float AssetBundleManager::GetDownloadAssetBundleSizeInMB() {
    return state().map.GetDownloadAssetBundleSizeInMB();
}

bool AssetBundleManager::IsDownloadAssetBundle() {
    UserDataManager* store = UserDataManager::exists() ? UserDataManager::instance() : nullptr;
    if (!store) return true;
    return store->configData().resourceVersion != AppDefine::AssetBundleVersion;
}

void AssetBundleManager::UpdateCachedResourceVersion() {
    UserDataManager* store = UserDataManager::exists() ? UserDataManager::instance() : nullptr;
    if (!store) return;
    store->configData().resourceVersion = AppDefine::AssetBundleVersion;
    store->Save(SaveDataType::Config);
}

void AssetBundleManager::ClearCache() {
    if (UserDataManager* store =
            UserDataManager::exists() ? UserDataManager::instance() : nullptr) {
        store->configData().resourceVersion.clear();
        store->Save(SaveDataType::Config);
    }
    state().writer->Drain();
    if (auto cleared = cache().Clear(); !cleared) base::Log::Warning(cleared.error().message);
    base::Log::Info("CacheClear!");
}

// ---- Asset types ----------------------------------------------------------------------------

template <>
std::optional<engine::Bytes> AssetBundleManager::AssetType<engine::Bytes>::Decode(
    const engine::Bytes& bytes, std::string_view /*path*/) {
    return bytes;
}

template <>
std::optional<engine::Image> AssetBundleManager::AssetType<engine::Image>::Decode(
    const engine::Bytes& bytes, std::string_view path) {
    auto image = engine::Image::Decode(bytes);
    if (!image) {
        base::Log::Warning("AssetBundleManager: " + std::string(path) + " is not a picture");
        return std::nullopt;
    }
    return std::move(image).value();
}

template <>
std::optional<std::shared_ptr<const engine::Texture>>
AssetBundleManager::AssetType<std::shared_ptr<const engine::Texture>>::Decode(
    const engine::Bytes& bytes, std::string_view path) {
    engine::Renderer* renderer = state().renderer;
    if (!renderer) {
        base::Log::Error("AssetBundleManager: no renderer to make a texture of " +
                         std::string(path));
        return std::nullopt;
    }
    auto texture = engine::Texture::Decode(*renderer, bytes);
    if (!texture) {
        base::Log::Warning("AssetBundleManager: " + std::string(path) + " is not a picture");
        return std::nullopt;
    }
    return std::make_shared<const engine::Texture>(std::move(texture).value());
}

template <>
std::optional<engine::ui::Sprite> AssetBundleManager::AssetType<engine::ui::Sprite>::Decode(
    const engine::Bytes& bytes, std::string_view path) {
    auto texture = AssetType<std::shared_ptr<const engine::Texture>>::Decode(bytes, path);
    if (!texture) return std::nullopt;
    engine::ui::Sprite sprite;
    sprite.texture = std::move(*texture);
    return sprite;
}

// ---- Scene loader ---------------------------------------------------------------------------

namespace {

class AssetBundleSceneLoader final : public SceneBundleLoader {
public:
    engine::Routine CoLoadSceneBundle(std::string assetPath,
                                      std::function<void(const std::string&)> onError) override {
        AssetBundleManager::ErrorCallback errorCallBack;
        if (onError) {
            errorCallBack = [onError, assetPath] {
                onError("the bundles of " + assetPath + " could not be loaded");
            };
        }
        return AssetBundleManager::LoadScene(std::move(assetPath), std::move(errorCallBack));
    }
    void UnloadAllLoadedBundles() override {
        AssetBundleManager::LoadedAssetBundlesAllClear(false);
    }
};

}  // namespace

void AssetBundleManager::InstallSceneBundleLoader() {
    static AssetBundleSceneLoader s_loader;
    ResourceLoader::instance().SetBundleLoader(&s_loader);
}

}  // namespace game
