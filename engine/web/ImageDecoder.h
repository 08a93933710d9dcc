#pragma once
// Decodes PNG (libspng) and JPEG (TurboJPEG) bytes from the network into an RGBA texture. Both
// decoders are hardened against hostile input; the picture's size is read from its header and
// checked before any pixel is decoded.

#include "host/Ui.h"

#include <memory>
#include <string>

namespace sw {

// Largest width or height accepted; larger pictures are refused rather than decoded.
inline constexpr int kMaxImageSide = 4096;

// The decoded picture, or null when the bytes are not a whole PNG or JPEG or it is too large.
std::shared_ptr<const Texture> DecodeImageBytes(const std::string& bytes);

}  // namespace sw
