/*
 * Compares the one-call digest with published values, then uses that function as the reference for
 * the stream.
 */
#include "engine/crypto/Sha256.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// The span points into the text, so a temporary string may be passed only where the span is used
// within the same full expression.
std::span<const std::byte> BytesOf(const std::string& text) {
    return std::as_bytes(std::span(text.data(), text.size()));
}

std::string Hex(const Sha256Digest& digest) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t byte : digest) {
        // High half first, so the byte 0xe3 becomes "e3".
        text += Digits[byte >> 4];
        text += Digits[byte & 0x0f];
    }
    return text;
}

TEST(Sha256Test, KnownDigests) {
    EXPECT_EQ(Hex(Sha256(BytesOf(""))),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Hex(Sha256(BytesOf("abc"))),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// A download arrives in pieces of any size, empty ones included: the digest is the whole's.
TEST(Sha256Test, PiecesGiveTheDigestOfTheWholeAndFinishStartsAgain) {
    std::string whole;
    for (int i = 0; i < 5000; ++i) whole += static_cast<char>(i * 7 + 3);
    const Sha256Digest expected = Sha256(BytesOf(whole));
    Sha256Stream stream;
    // SHA-256 works on 64-byte blocks, so 63, 64 and 65 put the piece borders just before, on and
    // after a block's end.
    for (const size_t piece : {size_t{1}, size_t{63}, size_t{64}, size_t{65}, size_t{4096}}) {
        for (size_t at = 0; at < whole.size(); at += piece) {
            stream.Update(BytesOf(whole.substr(at, piece)));
            stream.Update({});
        }
        EXPECT_EQ(stream.Finish(), expected) << piece;
    }
    // Finishing with nothing added since the last Finish gives the digest of empty input.
    EXPECT_EQ(Hex(stream.Finish()), Hex(Sha256(BytesOf(""))));
}

}  // namespace
}  // namespace engine
