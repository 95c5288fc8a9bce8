#include "engine/render/Font.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Fonts made with Resized share one face, switching its size as each is used: used in any
// order they measure exactly as fonts with a face of their own.
TEST(FontTest, SizesSharingAFaceMeasureAsTheirOwnFaceWould) {
    const std::string path = Font::DefaultPath();
    if (path.empty()) GTEST_SKIP() << "no CJK font installed (fonts-noto-cjk)";
    auto small = Font::Open(path, 18);
    ASSERT_TRUE(small.ok()) << small.error().message;
    std::unique_ptr<Font> large = (*small)->Resized(44);
    auto ownSmall = Font::Open(path, 18);
    auto ownLarge = Font::Open(path, 44);
    ASSERT_TRUE(ownSmall.ok() && ownLarge.ok());
    EXPECT_EQ(large->pixelSize(), 44);
    for (int round = 0; round < 2; ++round) {
        for (const char32_t codepoint : {U'あ', U'W', U'。', U'漢'}) {
            EXPECT_EQ(large->Advance(codepoint), (*ownLarge)->Advance(codepoint));
            EXPECT_EQ((*small)->Advance(codepoint), (*ownSmall)->Advance(codepoint));
        }
        EXPECT_EQ((*small)->height(), (*ownSmall)->height());
        EXPECT_EQ(large->lineSkip(), (*ownLarge)->lineSkip());
        EXPECT_EQ(large->height(), (*ownLarge)->height());
    }
    EXPECT_GT(large->height(), (*small)->height());
    // The face stays open while a font of it is left.
    small->reset();
    EXPECT_TRUE(large->HasGlyph(U'あ'));
    EXPECT_EQ(large->Advance(U'W'), (*ownLarge)->Advance(U'W'));
}

}  // namespace
}  // namespace engine
