/*
 * Turns an asset path into a decoded picture and answers later requests for the same path from a
 * map. A first request loads the bytes, decodes them, makes a texture if there is a renderer, and
 * averages the pixels into colours if the picture will not be drawn from its texture. A failed
 * load or decode is stored as a null entry, so that path is neither read nor logged again.
 */
#include "novel/ui/PictureCache.h"

#include <algorithm>
#include <span>

#include "base/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "novel/AssetFileManager.h"

namespace novel::ui {

namespace {

// The alpha-weighted mean of rows [firstRow, endRow).
engine::Color AverageColor(const engine::Bitmap& image, int firstRow, int endRow) {
    // Each channel is weighted by alpha and divided by the alpha sum, so clear pixels do not
    // darken the colour. One opaque red pixel and one clear pixel give full red at alpha 0.5.
    double r = 0, g = 0, b = 0, a = 0;
    const auto& pixels = image.pixels();
    const size_t rowBytes = static_cast<size_t>(image.width()) * 4;
    const size_t begin = static_cast<size_t>(firstRow) * rowBytes;
    const size_t end = std::min(pixels.size(), static_cast<size_t>(endRow) * rowBytes);
    for (size_t i = begin; i + 3 < end; i += 4) {
        const double alpha = pixels[i + 3] / 255.0;
        r += pixels[i] / 255.0 * alpha;
        g += pixels[i + 1] / 255.0 * alpha;
        b += pixels[i + 2] / 255.0 * alpha;
        a += alpha;
    }
    const double count = static_cast<double>((end - begin) / 4);
    // Fully transparent rows would otherwise divide by zero.
    if (a <= 0 || count <= 0) return engine::Color::Clear();
    return {static_cast<float>(r / a), static_cast<float>(g / a), static_cast<float>(b / a),
            static_cast<float>(a / count)};
}

}  // namespace

PictureCache::PictureCache(AssetFileManager& assets, engine::Renderer* renderer)
    : m_assets(assets), m_renderer(renderer) {}

PictureCache::~PictureCache() = default;

// The returned pointer stays valid as long as the cache, since entries are never removed or
// replaced and each Picture sits in its own heap allocation.
const PictureCache::Picture* PictureCache::Find(const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto found = m_pictures.find(path); found != m_pictures.end()) return found->second.get();

    std::unique_ptr<Picture> picture;
    auto bytes = m_assets.Load(path);
    if (!bytes) {
        base::Log::Warning("novel: picture " + path + ": " + bytes.error().message);
    } else {
        const auto* data = reinterpret_cast<const std::byte*>(bytes->data());
        auto image = engine::Bitmap::Decode(std::span<const std::byte>(data, bytes->size()));
        if (!image) {
            base::Log::Warning("novel: picture " + path + ": " + image.error().message);
        } else {
            picture = std::make_unique<Picture>();
            picture->pixelSize = {static_cast<float>(image->width()),
                                  static_cast<float>(image->height())};
            if (m_renderer) {
                auto texture = engine::Texture::FromImage(*m_renderer, *image);
                if (texture) {
                    picture->texture = std::make_shared<engine::Texture>(std::move(*texture));
                } else {
                    base::Log::Warning("novel: picture " + path + ": " + texture.error().message);
                }
            }
            // The colours are what a picture is painted from when it is not drawn as itself
            // (no texture, or a stand-in of a pixel or so); a drawn picture skips the work.
            if (!picture->texture || picture->isPlaceholder()) {
                picture->average = AverageColor(*image, 0, image->height());
                if (!picture->isPlaceholder()) {
                    // No more bands than rows, so each band covers at least one row. With 100 rows
                    // and 32 bands, the first takes rows 0 to 2 and the last rows 96 to 99.
                    const int bands = std::min(ProfileBands, image->height());
                    for (int band = 0; band < bands; ++band) {
                        picture->profile.push_back(
                            AverageColor(*image, band * image->height() / bands,
                                         (band + 1) * image->height() / bands));
                    }
                }
            }
        }
    }
    // Taken before the move below empties the unique_ptr.
    const Picture* result = picture.get();
    m_pictures.emplace(path, std::move(picture));
    return result;
}

}  // namespace novel::ui
