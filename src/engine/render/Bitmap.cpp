/*
 * Moves pictures between encoded files or bytes and tightly packed RGBA pixels in memory, with
 * SDL_image doing the coding. Both ways of decoding end in ImageFromSurface, which copies the
 * pixels out of SDL's surface; both ways of encoding go through BorrowSurface, which lends the
 * pixels to SDL without a copy. PNG bytes for memory are collected by VectorWriter. Each entry
 * point makes sure the image library is up before using it, and DecodeAll spreads Decode over
 * threads.
 */
#include "engine/render/Bitmap.h"

#include <SDL_image.h>

#include <cassert>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/render/SdlSupport.h"

namespace engine {
namespace {

// Converts any decoded surface into our RGBA layout.
base::Result<Bitmap> ImageFromSurface(SDL_Surface* decoded) {
    // PNGs with alpha come out of the decoder in our layout already; others are converted.
    sdl::SurfacePtr converted;
    // Points either at the caller's surface or at the converted copy; converted owns the copy and
    // must live until the rows are read.
    SDL_Surface* rgba = decoded;
    if (decoded->format->format != SDL_PIXELFORMAT_RGBA32) {
        converted.reset(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) return sdl::LastError(base::Error::Code::BadData, "cannot convert picture");
        rgba = converted.get();
    }
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    // Filled row by row, not zeroed first: a picture's pixels are megabytes.
    std::vector<std::uint8_t> pixels;
    pixels.reserve(rowBytes * static_cast<size_t>(rgba->h));
    // Some surfaces, such as RLE-encoded ones, have readable pixels only while locked.
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch but only rowBytes are copied, since SDL may pad them: a
        // picture 3 wide with a pitch of 16 gives 12 bytes a row and the other 4 are dropped.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) +
                          static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch);
        pixels.insert(pixels.end(), row, row + rowBytes);
    }
    SDL_UnlockSurface(rgba);
    return Bitmap(rgba->w, rgba->h, std::move(pixels));
}

// A surface that borrows the image's pixels; valid while the image is unchanged.
sdl::SurfacePtr BorrowSurface(const Bitmap& image) {
    // SDL neither copies nor frees pixels passed this way, so the bitmap must outlive the surface.
    // The const_cast is there because SDL takes a plain void pointer; the callers here only read
    // through it.
    return sdl::SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.pixels().data()), image.width(), image.height(), 32,
        image.width() * 4, SDL_PIXELFORMAT_RGBA32));
}

// An SDL_RWops that appends everything written to a vector.
struct VectorWriter {
    static Sint64 Size(SDL_RWops* ops) { return static_cast<Sint64>(Buffer(ops).size()); }
    // Moves the position without touching the buffer, so a target past the end is accepted and the
    // next write grows the buffer. With 100 bytes written, RW_SEEK_END and offset -4 give 96; a
    // target below zero is refused and the position stays.
    static Sint64 Seek(SDL_RWops* ops, Sint64 offset, int whence) {
        Sint64 base = 0;
        if (whence == RW_SEEK_CUR) base = Position(ops);
        if (whence == RW_SEEK_END) base = Size(ops);
        const Sint64 target = base + offset;
        if (target < 0) return -1;
        SetPosition(ops, target);
        return target;
    }
    static size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    // Overwrites from the position on and grows the buffer only for what goes past its end: 8
    // bytes written at 96 of 100 make it 104 long. A gap left by an earlier seek is filled with
    // zeros by resize.
    static size_t Write(SDL_RWops* ops, const void* data, size_t size, size_t count) {
        auto& buffer = Buffer(ops);
        const size_t bytes = size * count;
        const size_t position = static_cast<size_t>(Position(ops));
        if (buffer.size() < position + bytes) buffer.resize(position + bytes);
        std::memcpy(buffer.data() + position, data, bytes);
        SetPosition(ops, static_cast<Sint64>(position + bytes));
        return count;
    }
    // Frees the position and the SDL_RWops but not the vector, which belongs to the caller and is
    // read after closing.
    static int Close(SDL_RWops* ops) {
        delete static_cast<Sint64*>(ops->hidden.unknown.data2);
        SDL_FreeRW(ops);
        return 0;
    }
    static std::vector<std::uint8_t>& Buffer(SDL_RWops* ops) {
        return *static_cast<std::vector<std::uint8_t>*>(ops->hidden.unknown.data1);
    }
    static Sint64 Position(SDL_RWops* ops) {
        return *static_cast<Sint64*>(ops->hidden.unknown.data2);
    }
    static void SetPosition(SDL_RWops* ops, Sint64 p) {
        *static_cast<Sint64*>(ops->hidden.unknown.data2) = p;
    }
    // The buffer is borrowed and must outlive the stream. The position sits on the heap because
    // SDL's unknown type offers just two void pointers for state; Close deletes it.
    static SDL_RWops* Open(std::vector<std::uint8_t>* buffer) {
        SDL_RWops* ops = SDL_AllocRW();
        if (!ops) return nullptr;
        ops->size = Size;
        ops->seek = Seek;
        ops->read = Read;
        ops->write = Write;
        ops->close = Close;
        ops->type = SDL_RWOPS_UNKNOWN;
        ops->hidden.unknown.data1 = buffer;
        ops->hidden.unknown.data2 = new Sint64(0);
        return ops;
    }
};

}  // namespace

Bitmap::Bitmap(int width, int height, std::vector<std::uint8_t> pixels)
    : m_width(width), m_height(height), m_pixels(std::move(pixels)) {
    // Pixel, SetPixel and BorrowSurface compute offsets from width and height alone, so the buffer
    // has to match them exactly. Builds with NDEBUG drop this check.
    assert(m_pixels.size() == static_cast<size_t>(width) * height * 4);
}

Bitmap Bitmap::Filled(int width, int height, Rgba8 color) {
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = color.r;
        pixels[i + 1] = color.g;
        pixels[i + 2] = color.b;
        pixels[i + 3] = color.a;
    }
    return Bitmap(width, height, std::move(pixels));
}

base::Result<Bitmap> Bitmap::Decode(std::span<const std::byte> bytes) {
    if (auto status = sdl::EnsureImageLibrary(); !status) return status.error();
    if (bytes.empty()) return base::Error::Make(base::Error::Code::BadData, "empty picture data");
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the source, also when decoding fails.
    sdl::SurfacePtr decoded(IMG_Load_RW(source, 1));
    if (!decoded) return sdl::LastError(base::Error::Code::BadData, "cannot decode picture");
    return ImageFromSurface(decoded.get());
}

std::vector<base::Result<Bitmap>> Bitmap::DecodeAll(
    const std::vector<std::span<const std::byte>>& pictures) {
    // The decoders start once, here, before any thread uses them; without them each picture
    // fails on its own as Decode fails.
    const bool parallel = pictures.size() > 1 && sdl::EnsureImageLibrary();
    // One slot per picture, sized up front and each written by a single thread, so no lock is
    // needed and the order of the input is kept.
    std::vector<std::optional<base::Result<Bitmap>>> slots(pictures.size());
    std::vector<std::thread> threads;
    if (parallel) {
        threads.reserve(pictures.size() - 1);
        for (size_t i = 1; i < pictures.size(); ++i) {
            try {
                threads.emplace_back([&slots, &pictures, i] { slots[i] = Decode(pictures[i]); });
            } catch (const std::system_error&) {
                break;  // no thread to be had: the rest is decoded here
            }
        }
    }
    // The first (and any left without a thread) on this thread while the others run.
    for (size_t i = 0; i < pictures.size(); ++i) {
        // Thread n holds picture n + 1, so threads.size() is also the last index given away. With
        // four pictures and only two threads started, those take 1 and 2 and this thread takes 0
        // and 3; with no threads it takes them all.
        if (i == 0 || i > threads.size()) slots[i] = Decode(pictures[i]);
    }
    // The threads refer to slots and pictures by reference, so they must end before the slots are
    // read or the function returns.
    for (std::thread& thread : threads) thread.join();
    std::vector<base::Result<Bitmap>> decoded;
    decoded.reserve(pictures.size());
    // Every slot is filled by now, either by its thread or by the loop above, so dereferencing is
    // valid.
    for (auto& slot : slots) decoded.push_back(std::move(*slot));
    return decoded;
}

base::Result<Bitmap> Bitmap::Load(const std::string& path) {
    if (auto status = sdl::EnsureImageLibrary(); !status) return status.error();
    sdl::SurfacePtr decoded(IMG_Load(path.c_str()));
    if (!decoded) return sdl::LastError(base::Error::Code::BadData, "cannot load picture " + path);
    return ImageFromSurface(decoded.get());
}

base::Status Bitmap::SavePng(const std::string& path) const {
    if (auto status = sdl::EnsureImageLibrary(); !status) return status;
    if (empty())
        return base::Error::Make(base::Error::Code::InvalidArgument,
                                 "cannot save an empty picture");
    sdl::SurfacePtr surface = BorrowSurface(*this);
    if (!surface) return sdl::LastError(base::Error::Code::Unknown, "cannot wrap picture");
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        return sdl::LastError(base::Error::Code::IoError, "cannot write " + path);
    }
    return base::Ok();
}

base::Result<std::vector<std::uint8_t>> Bitmap::EncodePng() const {
    if (auto status = sdl::EnsureImageLibrary(); !status) return status.error();
    if (empty())
        return base::Error::Make(base::Error::Code::InvalidArgument,
                                 "cannot encode an empty picture");
    sdl::SurfacePtr surface = BorrowSurface(*this);
    if (!surface) return sdl::LastError(base::Error::Code::Unknown, "cannot wrap picture");
    std::vector<std::uint8_t> buffer;
    SDL_RWops* sink = VectorWriter::Open(&buffer);
    if (!sink) return sdl::LastError(base::Error::Code::Unknown, "cannot open PNG buffer");
    // The 1 closes the sink on success and failure alike, so it must not be closed again here.
    if (IMG_SavePNG_RW(surface.get(), sink, 1) != 0) {
        return sdl::LastError(base::Error::Code::IoError, "cannot encode PNG");
    }
    return buffer;
}

Rgba8 Bitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
    // Four bytes a pixel, row after row: in a picture 10 wide, (6, 5) starts at (5 * 10 + 6) * 4 =
    // 224. The cast comes first so that the product is not computed in int.
    const size_t i = (static_cast<size_t>(y) * m_width + x) * 4;
    return {m_pixels[i], m_pixels[i + 1], m_pixels[i + 2], m_pixels[i + 3]};
}

void Bitmap::SetPixel(int x, int y, Rgba8 color) {
    // Writes outside the picture are dropped, so callers may draw over the edge without clipping.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    const size_t i = (static_cast<size_t>(y) * m_width + x) * 4;
    m_pixels[i] = color.r;
    m_pixels[i + 1] = color.g;
    m_pixels[i + 2] = color.b;
    m_pixels[i + 3] = color.a;
}

}  // namespace engine
