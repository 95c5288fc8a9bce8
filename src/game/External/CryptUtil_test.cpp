/*
 * Checks CryptUtil against one fixed ciphertext and against its own output. The fixed file pins
 * the layout, IV first and ciphertext after it, which a round trip alone would not. The other
 * cases expect failures for a wrong key, malformed keys and truncated data.
 */
#include "game/External/CryptUtil.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Log.h"

namespace External {
namespace {

CryptUtil::Bytes BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// {"coin":120} under key "KeyA-0123456789a" and IV 00 01 … 0f, as openssl enc writes it.
CryptUtil::Bytes KnownFile() {
    // Ends up 32 bytes long: the 16 IV bytes and one block, since the 12 characters of the text
    // are padded with four bytes.
    CryptUtil::Bytes file;
    for (int i = 0; i < 16; ++i) file.push_back(static_cast<std::uint8_t>(i));
    for (std::uint8_t b : {0xb3, 0x1b, 0xf2, 0x49, 0x43, 0x2a, 0x2a, 0xf1, 0xf8, 0xf8, 0x5e, 0x8f,
                           0x4d, 0x43, 0xef, 0x26}) {
        file.push_back(b);
    }
    return file;
}

TEST(CryptUtilTest, DecryptsWhatOpensslEncrypted) {
    auto plain = CryptUtil::DecryptAES(KnownFile(), "KeyA-0123456789a");
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, BytesOf(R"({"coin":120})"));
}

TEST(CryptUtilTest, AWrongKeyIsAFailureNotGarbage) {
    base::CapturingLogSink log;
    EXPECT_FALSE(CryptUtil::DecryptAES(KnownFile(), "KeyB-0123456789a").has_value());
    // The empty result alone would not show why decryption failed, so the logged reason is checked
    // too.
    EXPECT_TRUE(log.Contains("wrong key or bad padding", base::Log::Level::Error));
}

TEST(CryptUtilTest, RoundTripsEveryLengthAroundABlock) {
    const std::string key = "RoundTripKey0001";
    for (size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 1000u}) {
        // The fill byte changes with the length, 'b' for 1 and 'm' for 1000. A length of 15 seals
        // to 32 bytes and 16 already to 48.
        const CryptUtil::Bytes plain(length, static_cast<std::uint8_t>('a' + length % 26));
        auto sealed = CryptUtil::EncryptAES(plain, key);
        ASSERT_TRUE(sealed.ok()) << length;
        // IV, then the text padded to whole blocks (a full block of padding when it fits).
        EXPECT_EQ(sealed->size(), 16 + (length / 16 + 1) * 16) << length;
        auto opened = CryptUtil::DecryptAES(*sealed, key);
        ASSERT_TRUE(opened.has_value()) << length;
        EXPECT_EQ(*opened, plain) << length;
    }
}

TEST(CryptUtilTest, RefusesKeysThatAreNotSixteenAsciiCharacters) {
    base::CapturingLogSink log;
    const CryptUtil::Bytes plain = BytesOf("{}");
    // Lengths 24 and 32 are valid for other AES variants but not for this one. The last two keys
    // do have 16 bytes, as each umlaut takes two in UTF-8, and fail on the character range
    // instead.
    for (std::string key :
         {std::string(""), std::string(15, 'k'), std::string(17, 'k'), std::string(24, 'k'),
          std::string(32, 'k'), std::string("ÄÖÜkkkkkkkkkk"), std::string("tab\tkkkkkkkkkkkk")}) {
        EXPECT_FALSE(CryptUtil::IsValidKey(key)) << key;
        EXPECT_FALSE(CryptUtil::EncryptAES(plain, key).ok()) << key;
        EXPECT_FALSE(CryptUtil::DecryptAES(KnownFile(), key).has_value()) << key;
    }
    EXPECT_TRUE(CryptUtil::IsValidKey("ZebraWhistle4Cup"));
}

TEST(CryptUtilTest, RefusesDataThatIsNotAnIvAndWholeBlocks) {
    base::CapturingLogSink log;
    CryptUtil::Bytes file = KnownFile();
    // 16 bytes hold just the IV, and 31 are one short of a whole block after it.
    EXPECT_FALSE(CryptUtil::DecryptAES({file.data(), 16}, "KeyA-0123456789a").has_value());
    EXPECT_FALSE(CryptUtil::DecryptAES({file.data(), 31}, "KeyA-0123456789a").has_value());
    EXPECT_FALSE(CryptUtil::DecryptAES({}, "KeyA-0123456789a").has_value());
}

}  // namespace
}  // namespace External
