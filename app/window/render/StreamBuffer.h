#pragma once
// A vertex buffer refilled once a frame. It keeps its storage and only grows: a software GL
// frees and allocates the whole store on every glBufferData, which costs the main thread page
// faults and heap trims each frame. Filled once per frame, before the frame's draws read it,
// so rewriting it never waits for draws still queued.

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

namespace sw::render {

class StreamBuffer {
 public:
  StreamBuffer() = default;
  StreamBuffer(const StreamBuffer&) = delete;
  StreamBuffer& operator=(const StreamBuffer&) = delete;
  ~StreamBuffer() {
    if (mId) glDeleteBuffers(1, &mId);
  }

  GLuint Id() {
    if (!mId) glGenBuffers(1, &mId);
    return mId;
  }
  // Binds the buffer to GL_ARRAY_BUFFER and puts `data` at its start.
  template <class T>
  void Upload(const std::vector<T>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, Id());
    const size_t bytes = data.size() * sizeof(T);
    if (bytes > mCapacity || mCapacity == 0) {
      mCapacity = std::max<size_t>({bytes + bytes / 2, mCapacity * 2, 4096});
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data.data());
  }

 private:
  GLuint mId = 0;
  size_t mCapacity = 0;  // bytes
};

}  // namespace sw::render
