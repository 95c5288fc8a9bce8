#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/render/SdlSupport.h"

namespace engine {

struct Font::Face {
    TTF_Font* font = nullptr;
    int pixelSize = 0;  // the size the face is set to now
    ~Face();
};

namespace {

constexpr const char* KnownPaths[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJKjp-Regular.otf",
    "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
};

bool IsFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// Asks fontconfig through its command line tool; the query is a fixed string.
std::string AskFontconfig() {
    FILE* pipe = popen("fc-match -f '%{file}' 'Noto Sans CJK JP:style=Regular' 2>/dev/null", "r");
    if (!pipe) return {};
    std::string answer;
    char buffer[512];
    while (size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) answer.append(buffer, read);
    pclose(pipe);
    // fontconfig answers with its best fallback when Noto is absent; only a CJK face will do.
    if (answer.find("CJK") == std::string::npos) return {};
    return answer;
}

}  // namespace

base::Result<std::unique_ptr<Font>> Font::Open(const std::string& path, int pixelSize,
                                               int faceIndex) {
    if (auto status = sdl::EnsureFontLibrary(); !status) return status.error();
    if (pixelSize <= 0)
        return base::Error::Make(base::Error::Code::InvalidArgument, "font size must be positive");
    if (!IsFile(path))
        return base::Error::Make(base::Error::Code::NotFound, "font file not found: " + path);
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, faceIndex);
    if (!font) return sdl::LastError(base::Error::Code::BadData, "cannot open font " + path);
    auto face = std::make_shared<Face>();
    face->font = font;
    face->pixelSize = pixelSize;
    return std::unique_ptr<Font>(new Font(std::move(face), pixelSize));
}

std::unique_ptr<Font> Font::Resized(int pixelSize) const {
    return std::unique_ptr<Font>(new Font(m_face, pixelSize > 0 ? pixelSize : m_pixelSize));
}

Font::Font(std::shared_ptr<Face> face, int pixelSize)
    : m_face(std::move(face)), m_pixelSize(pixelSize) {}

Font::~Font() = default;

Font::Face::~Face() { TTF_CloseFont(font); }

TTF_Font* Font::Sized() const {
    // Opening sets the size the same way, so a resized face draws what a fresh one would.
    if (m_face->pixelSize != m_pixelSize && TTF_SetFontSize(m_face->font, m_pixelSize) == 0) {
        m_face->pixelSize = m_pixelSize;
    }
    return m_face->font;
}

std::string Font::DefaultPath() {
    if (const char* configured = std::getenv("TOBIRUNE_FONT"); configured && IsFile(configured)) {
        return configured;
    }
    // The known places first: asking fontconfig starts a program, which costs the start-up
    // tens of milliseconds.
    for (const char* path : KnownPaths) {
        if (IsFile(path)) return path;
    }
    if (std::string answer = AskFontconfig(); IsFile(answer)) return answer;
    return {};
}

int Font::height() const { return TTF_FontHeight(Sized()); }

int Font::lineSkip() const { return TTF_FontLineSkip(Sized()); }

int Font::Advance(char32_t codepoint) const {
    int advance = 0;
    if (TTF_GlyphMetrics32(Sized(), codepoint, nullptr, nullptr, nullptr, nullptr, &advance) != 0) {
        return 0;
    }
    return advance;
}

bool Font::HasGlyph(char32_t codepoint) const {
    return TTF_GlyphIsProvided32(Sized(), codepoint) != 0;
}

}  // namespace engine
