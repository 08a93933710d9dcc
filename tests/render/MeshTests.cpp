// Primitive meshes: closed, outward-facing and inside the unit box; shape and material names.
#include <gtest/gtest.h>

#include <numbers>
#include <set>

#include "app/window/render/Material.h"
#include "app/window/render/Mesh.h"
#include "host/Rendering.h"

namespace sw::render {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Volume enclosed by the triangles (divergence theorem): right only when the surface is
// closed and every triangle winds outward.
float SignedVolume(const MeshData& m) {
  float v = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
               c = m.vertices[m.indices[i + 2]].position;
    v += glm::dot(a, glm::cross(b, c)) / 6.0f;
  }
  return v;
}

TEST(Render_Mesh, ShapesAreClosedOutwardAndFitTheUnitBox) {
  struct Row {
    const char* name;
    Shape shape;
    float volume;     // of the ideal solid; facets make round ones slightly smaller
    float tolerance;  // relative
  };
  const Row rows[] = {
      {"box is the unit cube", Shape::Box, 1.0f, 1e-4f},
      {"wedge is half the cube", Shape::Wedge, 0.5f, 1e-4f},
      {"cylinder of diameter and height 1", Shape::Cylinder, kPi / 4, 0.03f},
      {"sphere of diameter 1", Shape::Sphere, kPi / 6, 0.04f},
      // A unit tube of half height plus an ellipsoid of half-axes 0.5, 0.25, 0.5.
      {"capsule", Shape::Capsule, kPi / 8 + 4.0f / 3.0f * kPi * 0.5f * 0.25f * 0.5f, 0.04f},
      // Frustum of radii 0.5 and 0.09, height 1.
      {"cone", Shape::Cone, kPi / 3 * (0.25f + 0.5f * 0.09f + 0.09f * 0.09f), 0.03f},
      // Tyre solid minus both hub recesses of depth 0.2 and radius 0.32.
      {"wheel", Shape::Wheel, kPi / 4 - 2 * kPi * 0.32f * 0.32f * 0.2f, 0.04f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const MeshData m = BuildMesh(row.shape);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (uint16_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    for (const MeshVertex& v : m.vertices) {
      EXPECT_LE(glm::length(glm::max(glm::abs(v.position) - Vec3(0.5f), Vec3(0))), 1e-5f);
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    EXPECT_NEAR(SignedVolume(m), row.volume, row.volume * row.tolerance);
  }
}

TEST(Render_Mesh, VertexNormalsAgreeWithTriangleFacing) {
  for (int s = 0; s < static_cast<int>(Shape::Count); ++s) {
    SCOPED_TRACE(s);
    const MeshData m = BuildMesh(static_cast<Shape>(s));
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                       &c = m.vertices[m.indices[i + 2]];
      const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
      if (glm::length(face) < 1e-8f) continue;  // a degenerate sliver at a pole
      EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3;
    }
  }
}

TEST(Render_Mesh, OnlyTheWheelHubTakesTheAccent) {
  for (int s = 0; s < static_cast<int>(Shape::Count); ++s) {
    const MeshData m = BuildMesh(static_cast<Shape>(s));
    size_t accented = 0;
    for (const MeshVertex& v : m.vertices) accented += v.accent > 0.5f;
    if (static_cast<Shape>(s) == Shape::Wheel)
      EXPECT_GT(accented, 0u);
    else
      EXPECT_EQ(accented, 0u) << "shape " << s;
  }
}

TEST(Render_Mesh, NamesParseAndUnknownNamesAreRefused) {
  Shape shape = Shape::Box;
  EXPECT_TRUE(ParseShape("wheel", &shape));
  EXPECT_EQ(shape, Shape::Wheel);
  EXPECT_TRUE(ParseShape("capsule", &shape));
  EXPECT_EQ(shape, Shape::Capsule);
  EXPECT_FALSE(ParseShape("Box", &shape));
  EXPECT_FALSE(ParseShape("", &shape));
  Material material = Material::Paint;
  EXPECT_TRUE(ParseMaterial("ground", &material));
  EXPECT_TRUE(LookOf(material).textured);
  EXPECT_TRUE(ParseMaterial("glow", &material));
  EXPECT_TRUE(LookOf(material).unlit);
  EXPECT_FALSE(ParseMaterial("chrome", &material));
  EXPECT_LT(LookOf(Material::Metal).roughness, LookOf(Material::Rubber).roughness);
}

TEST(Render_Mesh, EveryNameTheLoaderTakesIsDrawnAsItsOwnShapeAndMaterial) {
  // The loader refuses names outside Renderer's lists; each listed name must be one the
  // renderer knows, and no two the same, or a shape would quietly draw as another.
  std::set<Shape> shapes;
  for (const std::string_view name : Renderer::kShapes) {
    Shape shape = Shape::Count;
    EXPECT_TRUE(ParseShape(name, &shape)) << name;
    shapes.insert(shape);
  }
  EXPECT_EQ(shapes.size(), static_cast<size_t>(Shape::Count));
  std::set<Material> materials;
  for (const std::string_view name : Renderer::kMaterials) {
    Material material = Material::Count;
    EXPECT_TRUE(ParseMaterial(name, &material)) << name;
    materials.insert(material);
  }
  EXPECT_EQ(materials.size(), static_cast<size_t>(Material::Count));
}

}  // namespace
}  // namespace sw::render
