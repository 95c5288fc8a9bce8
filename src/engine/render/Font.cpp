#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/render/SdlSupport.h"

namespace engine {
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
    return std::unique_ptr<Font>(new Font(font, pixelSize));
}

Font::Font(TTF_Font* font, int pixelSize) : m_font(font), m_pixelSize(pixelSize) {}

Font::~Font() { TTF_CloseFont(m_font); }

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

int Font::height() const { return TTF_FontHeight(m_font); }

int Font::lineSkip() const { return TTF_FontLineSkip(m_font); }

int Font::Advance(char32_t codepoint) const {
    int advance = 0;
    if (TTF_GlyphMetrics32(m_font, codepoint, nullptr, nullptr, nullptr, nullptr, &advance) != 0) {
        return 0;
    }
    return advance;
}

bool Font::HasGlyph(char32_t codepoint) const {
    return TTF_GlyphIsProvided32(m_font, codepoint) != 0;
}

}  // namespace engine
