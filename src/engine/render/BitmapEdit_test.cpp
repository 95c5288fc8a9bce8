/*
 * Checks Crop with an area inside the picture, one hanging over its edge and one wholly outside.
 */
#include "engine/render/BitmapEdit.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(BitmapEditTest, CropsToTheAreaClippedToThePicture) {
    Bitmap picture = Bitmap::Filled(10, 8, {1, 2, 3, 255});
    picture.SetPixel(6, 5, {9, 9, 9, 255});
    const Bitmap part = Crop(picture, {4, 3, 4, 4});
    EXPECT_EQ(part.size(), (SizeI{4, 4}));
    // The marked pixel (6, 5) less the area's origin (4, 3).
    EXPECT_EQ(part.Pixel(2, 2).r, 9);
    EXPECT_EQ(Crop(picture, {8, 6, 10, 10}).size(), (SizeI{2, 2}));
    EXPECT_TRUE(Crop(picture, {20, 20, 5, 5}).empty());
}

}  // namespace
}  // namespace engine
