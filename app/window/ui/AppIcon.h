#pragma once
// The game's application icon, drawn by our code: an amber plate with a dark truck sign.

#include <cstdint>
#include <string>
#include <vector>

namespace sw::ui {

// The Font Awesome file the icon's sign comes from.
extern const char* const kIconFont;

// `size` x `size` RGBA pixels (size clamped to 16..1024); empty when the font cannot be read.
std::vector<uint8_t> DrawAppIcon(int size, const std::string& fontFile = kIconFont);

}  // namespace sw::ui
