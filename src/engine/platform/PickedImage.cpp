/*
 * Turns a picture file into a bitmap of limited size, or into a PNG in a private folder. Read()
 * goes from cheap checks to costly ones: the size on disk, the dimensions in the header, and only
 * then decoding and shrinking. Prepare() builds on Read() and stores the encoded result.
 * FitInside() stands apart from that path and only computes a size.
 */
#include "engine/platform/PickedImage.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>

#include "engine/assets/FileBytes.h"
#include "engine/platform/PrivateFolder.h"

namespace engine {
namespace {

// Reads `count` bytes, at most 4 to fit the result, most significant first: 0x01 0x2C gives 300.
// There is no bounds check, so callers compare with the size of `bytes` beforehand.
std::uint32_t BigEndian(std::span<const std::byte> bytes, size_t at, size_t count) {
    std::uint32_t value = 0;
    for (size_t i = 0; i < count; ++i)
        value = value << 8 | std::to_integer<std::uint32_t>(bytes[at + i]);
    return value;
}

// The picture size a PNG or JPEG header announces, read without decoding anything.
std::optional<SizeI> HeaderSize(std::span<const std::byte> bytes) {
    static constexpr std::uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A PNG has its 8-byte signature, then the IHDR chunk's length and type (4 bytes each), then
    // width at 16 and height at 20, hence 24 bytes.
    if (bytes.size() >= 24 &&
        std::equal(PngSignature, PngSignature + 8, bytes.begin(),
                   [](std::uint8_t a, std::byte b) { return std::byte{a} == b; })) {
        // The cap keeps the cast to int positive. A width of 0x80000000 would otherwise turn
        // negative and slip under the upper limits in Read().
        return SizeI{static_cast<int>(std::min<std::uint32_t>(BigEndian(bytes, 16, 4), 1u << 30)),
                     static_cast<int>(std::min<std::uint32_t>(BigEndian(bytes, 20, 4), 1u << 30))};
    }
    if (bytes.size() < 4 || BigEndian(bytes, 0, 2) != 0xFFD8) return std::nullopt;
    // JPEG: walk the segments to the first start-of-frame marker.
    size_t at = 2;
    // Four bytes cover the marker and the length that follows it.
    while (at + 4 <= bytes.size()) {
        if (BigEndian(bytes, at, 1) != 0xFF) return std::nullopt;
        const std::uint32_t marker = BigEndian(bytes, at + 1, 1);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const std::uint32_t length = BigEndian(bytes, at + 2, 2);
        // 0xC0 to 0xCF are frame headers except for C4 (Huffman tables), C8 (reserved) and CC
        // (arithmetic coding conditions).
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // After the marker come the length (2 bytes), the precision (1), the height at +5 and
            // the width at +7, 9 bytes in all.
            if (at + 9 > bytes.size()) return std::nullopt;
            return SizeI{static_cast<int>(BigEndian(bytes, at + 7, 2)),
                         static_cast<int>(BigEndian(bytes, at + 5, 2))};
        }
        // The length includes its own two bytes, so a smaller value is malformed.
        if (length < 2) return std::nullopt;
        // The 2 skips the marker: a segment at 2 with length 16 leads to 20. A jump past the end
        // stops the loop, and no size is found.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

// Scales the longer side down to `maxSide`: 4000 x 3000 with 1024 gives 1024 x 768. A limit of 0
// or less means no limit, and a very thin picture keeps at least one pixel per side.
SizeI PickedImage::ShrunkSize(SizeI size, int maxSide) {
    const int longer = std::max(size.width, size.height);
    if (maxSide <= 0 || longer <= maxSide) return size;
    const double scale = static_cast<double>(maxSide) / longer;
    return {std::max(1, static_cast<int>(std::lround(size.width * scale))),
            std::max(1, static_cast<int>(std::lround(size.height * scale)))};
}

// Compares height per width to find the side that touches the box: in a 100 x 100 box, 200 x 100
// becomes 100 x 50 and 100 x 200 becomes 50 x 100. A picture without an area gets the whole box.
Vector2 PickedImage::FitInside(Vector2 picture, Vector2 box) {
    if (picture.x <= 0 || picture.y <= 0) return box;
    if (picture.y / picture.x > box.y / box.x) return {picture.x / picture.y * box.y, box.y};
    return {box.x, box.x * picture.y / picture.x};
}

// Averages, for each target pixel, the block of source pixels it covers. Going from 5 columns to
// 2, the blocks are columns 0-1 and 2-4, without gap or overlap.
Bitmap PickedImage::Shrink(const Bitmap& source, SizeI size) {
    if (source.size() == size) return source;
    std::vector<std::uint8_t> pixels(static_cast<size_t>(size.width) * size.height * 4);
    const std::vector<std::uint8_t>& from = source.pixels();
    for (int y = 0; y < size.height; ++y) {
        const int top =
            static_cast<int>(static_cast<std::int64_t>(y) * source.height() / size.height);
        // At least one row, so that `count` is never 0 even where the target is larger than the
        // source. The products are 64-bit because row times height can exceed an int.
        const int bottom = std::max(top + 1, static_cast<int>(static_cast<std::int64_t>(y + 1) *
                                                              source.height() / size.height));
        for (int x = 0; x < size.width; ++x) {
            const int left =
                static_cast<int>(static_cast<std::int64_t>(x) * source.width() / size.width);
            const int right = std::max(left + 1, static_cast<int>(static_cast<std::int64_t>(x + 1) *
                                                                  source.width() / size.width));
            std::uint64_t sum[4] = {0, 0, 0, 0};
            for (int sy = top; sy < bottom; ++sy) {
                const std::uint8_t* row =
                    &from[(static_cast<size_t>(sy) * source.width() + left) * 4];
                for (int sx = left; sx < right; ++sx, row += 4) {
                    for (int c = 0; c < 4; ++c) sum[c] += row[c];
                }
            }
            // Adding half of `count` below rounds to nearest: a sum of 7 over 4 pixels gives 2,
            // not 1.
            const std::uint64_t count = static_cast<std::uint64_t>(bottom - top) * (right - left);
            std::uint8_t* out = &pixels[(static_cast<size_t>(y) * size.width + x) * 4];
            for (int c = 0; c < 4; ++c)
                out[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
        }
    }
    return Bitmap(size.width, size.height, std::move(pixels));
}

base::Result<Bitmap> PickedImage::Read(const std::string& path, int maxSidePixels) {
    std::error_code error;
    // With the error code a missing file becomes an error result instead of an exception.
    const std::uintmax_t bytesOnDisk = std::filesystem::file_size(path, error);
    if (error) {
        return base::Error::Make(base::Error::Code::NotFound,
                                 "Picked picture " + path + ": " + error.message());
    }
    if (bytesOnDisk > MaxFileBytes) {
        return base::Error::Make(base::Error::Code::InvalidArgument,
                                 "Picked picture " + path + " is too large (" +
                                     std::to_string(bytesOnDisk / (1024 * 1024)) + " MiB)");
    }
    auto bytes = ReadFileBytes(path);
    if (!bytes) return bytes.error();
    const std::optional<SizeI> announced = HeaderSize(*bytes);
    if (!announced) {
        return base::Error::Make(base::Error::Code::BadData,
                                 "Picked file " + path + " is not a PNG or JPEG picture");
    }
    // Checked before decoding, since a small file can announce a huge picture and decoding would
    // allocate memory for all of it.
    if (announced->width > MaxSourceSide || announced->height > MaxSourceSide ||
        static_cast<std::int64_t>(announced->width) * announced->height > MaxSourcePixels) {
        return base::Error::Make(base::Error::Code::InvalidArgument,
                                 "Picked picture " + path + " is too large (" +
                                     std::to_string(announced->width) + " x " +
                                     std::to_string(announced->height) + ")");
    }
    auto decoded = Bitmap::Decode(*bytes);
    if (!decoded) {
        return base::Error::Make(base::Error::Code::BadData,
                                 "Picked picture " + path + ": " + decoded.error().message);
    }
    // Uses the decoded size, not the one the header announced.
    return Shrink(*decoded, ShrunkSize(decoded->size(), maxSidePixels));
}

base::Result<std::string> PickedImage::Prepare(const std::string& path, int maxSidePixels,
                                               const std::string& folder,
                                               const std::string& outputName) {
    // Read first, so an unusable picture fails before the folder is made.
    auto picture = Read(path, maxSidePixels);
    if (!picture) return picture.error();
    if (auto made = MakePrivateFolder(folder); !made) return made.error();
    auto png = picture->EncodePng();
    if (!png) return png.error();
    // The name comes from the game, never from the player; only its last part is used.
    const std::string name = std::filesystem::path(outputName).filename().string();
    // ".png" is appended, not substituted: "maps/photo" becomes "photo.png", and "photo.jpg"
    // becomes "photo.jpg.png". A name ending in a slash has an empty last part and becomes
    // "picked.png".
    const std::filesystem::path target =
        std::filesystem::path(folder) / ((name.empty() ? std::string("picked") : name) + ".png");
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(png->data()),
                                           png->size());
    if (auto written = WriteFileAtomically(target, bytes); !written) return written.error();
    return target.string();
}

}  // namespace engine
