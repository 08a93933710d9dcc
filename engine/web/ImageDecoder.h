#pragma once
// Decodes PNG and JPEG bytes into an RGBA texture through stb_image.

#include "host/Ui.h"

#include <memory>
#include <string>

namespace sw {

// Largest width or height accepted; larger pictures are refused rather than decoded.
inline constexpr int kMaxImageSide = 4096;

// The decoded picture, or null when the bytes are not a PNG or JPEG or it is too large.
std::shared_ptr<const Texture> DecodeImageBytes(const std::string& bytes);

}  // namespace sw
