/*
 * Checks the cipher against a fixed known file, by round trips, and with input it has to refuse.
 * KnownFile is the shared reference: the first test compares both directions with it, and the
 * refusal cases are made by damaging a copy or changing the key.
 */
#include "engine/crypto/Aes128Cbc.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using Bytes = Aes128Cbc::Bytes;

Bytes BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// The bytes 0 to 15, a fixed IV that makes the ciphertext repeatable and so comparable byte by
// byte.
Bytes CountingIv() {
    Bytes iv;
    for (int i = 0; i < 16; ++i) iv.push_back(static_cast<std::uint8_t>(i));
    return iv;
}

// {"coin":120} under key "KeyA-0123456789a" and IV 00 01 … 0f, as `openssl enc -aes-128-cbc`
// writes it: saved files of earlier builds look like this and must keep opening.
Bytes KnownFile() {
    Bytes file = CountingIv();
    for (std::uint8_t b : {0xb3, 0x1b, 0xf2, 0x49, 0x43, 0x2a, 0x2a, 0xf1, 0xf8, 0xf8, 0x5e, 0x8f,
                           0x4d, 0x43, 0xef, 0x26}) {
        file.push_back(b);
    }
    return file;
}

// Needs the overload that takes an IV, since a random one would give different bytes on each run.
TEST(Aes128CbcTest, MatchesOpensslEncInBothDirections) {
    auto sealed = Aes128Cbc::Encrypt(BytesOf(R"({"coin":120})"), "KeyA-0123456789a", CountingIv());
    ASSERT_TRUE(sealed.ok()) << sealed.error().message;
    EXPECT_EQ(*sealed, KnownFile());
    auto plain = Aes128Cbc::Decrypt(KnownFile(), "KeyA-0123456789a");
    ASSERT_TRUE(plain.ok()) << plain.error().message;
    EXPECT_EQ(*plain, BytesOf(R"({"coin":120})"));
}

TEST(Aes128CbcTest, EachEncryptionDrawsAFreshIvAndPadsToWholeBlocks) {
    const std::string key = "RoundTripKey0001";
    // The lengths sit around the block edge: none, one short of a block, exactly one, one over,
    // and many blocks.
    for (size_t length : {0u, 15u, 16u, 17u, 1000u}) {
        const Bytes plain(length, static_cast<std::uint8_t>('a' + length % 26));
        auto first = Aes128Cbc::Encrypt(plain, key);
        auto second = Aes128Cbc::Encrypt(plain, key);
        ASSERT_TRUE(first.ok() && second.ok()) << length;
        EXPECT_NE(Bytes(first->begin(), first->begin() + 16),
                  Bytes(second->begin(), second->begin() + 16));
        // A full block still gains a whole block of padding: 15 bytes seal to 32, 16 bytes to 48,
        // and 1000 bytes to 16 + 63 * 16 = 1024.
        EXPECT_EQ(first->size(), 16 + (length / 16 + 1) * 16) << length;
        EXPECT_EQ(*Aes128Cbc::Decrypt(*first, key), plain) << length;
        EXPECT_EQ(*Aes128Cbc::Decrypt(*second, key), plain) << length;
    }
}

struct RefusalCase {
    const char* name;
    Bytes sealed;
    std::string key;
    base::Error::Code code;
};

class Aes128CbcRefusalTest : public testing::TestWithParam<RefusalCase> {};

// Decrypt checks the key length before the data, so the cases with a bad key length expect
// InvalidArgument even though their file is intact.
TEST_P(Aes128CbcRefusalTest, FailsWithoutReturningGarbage) {
    const RefusalCase& refusal = GetParam();
    auto plain = Aes128Cbc::Decrypt(refusal.sealed, refusal.key);
    ASSERT_FALSE(plain.ok());
    EXPECT_EQ(plain.error().code, refusal.code) << plain.error().message;
}

// Takes the file by value, so the cut is made on a copy.
Bytes Torn(Bytes file, size_t length) {
    file.resize(length);
    return file;
}

// The file has a single ciphertext block, so flipping one bit of it garbles the whole decrypted
// block, padding included.
Bytes Tampered(Bytes file) {
    file.back() ^= 0x01;
    return file;
}

// Empty, OnlyAnIv and TornBlock hold 0, 16 and 31 bytes, all under the 32-byte minimum, and are
// refused before the cipher runs. WrongKey and LastByteChanged have a valid length and fail in the
// cipher's final step.
INSTANTIATE_TEST_SUITE_P(
    BadInput, Aes128CbcRefusalTest,
    testing::Values(
        RefusalCase{"WrongKey", KnownFile(), "KeyB-0123456789a", base::Error::Code::BadData},
        RefusalCase{"LastByteChanged", Tampered(KnownFile()), "KeyA-0123456789a",
                    base::Error::Code::BadData},
        RefusalCase{"OnlyAnIv", Torn(KnownFile(), 16), "KeyA-0123456789a",
                    base::Error::Code::BadData},
        RefusalCase{"TornBlock", Torn(KnownFile(), 31), "KeyA-0123456789a",
                    base::Error::Code::BadData},
        RefusalCase{"Empty", {}, "KeyA-0123456789a", base::Error::Code::BadData},
        RefusalCase{"ShortKey", KnownFile(), "KeyA-012345", base::Error::Code::InvalidArgument},
        RefusalCase{"LongKey", KnownFile(), std::string(32, 'k'),
                    base::Error::Code::InvalidArgument}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST(Aes128CbcTest, RefusesToEncryptWithABadKeyOrIv) {
    EXPECT_EQ(Aes128Cbc::Encrypt(BytesOf("{}"), "short").error().code,
              base::Error::Code::InvalidArgument);
    // The key is good here, because a bad one would be reported first and hide the check on the
    // 8-byte IV.
    EXPECT_EQ(Aes128Cbc::Encrypt(BytesOf("{}"), "KeyA-0123456789a", Bytes(8)).error().code,
              base::Error::Code::InvalidArgument);
}

}  // namespace
}  // namespace engine
