#pragma once
// A primitive mesh in GL buffers with a vertex array whose instance attributes read from a
// shared instance buffer at a per-draw offset.

#include <GLES3/gl3.h>

#include "app/window/render/Mesh.h"

namespace sw::render {

class GpuMesh {
 public:
  GpuMesh() = default;
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;
  ~GpuMesh();

  void Upload(const MeshData& mesh);
  // Draws `count` instances whose data starts at byte `offset` of `instanceBuffer`.
  void DrawInstanced(GLuint instanceBuffer, size_t offset, GLsizei count) const;

 private:
  GLuint mArray = 0, mVertices = 0, mIndices = 0;
  GLsizei mIndexCount = 0;
};

}  // namespace sw::render
