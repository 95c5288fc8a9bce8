/*
 * Runs BundleCache against a temporary folder with two small real archives and their true hashes.
 * The tests follow a bundle through storing, opening, replacement by a new hash, arrival in
 * pieces, damage on disk and clearing, and check that bad names and hashes are refused. Most look
 * at the result through Has, Open and TotalSize, so leftover files show up as extra bytes. The
 * last test covers the default root and changes an environment variable while it runs.
 */
#include "engine/assets/BundleCache.h"

#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/ContentHash.h"
#include "engine/assets/testing/TestFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Builds a real one-entry archive, since Open accepts only bytes that libzip can read; different
// texts give different hashes.
Bytes MakeBundle(std::string_view text) {
    BundleWriter writer;
    const auto bytes = AsBytes(text);
    writer.Add("Assets/entry.txt", Bytes(bytes.begin(), bytes.end()));
    return writer.Finish().value();
}

// Members are initialised in declaration order, so the folder must come before the cache and the
// bundles before their hashes. GoogleTest makes a new fixture for each test, so each starts with
// an empty cache.
class BundleCacheTest : public testing::Test {
protected:
    testing_support::TestFolder m_folder;
    BundleCache m_cache{m_folder.path()};
    Bytes m_first = MakeBundle("first version");
    Bytes m_second = MakeBundle("second version");
    std::string m_firstHash = ContentHash(m_first);
    std::string m_secondHash = ContentHash(m_second);
};

TEST_F(BundleCacheTest, StoredBundleIsServedFromTheCache) {
    EXPECT_FALSE(m_cache.Has("chara_zaz", m_firstHash));
    auto absent = m_cache.Open("chara_zaz", m_firstHash);
    ASSERT_FALSE(absent.ok());
    EXPECT_EQ(absent.error().code, base::Error::Code::NotFound);

    ASSERT_TRUE(m_cache.Store("chara_zaz", m_firstHash, m_first).ok());
    EXPECT_TRUE(m_cache.Has("chara_zaz", m_firstHash));
    EXPECT_TRUE(fs::is_regular_file(m_folder.path() / "bundles" / "chara_zaz" / m_firstHash));
    EXPECT_EQ(m_cache.TotalSize(), m_first.size());

    // Opened twice without storing again: the same file serves both.
    const auto writtenAt = fs::last_write_time(m_cache.PathOf("chara_zaz", m_firstHash));
    for (int i = 0; i < 2; ++i) {
        auto bundle = m_cache.Open("chara_zaz", m_firstHash);
        ASSERT_TRUE(bundle.ok()) << bundle.error().message;
        auto text = (*bundle)->Read("Assets/entry.txt");
        ASSERT_TRUE(text.ok());
        EXPECT_EQ(text->size(), std::string_view("first version").size());
    }
    // An unchanged write time shows that Open did not rewrite the file.
    EXPECT_EQ(fs::last_write_time(m_cache.PathOf("chara_zaz", m_firstHash)), writtenAt);
}

TEST_F(BundleCacheTest, NewHashRemovesTheOlderCopyOfThatNameOnly) {
    ASSERT_TRUE(m_cache.Store("chara_zaz", m_firstHash, m_first).ok());
    // The same bytes and hash under a second name make a separate file, so replacing the version
    // of chara_zaz must leave this one alone.
    ASSERT_TRUE(m_cache.Store("chara_rudizu", m_firstHash, m_first).ok());
    ASSERT_TRUE(m_cache.Store("chara_zaz", m_secondHash, m_second).ok());

    EXPECT_TRUE(m_cache.Has("chara_zaz", m_secondHash));
    EXPECT_FALSE(m_cache.Has("chara_zaz", m_firstHash));
    EXPECT_TRUE(m_cache.Has("chara_rudizu", m_firstHash));
    EXPECT_EQ(m_cache.TotalSize(), m_first.size() + m_second.size());

    // The hash to keep is not cached under this name, so the name ends up with no version at all.
    ASSERT_TRUE(m_cache.RemoveOtherVersions("chara_rudizu", m_secondHash).ok());
    EXPECT_FALSE(m_cache.Has("chara_rudizu", m_firstHash));
}

// A bundle written as it arrives: invisible until committed, gone without a trace when given
// up, and once committed it replaces the name's older copy like a store.
TEST_F(BundleCacheTest, BundleWrittenOnArrivalAppearsOnlyWhenCommitted) {
    ASSERT_TRUE(m_cache.Store("chara_zaz", m_firstHash, m_first).ok());
    const auto half = std::span<const std::byte>(m_second).first(m_second.size() / 2);
    {
        // The inner scope destroys the partial file without a commit, which is how a download is
        // given up.
        auto dropped = m_cache.BeginStore("chara_zaz", m_secondHash);
        ASSERT_TRUE(dropped.ok()) << dropped.error().message;
        (*dropped)->Append(half);
        EXPECT_FALSE(m_cache.Has("chara_zaz", m_secondHash));
    }
    // Only the first version's bytes are counted, so the dropped half left nothing in the cache
    // folder.
    EXPECT_EQ(m_cache.TotalSize(), m_first.size());

    auto file = m_cache.BeginStore("chara_zaz", m_secondHash);
    ASSERT_TRUE(file.ok()) << file.error().message;
    (*file)->Append(half);
    (*file)->Append(std::span<const std::byte>(m_second).subspan(half.size()));
    // Even with all its bytes appended, the bundle stays invisible until CommitStore gives it its
    // name.
    EXPECT_FALSE(m_cache.Has("chara_zaz", m_secondHash));
    ASSERT_TRUE(m_cache.CommitStore("chara_zaz", m_secondHash, **file).ok());
    EXPECT_FALSE(m_cache.Has("chara_zaz", m_firstHash));
    auto bundle = m_cache.Open("chara_zaz", m_secondHash);
    ASSERT_TRUE(bundle.ok()) << bundle.error().message;
    EXPECT_EQ(m_cache.TotalSize(), m_second.size());

    // The name is refused at the start, before a file could be created outside the folder.
    EXPECT_FALSE(m_cache.BeginStore("../outside", m_firstHash).ok());
}

TEST_F(BundleCacheTest, RefusesBytesThatDoNotMatchTheirHash) {
    // The second bundle is offered under the first one's hash: both are valid, so only the hash
    // comparison can reject it.
    auto status = m_cache.Store("chara_zaz", m_firstHash, m_second);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().code, base::Error::Code::BadData);
    EXPECT_FALSE(m_cache.Has("chara_zaz", m_firstHash));
    EXPECT_EQ(m_cache.TotalSize(), 0u);
}

TEST_F(BundleCacheTest, DamagedFileIsDroppedOnOpenAndReported) {
    ASSERT_TRUE(m_cache.Store("chara_zaz", m_firstHash, m_first).ok());
    Bytes damaged = m_first;
    // Flips a single bit in the middle and keeps the length, so the damage shows only in the
    // contents.
    damaged[damaged.size() / 2] ^= std::byte{0x01};
    // Written straight to the cached path, because Store would refuse bytes that do not match the
    // hash.
    ASSERT_TRUE(WriteFileAtomically(m_cache.PathOf("chara_zaz", m_firstHash), damaged).ok());

    // The sink has to exist before Open runs in order to catch its warning.
    base::CapturingLogSink log;
    auto bundle = m_cache.Open("chara_zaz", m_firstHash);
    ASSERT_FALSE(bundle.ok());
    EXPECT_EQ(bundle.error().code, base::Error::Code::BadData);
    EXPECT_TRUE(log.Contains("chara_zaz", base::Log::Level::Warning));
    EXPECT_FALSE(m_cache.Has("chara_zaz", m_firstHash));

    // Fetched again, it is stored and served as usual.
    ASSERT_TRUE(m_cache.Store("chara_zaz", m_firstHash, m_first).ok());
    EXPECT_TRUE(m_cache.Open("chara_zaz", m_firstHash).ok());
}

TEST_F(BundleCacheTest, ClearRemovesEverything) {
    ASSERT_TRUE(m_cache.Store("a", m_firstHash, m_first).ok());
    ASSERT_TRUE(m_cache.Store("b", m_secondHash, m_second).ok());
    ASSERT_TRUE(m_cache.Clear().ok());
    EXPECT_FALSE(m_cache.Has("a", m_firstHash));
    EXPECT_FALSE(m_cache.Has("b", m_secondHash));
    EXPECT_EQ(m_cache.TotalSize(), 0u);
    EXPECT_TRUE(m_cache.Clear().ok());                           // clearing an empty cache is fine
    ASSERT_TRUE(m_cache.Store("a", m_firstHash, m_first).ok());  // and it works afterwards
}

TEST_F(BundleCacheTest, RefusesNamesAndHashesThatWouldLeaveTheFolder) {
    // Covers an empty name, parent references, both kinds of slash and a leading dot. Has must
    // answer false for them rather than probe a path outside the folder.
    for (const char* name : {"", "..", "../outside", "a/b", ".hidden", "a\\b"}) {
        auto status = m_cache.Store(name, m_firstHash, m_first);
        ASSERT_FALSE(status.ok()) << name;
        EXPECT_EQ(status.error().code, base::Error::Code::InvalidArgument) << name;
        EXPECT_FALSE(m_cache.Has(name, m_firstHash));
    }
    // The hash is a path segment too, so it is held to the same strictness even when the name is
    // valid.
    EXPECT_FALSE(m_cache.Store("a", "../../etc/passwd", m_first).ok());
    EXPECT_FALSE(m_cache.Open("a", "..").ok());
    EXPECT_EQ(m_cache.TotalSize(), 0u);
    // This is where "../outside" would have landed, one level above "bundles".
    EXPECT_FALSE(fs::exists(m_folder.path() / "outside"));
}

TEST(BundleCacheRootTest, FollowsXdgCacheHome) {
    const char* saved = std::getenv("XDG_CACHE_HOME");
    // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
    const std::string previous = saved ? saved : "";
    setenv("XDG_CACHE_HOME", "/tmp/xdg-cache-test", 1);
    EXPECT_EQ(BundleCache::DefaultRoot(), fs::path("/tmp/xdg-cache-test/tobirune"));
    // Constructing the cache only computes its path, so nothing is written under /tmp.
    BundleCache cache(BundleCache::DefaultRoot());
    EXPECT_EQ(cache.folder(), fs::path("/tmp/xdg-cache-test/tobirune/bundles"));
    // A variable that was unset is unset again rather than left empty, so later tests in the
    // process see the environment as it was.
    if (saved) {
        setenv("XDG_CACHE_HOME", previous.c_str(), 1);
    } else {
        unsetenv("XDG_CACHE_HOME");
    }
}

}  // namespace
}  // namespace engine
