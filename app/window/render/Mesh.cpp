#include "app/window/render/Mesh.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace sw::render {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kRoundSegments = 20;

class Builder {
 public:
  explicit Builder(MeshData& mesh) : mMesh(mesh) {}

  uint16_t Vertex(Vec3 p, Vec3 n, float accent = 0.0f) {
    assert(mMesh.vertices.size() < 65535 && "a primitive mesh fits 16-bit indices");
    mMesh.vertices.push_back({p, glm::normalize(n), accent});
    return static_cast<uint16_t>(mMesh.vertices.size() - 1);
  }
  void Triangle(uint16_t a, uint16_t b, uint16_t c) {
    mMesh.indices.insert(mMesh.indices.end(), {a, b, c});
  }
  // A flat quad a-b-c-d, counter-clockwise seen from where `n` points.
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n, float accent = 0.0f) {
    const uint16_t i = Vertex(a, n, accent), j = Vertex(b, n, accent), k = Vertex(c, n, accent),
                   l = Vertex(d, n, accent);
    Triangle(i, j, k);
    Triangle(i, k, l);
  }
  // A flat fan of `segments` around `centre` on the plane whose normal is `n`, radius `r`.
  void Disc(Vec3 centre, Vec3 n, Vec3 u, Vec3 v, float r, int segments, float accent = 0.0f) {
    const uint16_t c = Vertex(centre, n, accent);
    std::vector<uint16_t> rim;
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      rim.push_back(Vertex(centre + r * (std::cos(a) * u + std::sin(a) * v), n, accent));
    }
    const bool ccw = glm::dot(glm::cross(u, v), n) > 0;
    for (int s = 0; s < segments; ++s)
      ccw ? Triangle(c, rim[s], rim[s + 1]) : Triangle(c, rim[s + 1], rim[s]);
  }
  // A smooth tube of radius `r` along `axis` from `a0` to `a1` (signed offsets on the axis).
  void Tube(Vec3 axis, Vec3 u, Vec3 v, float r, float a0, float a1, int segments,
            bool inward = false, float accent = 0.0f) {
    const uint16_t base = static_cast<uint16_t>(mMesh.vertices.size());
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vec3 radial = std::cos(a) * u + std::sin(a) * v;
      const Vec3 n = inward ? -radial : radial;
      Vertex(axis * a0 + radial * r, n, accent);
      Vertex(axis * a1 + radial * r, n, accent);
    }
    const bool ccw = glm::dot(glm::cross(u, v), axis) > 0;
    for (int s = 0; s < segments; ++s) {
      const uint16_t i = static_cast<uint16_t>(base + 2 * s);
      // (i, i+2) run around the axis at a0; (i+1, i+3) at a1.
      if (ccw != inward) {
        Triangle(i, static_cast<uint16_t>(i + 2), static_cast<uint16_t>(i + 3));
        Triangle(i, static_cast<uint16_t>(i + 3), static_cast<uint16_t>(i + 1));
      } else {
        Triangle(i, static_cast<uint16_t>(i + 3), static_cast<uint16_t>(i + 2));
        Triangle(i, static_cast<uint16_t>(i + 1), static_cast<uint16_t>(i + 3));
      }
    }
  }
  // A latitude band of an ellipsoid with semi-axes `radii` around `centre`, from `lat0` to
  // `lat1` (radians).
  void SphereBand(Vec3 centre, Vec3 radii, float lat0, float lat1, int rings, int segments) {
    const uint16_t base = static_cast<uint16_t>(mMesh.vertices.size());
    for (int k = 0; k <= rings; ++k) {
      const float lat = lat0 + (lat1 - lat0) * static_cast<float>(k) / static_cast<float>(rings);
      for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const Vec3 d(std::cos(lat) * std::cos(a), std::sin(lat), std::cos(lat) * std::sin(a));
        Vertex(centre + d * radii, d / radii);
      }
    }
    const int row = segments + 1;
    for (int k = 0; k < rings; ++k)
      for (int s = 0; s < segments; ++s) {
        const auto i = static_cast<uint16_t>(base + k * row + s);
        const auto up = static_cast<uint16_t>(i + row);
        Triangle(i, up, static_cast<uint16_t>(up + 1));
        Triangle(i, static_cast<uint16_t>(up + 1), static_cast<uint16_t>(i + 1));
      }
  }

 private:
  MeshData& mMesh;
};

void BuildBox(Builder& b) {
  const float h = 0.5f;
  const Vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
  b.Quad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, X);
  b.Quad({-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, -X);
  b.Quad({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, Y);
  b.Quad({-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, -Y);
  b.Quad({h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, Z);
  b.Quad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, -Z);
}

// A ramp: full box at the bottom and the back (-z), sloping down to the front edge.
void BuildWedge(Builder& b) {
  const float h = 0.5f;
  const Vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
  b.Quad({-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, -Y);
  b.Quad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, -Z);
  b.Quad({-h, h, -h}, {-h, -h, h}, {h, -h, h}, {h, h, -h}, glm::normalize(Vec3(0, 1, 1)));
  const auto side = [&](float x, Vec3 n) {
    const uint16_t p = b.Vertex({x, -h, -h}, n), q = b.Vertex({x, h, -h}, n),
                   r = b.Vertex({x, -h, h}, n);
    n.x > 0 ? b.Triangle(p, q, r) : b.Triangle(p, r, q);
  };
  side(h, X);
  side(-h, -X);
}

void BuildCylinder(Builder& b) {
  const Vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
  b.Tube(Y, Z, X, 0.5f, -0.5f, 0.5f, kRoundSegments);
  b.Disc({0, 0.5f, 0}, Y, Z, X, 0.5f, kRoundSegments);
  b.Disc({0, -0.5f, 0}, -Y, Z, X, 0.5f, kRoundSegments);
}

// A tube over the middle half joined to half-ellipsoid caps, so a tall size gives round ends.
// `coarse` halves the rings and takes 12 segments for the stand-in (a multiple of four, so
// the tube's and the caps' vertices, which start a quarter turn apart, still meet).
void BuildCapsule(Builder& b, bool coarse = false) {
  const Vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
  const Vec3 cap(0.5f, 0.25f, 0.5f);
  const int segments = coarse ? 12 : kRoundSegments, rings = coarse ? 3 : 6;
  b.Tube(Y, Z, X, 0.5f, -0.25f, 0.25f, segments);
  b.SphereBand({0, 0.25f, 0}, cap, 0.0f, kPi / 2, rings, segments);
  b.SphereBand({0, -0.25f, 0}, cap, -kPi / 2, 0.0f, rings, segments);
}

void BuildSphere(Builder& b, bool coarse = false) {
  b.SphereBand({0, 0, 0}, Vec3(0.5f), -kPi / 2, kPi / 2, coarse ? 6 : 12,
               coarse ? 12 : kRoundSegments);
}

// A traffic cone's body: a steep frustum with a small flat top, standing on its base.
void BuildCone(Builder& b) {
  const Vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
  const float base = 0.5f, top = 0.09f;
  const float slope = (base - top);  // outward run over the unit height
  for (int s = 0; s < kRoundSegments; ++s) {
    const float a0 = 2.0f * kPi * static_cast<float>(s) / kRoundSegments;
    const float a1 = 2.0f * kPi * static_cast<float>(s + 1) / kRoundSegments;
    const Vec3 r0 = std::cos(a0) * Z + std::sin(a0) * X, r1 = std::cos(a1) * Z + std::sin(a1) * X;
    const Vec3 n0 = glm::normalize(r0 + Y * slope), n1 = glm::normalize(r1 + Y * slope);
    const uint16_t i = b.Vertex(r0 * base - Y * 0.5f, n0), j = b.Vertex(r1 * base - Y * 0.5f, n1),
                   k = b.Vertex(r1 * top + Y * 0.5f, n1), l = b.Vertex(r0 * top + Y * 0.5f, n0);
    b.Triangle(i, j, k);
    b.Triangle(i, k, l);
  }
  b.Disc({0, 0.5f, 0}, Y, Z, X, top, kRoundSegments);
  b.Disc({0, -0.5f, 0}, -Y, Z, X, base, kRoundSegments);
}

void BuildPlane(Builder& b) {
  const float h = 0.5f;
  b.Quad({-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, Vec3(0, 1, 0));
}

}  // namespace

void ScaleMesh(MeshData& mesh, Vec3 scale) {
  for (MeshVertex& v : mesh.vertices) {
    v.position *= scale;
    v.normal = glm::normalize(v.normal / scale);
  }
}

bool ParseShape(std::string_view name, Shape* shape) {
  static constexpr std::pair<std::string_view, Shape> kNames[] = {
      {"box", Shape::Box},         {"cylinder", Shape::Cylinder}, {"sphere", Shape::Sphere},
      {"capsule", Shape::Capsule}, {"wedge", Shape::Wedge},       {"wheel", Shape::Wheel},
      {"cone", Shape::Cone},       {"plane", Shape::Plane},       {"block", Shape::Block},
      {"tube", Shape::Tube},       {"torus", Shape::Torus},       {"track", Shape::Track},
      {"lattice", Shape::Lattice}, {"drum", Shape::Drum},         {"bucket", Shape::Bucket},
      {"hook", Shape::Hook},       {"blade", Shape::Blade},       {"hardhat", Shape::HardHat},
  };
  for (const auto& [n, s] : kNames)
    if (n == name) {
      *shape = s;
      return true;
    }
  return false;
}

MeshData BuildMesh(Shape shape) {
  MeshData mesh;
  Builder b(mesh);
  switch (shape) {
    case Shape::Box:
      BuildBox(b);
      break;
    case Shape::Cylinder:
      BuildCylinder(b);
      break;
    case Shape::Sphere:
      BuildSphere(b);
      break;
    case Shape::Capsule:
      BuildCapsule(b);
      break;
    case Shape::Wedge:
      BuildWedge(b);
      break;
    case Shape::Cone:
      BuildCone(b);
      break;
    case Shape::Plane:
      BuildPlane(b);
      break;
    case Shape::Count:
      assert(false && "not a shape");
      break;
    default:
      return BuildKitMesh(shape);
  }
  return mesh;
}

bool HasStandIn(Shape shape) {
  switch (shape) {
    case Shape::Block:
    case Shape::Track:
    case Shape::Bucket:
    case Shape::Blade:
    case Shape::Hook:
    case Shape::Drum:
    case Shape::Tube:
    case Shape::Torus:
    case Shape::HardHat:
    case Shape::Wheel:
    case Shape::Sphere:
    case Shape::Capsule:
      return true;
    default:
      return false;
  }
}

float StandInReach(Shape shape) {
  return shape == Shape::Sphere || shape == Shape::Capsule ? 3.0f : 1.0f;
}

MeshData BuildCoarseMesh(Shape shape) {
  switch (shape) {
    case Shape::Sphere:
    case Shape::Capsule:
    case Shape::HardHat: {
      // A far hard hat reads as the round cap on a head; a cylinder showed a box there.
      MeshData mesh;
      Builder b(mesh);
      if (shape == Shape::Capsule)
        BuildCapsule(b, true);
      else
        BuildSphere(b, true);
      return mesh;
    }
    case Shape::Block:
    case Shape::Track:
    case Shape::Bucket:
    case Shape::Blade:
    case Shape::Hook:
      return BuildMesh(Shape::Box);
    case Shape::Drum:
    case Shape::Tube:
    case Shape::Torus:
      return BuildMesh(Shape::Cylinder);
    case Shape::Wheel: {
      // The cylinder turned from axis y to axis x: (x, y, z) -> (y, -x, z).
      MeshData mesh = BuildMesh(Shape::Cylinder);
      for (MeshVertex& v : mesh.vertices) {
        v.position = Vec3(v.position.y, -v.position.x, v.position.z);
        v.normal = Vec3(v.normal.y, -v.normal.x, v.normal.z);
      }
      return mesh;
    }
    default:
      return BuildMesh(shape);
  }
}

}  // namespace sw::render
