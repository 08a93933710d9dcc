#pragma once
// Pictures of what a control moves, drawn by our code for the theme: a machine seen from the
// side with the moving part lit and an arrow the way it goes, and the pedals.

#include <cstdint>
#include <string>
#include <vector>

namespace sw::ui {

inline constexpr int kPictureSize = 96;

// The names of every picture, each a `kPictureSize` square.
const std::vector<std::string>& PictureNames();
// RGBA pixels of the named picture (empty for an unknown name).
std::vector<uint8_t> DrawPicture(const std::string& name);

}  // namespace sw::ui
