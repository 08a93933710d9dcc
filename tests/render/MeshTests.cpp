// Primitive meshes: closed, outward-facing and inside the unit box; shape and material names.
#include <gtest/gtest.h>

#include <map>
#include <numbers>
#include <set>
#include <tuple>

#include "app/window/render/Material.h"
#include "app/window/render/Mesh.h"
#include "app/window/render/MeshKit.h"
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

std::string NameOf(Shape shape) {
  for (const std::string_view name : Renderer::kShapes) {
    Shape parsed = Shape::Count;
    if (ParseShape(name, &parsed) && parsed == shape) return std::string(name);
  }
  return "?";
}

// Every edge, with vertices welded by position, is used once in each direction: the surface
// has no holes, no flipped triangles and no T-junctions. Returns the edges that are not.
size_t OpenEdges(const MeshData& m) {
  std::map<std::tuple<int, int, int>, int> ids;
  const auto id = [&](Vec3 p) {
    const auto key = std::make_tuple(static_cast<int>(std::lround(p.x * 2e4f)),
                                     static_cast<int>(std::lround(p.y * 2e4f)),
                                     static_cast<int>(std::lround(p.z * 2e4f)));
    return ids.emplace(key, static_cast<int>(ids.size())).first->second;
  };
  std::map<std::pair<int, int>, int> edges;  // +1 for a -> b, -1 for b -> a
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const int t[3] = {id(m.vertices[m.indices[i]].position),
                      id(m.vertices[m.indices[i + 1]].position),
                      id(m.vertices[m.indices[i + 2]].position)};
    if (t[0] == t[1] || t[1] == t[2] || t[0] == t[2]) continue;  // a sliver at a pole
    for (int k = 0; k < 3; ++k) {
      const int a = t[k], b = t[(k + 1) % 3];
      edges[{std::min(a, b), std::max(a, b)}] += a < b ? 1 : -1;
    }
  }
  size_t open = 0;
  for (const auto& [edge, balance] : edges) open += balance != 0;
  return open;
}

TEST(Render_Mesh, EveryShapeIsClosedInsideTheUnitBoxWithUnitNormalsAndOcclusionInRange) {
  for (int s = 0; s < static_cast<int>(Shape::Count); ++s) {
    const auto shape = static_cast<Shape>(s);
    SCOPED_TRACE(NameOf(static_cast<Shape>(s)));
    const MeshData m = BuildMesh(shape);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (uint16_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    for (const MeshVertex& v : m.vertices) {
      ASSERT_LE(glm::length(glm::max(glm::abs(v.position) - Vec3(0.5f), Vec3(0))), 1e-5f);
      ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
      ASSERT_GE(v.ambient, 0.3f);
      ASSERT_LE(v.ambient, 1.0f);
    }
    if (shape != Shape::Plane) {
      EXPECT_EQ(OpenEdges(m), 0u);
      EXPECT_GT(SignedVolume(m), 0.0f);
    }
  }
}

// The sun, the minimap and small shapes draw stand-ins: each is a closed outward solid in the unit
// box, no larger in vertices than its shape, and a wheel's stays a disc about x so its shadow falls
// the same way.
TEST(Render_Mesh, CoarseStandInsAreClosedCheaperAndKeepTheAxis) {
  for (int s = 0; s < static_cast<int>(Shape::Count); ++s) {
    const auto shape = static_cast<Shape>(s);
    SCOPED_TRACE(NameOf(shape));
    const MeshData coarse = BuildCoarseMesh(shape);
    ASSERT_FALSE(coarse.indices.empty());
    EXPECT_LE(coarse.vertices.size(), BuildMesh(shape).vertices.size());
    // The main view swaps in the stand-in only where it is cheaper.
    EXPECT_EQ(HasStandIn(shape), coarse.indices.size() < BuildMesh(shape).indices.size());
    for (const MeshVertex& v : coarse.vertices)
      ASSERT_LE(glm::length(glm::max(glm::abs(v.position) - Vec3(0.5f), Vec3(0))), 1e-5f);
    if (shape != Shape::Plane) {
      EXPECT_EQ(OpenEdges(coarse), 0u);
      EXPECT_GT(SignedVolume(coarse), 0.0f);
    }
  }
  const MeshData wheel = BuildCoarseMesh(Shape::Wheel);
  for (const MeshVertex& v : wheel.vertices) {
    if (std::abs(v.normal.x) < 0.1f) {
      EXPECT_NEAR(glm::length(Vec2(v.position.y, v.position.z)), 0.5f, 1e-4f);
    }
  }
}

TEST(Render_Mesh, OcclusionDarkensRecessesAndLeavesConvexSolidsOpen) {
  for (Shape convex : {Shape::Box, Shape::Block, Shape::Sphere, Shape::Cylinder}) {
    MeshData m = BuildMesh(convex);
    kit::BakeOcclusion(m, 0.5f);
    for (const MeshVertex& v : m.vertices) ASSERT_FLOAT_EQ(v.ambient, 1.0f);
  }
  // The bore of a tube sees its far wall; the outside sees nothing.
  MeshData tube = BuildMesh(Shape::Tube);
  kit::BakeOcclusion(tube, 1.0f);
  float inside = 1.0f, outside = 0.0f;
  for (const MeshVertex& v : tube.vertices) {
    const float r = std::hypot(v.position.x, v.position.z);
    const float outward = (v.normal.x * v.position.x + v.normal.z * v.position.z) / r;
    if (r < 0.37f && outward < -0.9f) inside = std::min(inside, v.ambient);
    if (r > 0.49f && std::abs(v.normal.y) < 0.1f) outside = std::max(outside, v.ambient);
  }
  EXPECT_LT(inside, 0.9f);
  EXPECT_FLOAT_EQ(outside, 1.0f);
}

TEST(Render_Mesh, KitCountsFollowFromTheirParameters) {
  struct Row {
    const char* name;
    void (*build)(kit::MeshBuilder&);
    size_t vertices, triangles;
  };
  const Row rows[] = {
      // 6 faces and 12 chamfers of 4 vertices, 8 corners of 3.
      {"bevelled box", [](kit::MeshBuilder& b) { b.BevelBox(Vec3(0), Vec3(1, 2, 3), 0.1f); },
       6 * 4 + 12 * 4 + 8 * 3, 6 * 2 + 12 * 2 + 8},
      {"sharp box", [](kit::MeshBuilder& b) { b.BevelBox(Vec3(0), Vec3(1), 0.0f); }, 24, 12},
      // A lathe has a ring of segments + 1 vertices per profile point, two at a crease: a
      // capped cylinder has one at each pole and two at each rim; two fans of one triangle per
      // segment and a side of two.
      {"cylinder", [](kit::MeshBuilder& b) { b.Cylinder(1, 2, 12); }, 6 * 13, 12 * 4},
      {"cone", [](kit::MeshBuilder& b) { b.Frustum(1, 0, 2, 8); }, 4 * 9, 8 * 2},
      {"tube", [](kit::MeshBuilder& b) { b.Tube(1, 0.5f, 2, 10); }, 8 * 11, 10 * 4 * 2},
      {"torus", [](kit::MeshBuilder& b) { b.Torus(1, 0.2f, 16, 6); }, 16 * 6 * 4, 16 * 6 * 2},
      // A part ring adds a fan cap at each end.
      {"part torus", [](kit::MeshBuilder& b) { b.Torus(1, 0.2f, 8, 6, 3.0f); },
       8 * 6 * 4 + 2 * (1 + 6 * 2), 8 * 6 * 2 + 2 * 6},
      {"strut", [](kit::MeshBuilder& b) { b.Strut(Vec3(0), Vec3(1, 1, 0), 0.1f, Vec3(0, 1, 0)); },
       24, 12},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MeshData m;
    kit::MeshBuilder b(m);
    row.build(b);
    EXPECT_EQ(m.vertices.size(), row.vertices);
    EXPECT_EQ(m.indices.size(), row.triangles * 3);
    EXPECT_EQ(OpenEdges(m), 0u);
    EXPECT_GT(SignedVolume(m), 0.0f);
  }
}

TEST(Render_Mesh, LatheSmoothsGentleCurvesAndCreasesCorners) {
  MeshData m;
  kit::MeshBuilder b(m);
  b.Cylinder(0.5f, 1.0f, 16);
  // At the rim every vertex is either a cap's (straight up or down) or the side's (level).
  for (const MeshVertex& v : m.vertices)
    if (std::abs(std::abs(v.position.y) - 0.5f) < 1e-5f &&
        std::hypot(v.position.x, v.position.z) > 0.49f) {
      EXPECT_TRUE(std::abs(v.normal.y) > 0.999f || std::abs(v.normal.y) < 1e-4f);
    }
  // A sphere-like profile of many short spans shares one normal per point, pointing out.
  MeshData round;
  kit::MeshBuilder r(round);
  std::vector<Vec2> arc;
  for (int i = 0; i <= 12; ++i) {
    const float a = -kPi / 2 + kPi * static_cast<float>(i) / 12.0f;
    arc.emplace_back(0.5f * std::cos(a), 0.5f * std::sin(a));
  }
  arc.front().x = arc.back().x = 0.0f;
  r.Lathe(arc, 16);
  for (const MeshVertex& v : round.vertices)
    EXPECT_GT(glm::dot(v.normal, glm::normalize(v.position)), 0.97f);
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
      // Twelve chamfers of 0.05 take about 0.0015 each.
      {"block is the bevelled unit cube", Shape::Block, 1.0f - 12 * 0.05f * 0.05f / 2, 2e-3f},
      {"wedge is half the cube", Shape::Wedge, 0.5f, 1e-4f},
      {"cylinder of diameter and height 1", Shape::Cylinder, kPi / 4, 0.03f},
      {"sphere of diameter 1", Shape::Sphere, kPi / 6, 0.04f},
      // A unit tube of half height plus an ellipsoid of half-axes 0.5, 0.25, 0.5.
      {"capsule", Shape::Capsule, kPi / 8 + 4.0f / 3.0f * kPi * 0.5f * 0.25f * 0.5f, 0.04f},
      // Frustum of radii 0.5 and 0.09, height 1.
      {"cone", Shape::Cone, kPi / 3 * (0.25f + 0.5f * 0.09f + 0.09f * 0.09f), 0.03f},
      // Pipe of outer radius 0.5 and bore 0.36.
      {"tube", Shape::Tube, kPi * (0.25f - 0.36f * 0.36f), 0.03f},
      // Ring of section radius 0.165 round a circle of radius 0.335.
      {"torus", Shape::Torus, 2 * kPi * kPi * 0.335f * 0.165f * 0.165f, 0.07f},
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

TEST(Render_Mesh, OnlyPartsWithSteelWorkTakeTheAccent) {
  // A wheel's rim, a track's wheels, a drum's fins, teeth, a hook and a cutting edge.
  const std::set<Shape> accented = {Shape::Wheel,  Shape::Track, Shape::Drum,
                                    Shape::Bucket, Shape::Hook,  Shape::Blade};
  for (int s = 0; s < static_cast<int>(Shape::Count); ++s) {
    const MeshData m = BuildMesh(static_cast<Shape>(s));
    size_t steel = 0;
    for (const MeshVertex& v : m.vertices) steel += v.accent > 0.5f;
    if (accented.count(static_cast<Shape>(s)))
      EXPECT_GT(steel, 0u) << NameOf(static_cast<Shape>(s));
    else
      EXPECT_EQ(steel, 0u) << NameOf(static_cast<Shape>(s));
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
