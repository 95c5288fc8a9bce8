#pragma once

#include <string>
#include <string_view>

namespace engine::ui {

// UTF-8 helpers for text editing; invalid bytes count as one character each.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine::ui
