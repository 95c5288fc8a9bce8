#pragma once

#include <memory>
#include <string>

#include "base/Result.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// One face of a font file at one pixel size (SDL_ttf). Sizes made with Resized share the face
// opened once: each call sets the face to its own size first. Not copyable, and like the face
// for one thread.
class Font {
public:
    // faceIndex picks the face of a collection (.ttc). Fails with NotFound for a missing file
    // and BadData for one FreeType cannot read.
    static base::Result<std::unique_ptr<Font>> Open(const std::string& path, int pixelSize,
                                                    int faceIndex = 0);
    // The same face at another size, without opening and reading the file again.
    std::unique_ptr<Font> Resized(int pixelSize) const;
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The CJK font used when no path is configured: the TOBIRUNE_FONT environment variable,
    // else the Debian fonts-noto-cjk file, else what fontconfig answers for Noto Sans CJK JP.
    // Empty when none of them exists.
    static std::string DefaultPath();

    int pixelSize() const { return m_pixelSize; }
    // Height of a rendered glyph picture and the distance between baselines, in pixels.
    int height() const;
    int lineSkip() const;
    int Advance(char32_t codepoint) const;
    bool HasGlyph(char32_t codepoint) const;

private:
    friend class GlyphCache;
    struct Face;
    Font(std::shared_ptr<Face> face, int pixelSize);
    // The face, set to this font's size.
    TTF_Font* Sized() const;
    std::shared_ptr<Face> m_face;
    int m_pixelSize;
};

}  // namespace engine
