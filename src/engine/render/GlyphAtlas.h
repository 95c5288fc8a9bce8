#pragma once

#include <vector>

#include "engine/render/PixelGeometry.h"
#include "engine/render/Texture.h"

namespace engine {

class Renderer;

// Textures that hold glyph pictures of every font size, packed in shelves (rows of similar
// height), so a new size costs rows, not a texture. Borrows the renderer, which must outlive
// it. Not copyable.
class GlyphAtlas {
public:
    explicit GlyphAtlas(Renderer& renderer);
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    struct Slot {
        int page = -1;
        int x = 0;
        int y = 0;
    };
    // Room for a width x height picture, or page -1 when the renderer cannot make a texture.
    Slot Allocate(int width, int height);
    // Copies ARGB8888 pixels into a slot.
    void Upload(const Slot& slot, int width, int height, const void* pixels, int pitch);

    const Texture& page(int index) const { return m_pages[index].texture; }
    int pageCount() const { return static_cast<int>(m_pages.size()); }

private:
    struct Shelf {
        int y, height, cursorX;
    };
    struct Page {
        Texture texture;
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
    };
    bool AddPage(int side);

    Renderer& m_renderer;
    std::vector<Page> m_pages;
};

}  // namespace engine
