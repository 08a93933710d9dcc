/*
 * Packs images into a CPU copy of the atlas and mirrors it to a GL texture. Allocate hands out a
 * region, Write fills it and widens the range of dirty rows, and Upload sends that range and
 * empties it. Allocate and Write make no GL calls, so they work before a context exists.
 */
#include "app/window/ui/Atlas.h"

#include "app/window/render/GlTexture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

namespace sw::ui {

Atlas::Atlas(int size)
    : mSize(size),
      mPixels(static_cast<size_t>(size) * size * 4, 0),
      mDirtyTop(size),
      mDirtyBottom(0) {}

Atlas::~Atlas() {
  if (mTexture) {
    GLuint t = mTexture;
    glDeleteTextures(1, &t);
  }
}

AtlasRegion Atlas::Allocate(int width, int height) {
  const int w = width + 2, h = height + 2;
  if (w > mSize || h > mSize) return {};
  // A full shelf is closed and the next begins below its tallest region; closed shelves are not
  // revisited. A 10 x 20 region takes 12 x 22 with its padding.
  if (mShelfX + w > mSize) {
    mShelfY += mShelfHeight;
    mShelfX = 0;
    mShelfHeight = 0;
  }
  if (mShelfY + h > mSize) return {};
  AtlasRegion r{mShelfX + 1, mShelfY + 1, width, height, true};
  mShelfX += w;
  mShelfHeight = std::max(mShelfHeight, h);
  return r;
}

void Atlas::Write(const AtlasRegion& r, const uint8_t* rgba) {
  if (!r.valid) return;
  for (int row = 0; row < r.height; ++row)
    std::memcpy(&mPixels[(static_cast<size_t>(r.y + row) * mSize + r.x) * 4],
                rgba + static_cast<size_t>(row) * r.width * 4, static_cast<size_t>(r.width) * 4);
  mDirtyTop = std::min(mDirtyTop, r.y);
  mDirtyBottom = std::max(mDirtyBottom, r.y + r.height);
}

unsigned Atlas::Upload() {
  if (!mTexture) {
    GLuint t = 0;
    glGenTextures(1, &t);
    mTexture = t;
    glBindTexture(GL_TEXTURE_2D, mTexture);
    render::SetSampling(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, mSize, mSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 mPixels.data());
    // Top at mSize and bottom at 0 mean nothing is dirty, so the next Write's min and max yield
    // exactly its own rows.
    mDirtyTop = mSize;
    mDirtyBottom = 0;
    return mTexture;
  }
  if (mDirtyBottom > mDirtyTop) {
    glBindTexture(GL_TEXTURE_2D, mTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Whole rows are sent, so the source stays contiguous in mPixels.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, mDirtyTop, mSize, mDirtyBottom - mDirtyTop, GL_RGBA,
                    GL_UNSIGNED_BYTE, &mPixels[static_cast<size_t>(mDirtyTop) * mSize * 4]);
    mDirtyTop = mSize;
    mDirtyBottom = 0;
  }
  return mTexture;
}

}  // namespace sw::ui
