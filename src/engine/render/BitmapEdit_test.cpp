#include "engine/render/BitmapEdit.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(BitmapEditTest, ShrinksTheLongerSideToTheLimitAveragingPixels) {
    Bitmap picture = Bitmap::Filled(1000, 2000, {200, 100, 50, 255});
    for (int x = 0; x < 1000; ++x) picture.SetPixel(x, 2, {0, 0, 0, 255});
    const Bitmap small = ScaleDownToFit(picture, 1024);
    EXPECT_EQ(small.width(), 512);
    EXPECT_EQ(small.height(), 1024);
    EXPECT_EQ(small.Pixel(100, 500).r, 200);
    // The second row covers source rows 1 and 2: half the black line, half the colour.
    EXPECT_EQ(small.Pixel(100, 1).r, 100);
    // Already small enough, or no limit: unchanged.
    EXPECT_EQ(ScaleDownToFit(picture, 4000).size(), picture.size());
    EXPECT_EQ(ScaleDownToFit(picture, 0).size(), picture.size());
}

TEST(BitmapEditTest, CropsToTheAreaClippedToThePicture) {
    Bitmap picture = Bitmap::Filled(10, 8, {1, 2, 3, 255});
    picture.SetPixel(6, 5, {9, 9, 9, 255});
    const Bitmap part = Crop(picture, {4, 3, 4, 4});
    EXPECT_EQ(part.size(), (SizeI{4, 4}));
    EXPECT_EQ(part.Pixel(2, 2).r, 9);
    EXPECT_EQ(Crop(picture, {8, 6, 10, 10}).size(), (SizeI{2, 2}));
    EXPECT_TRUE(Crop(picture, {20, 20, 5, 5}).empty());
}

}  // namespace
}  // namespace engine
