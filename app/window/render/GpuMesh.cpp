/*
 * Puts a mesh into static GL buffers and draws many copies of it with one call. Upload records the
 * per-vertex attributes 0, 1, 2 and 8 in the vertex array and enables 3 to 7 as per-instance ones,
 * but leaves their source open. DrawInstanced points those at the caller's buffer, so Upload has
 * to come first.
 */
#include "app/window/render/GpuMesh.h"

#include <cstddef>

#include "app/window/render/DrawList.h"

namespace sw::render {

GpuMesh::~GpuMesh() {
  if (mArray) glDeleteVertexArrays(1, &mArray);
  if (mVertices) glDeleteBuffers(1, &mVertices);
  if (mIndices) glDeleteBuffers(1, &mIndices);
}

void GpuMesh::Upload(const MeshData& mesh) {
  glGenVertexArrays(1, &mArray);
  glGenBuffers(1, &mVertices);
  glGenBuffers(1, &mIndices);
  glBindVertexArray(mArray);
  glBindBuffer(GL_ARRAY_BUFFER, mVertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, accent)));
  glEnableVertexAttribArray(8);
  glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, ambient)));
  for (GLuint a = 3; a <= 7; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  // The vertex array remembers this binding, so it is made while the array is bound and the draw
  // needs no index buffer of its own.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)), mesh.indices.data(),
               GL_STATIC_DRAW);
  mIndexCount = static_cast<GLsizei>(mesh.indices.size());
  glBindVertexArray(0);
}

void GpuMesh::DrawInstanced(GLuint instanceBuffer, size_t offset, GLsizei count) const {
  glBindVertexArray(mArray);
  // Each attribute pointer captures the buffer bound at that moment, so the bind comes first. The
  // four columns are read from byte 0 of an Instance, so they must stay at its start.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + column * sizeof(glm::vec4)));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offset + offsetof(Instance, color)));
  glDrawElementsInstanced(GL_TRIANGLES, mIndexCount, GL_UNSIGNED_SHORT, nullptr, count);
}

}  // namespace sw::render
