#pragma once
// One RGBA texture that holds every theme sprite and every glyph the UI draws, packed in shelves
// and uploaded when it changed, so a whole screen is drawn with one texture.

#include <cstdint>
#include <vector>

namespace sw::ui {

struct AtlasRegion {
  int x = 0, y = 0, width = 0, height = 0;  // pixels in the atlas
  bool valid = false;
};

class Atlas {
 public:
  explicit Atlas(int size = 2048);
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;
  ~Atlas();

  // Reserves a `width` x `height` region (with a pixel of padding around it); invalid when full.
  AtlasRegion Allocate(int width, int height);
  // Writes RGBA pixels (`width` x `height`, tightly packed) into a region.
  void Write(const AtlasRegion& region, const uint8_t* rgba);
  int Size() const { return mSize; }
  // The GL texture, created on first use, with what changed since the last call uploaded.
  // Needs a current GL context.
  unsigned Upload();

 private:
  int mSize;
  std::vector<uint8_t> mPixels;
  int mShelfX = 0, mShelfY = 0, mShelfHeight = 0;
  int mDirtyTop, mDirtyBottom;  // rows changed since the last upload
  unsigned mTexture = 0;
};

}  // namespace sw::ui
