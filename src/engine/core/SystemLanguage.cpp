/*
 * Gives a language value its name from a table indexed by the value, or its number as text when it
 * lies outside.
 */
#include "engine/core/SystemLanguage.h"

#include <array>

namespace engine {

std::string SystemLanguageName(SystemLanguage language) {
    // Entries must follow the enum's order. Num sets the size, so a language added only to the
    // enum leaves a null entry at the end.
    static constexpr std::array<const char*, static_cast<size_t>(SystemLanguage::Num)> names = {
        "Afrikaans",
        "Arabic",
        "Basque",
        "Belarusian",
        "Bulgarian",
        "Catalan",
        "Chinese",
        "Czech",
        "Danish",
        "Dutch",
        "English",
        "Estonian",
        "Faroese",
        "Finnish",
        "French",
        "German",
        "Greek",
        "Hebrew",
        "Hungarian",
        "Icelandic",
        "Indonesian",
        "Italian",
        "Japanese",
        "Korean",
        "Latvian",
        "Lithuanian",
        "Norwegian",
        "Polish",
        "Portuguese",
        "Romanian",
        "Russian",
        "SerboCroatian",
        "Slovak",
        "Slovenian",
        "Spanish",
        "Swedish",
        "Thai",
        "Turkish",
        "Ukrainian",
        "Vietnamese",
        "ChineseSimplified",
        "ChineseTraditional",
        "Unknown"};
    const auto index = static_cast<size_t>(language);
    // A negative value turns into a huge index, so -1 gives "-1"; Num itself gives "43".
    return index < names.size() ? names[index] : std::to_string(static_cast<int>(language));
}

}  // namespace engine
