/*
 * Checks that encrypted text comes back unchanged, that a changed key takes effect on the next
 * use, and that unusable keys or files give errors. The provider lambdas play the key's owner, and
 * the derivation counter shows when the cached bytes were replaced.
 */
#include "novel/FileEncryption.h"

#include <gtest/gtest.h>

namespace novel {
namespace {

TEST(FileEncryptionTest, RoundTripsWithARandomIv) {
    FileEncryption encryption;
    encryption.SetKeyProvider([] { return std::string("ZebraWhistle4Cup"); });
    const std::string plain = "{\"read\":[\"Start#0\"]}";
    auto first = encryption.Encrypt(plain);
    auto second = encryption.Encrypt(plain);
    ASSERT_TRUE(first.ok() && second.ok());
    // The same text and key must still give different bytes, because each call draws a new IV.
    EXPECT_NE(*first, *second);
    // The 20 bytes of plain text are padded to 32, and the IV makes 48.
    EXPECT_EQ(first->size() % 16, 0u);
    EXPECT_EQ(*encryption.Decrypt(*first), plain);
    EXPECT_EQ(*encryption.Decrypt(*second), plain);
    // Empty text still gets a full block of padding, so it survives the round trip.
    EXPECT_EQ(*encryption.Decrypt(*encryption.Encrypt("")), "");
}

TEST(FileEncryptionTest, AdoptsANewKeyAndDropsTheCachedBytes) {
    std::string ownersKey = "ZebraWhistle4Cup";
    int asked = 0;
    FileEncryption encryption;
    encryption.SetKeyProvider([&] {
        ++asked;
        return ownersKey;
    });
    auto sealed = encryption.Encrypt("secret");
    ASSERT_TRUE(sealed.ok());
    ASSERT_TRUE(encryption.Decrypt(*sealed).ok());
    EXPECT_EQ(asked, 2);                        // asked before every use…
    EXPECT_EQ(encryption.keyDerivations(), 1);  // …but the bytes are cached while it holds

    // The lambda holds ownersKey by reference, so the next call sees this change.
    ownersKey = "0123456789abcdef";
    auto other = encryption.Decrypt(*sealed);
    EXPECT_EQ(encryption.keyString(), "0123456789abcdef");
    EXPECT_EQ(encryption.keyDerivations(), 2);
    // A wrong key can by chance leave valid padding, so Decrypt may succeed with garbage; only
    // getting the original text back would be an error.
    EXPECT_FALSE(other.ok() && *other == "secret");
    auto resealed = encryption.Encrypt("secret");
    EXPECT_EQ(*encryption.Decrypt(*resealed), "secret");
}

TEST(FileEncryptionTest, RefusesBadKeysAndBadFiles) {
    FileEncryption encryption;
    EXPECT_FALSE(encryption.Encrypt("x").ok());  // no provider: no built-in key
    encryption.SetKeyProvider([] { return std::string("short"); });
    EXPECT_EQ(encryption.Encrypt("x").error().code, base::Error::Code::InvalidArgument);
    encryption.SetKeyProvider([] { return std::string("ZebraWhistle4Cup"); });
    EXPECT_FALSE(encryption.Decrypt("").ok());
    // After the 16-byte IV only 4 bytes remain, which is not a whole block.
    EXPECT_FALSE(encryption.Decrypt(std::string(20, 'x')).ok());
    auto sealed = *encryption.Encrypt("hello world, a longer text");
    sealed.pop_back();  // a torn file
    EXPECT_EQ(encryption.Decrypt(sealed).error().code, base::Error::Code::BadData);
}

}  // namespace
}  // namespace novel
