/*
 * Builds solids from triangles, appending them to one mesh, and bakes ambient shading into the
 * result. The shape methods work out points in local space; Vertex applies the current transform
 * and accent, and Face settles the winding from the vertex normals, so a right outward normal is
 * what turns a triangle outward. Cylinder, Frustum and Tube only describe a profile that Lathe
 * turns round the y axis. BakeOcclusion reads the finished triangles, so it belongs after the last
 * shape.
 */
#include "app/window/render/MeshKit.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <vector>

namespace sw::render::kit {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Neighbouring facets closer than this share a smoothed normal; sharper corners keep a crease.
const float kSmoothCos = std::cos(35.0f * kPi / 180.0f);

Vec3 Axis(int k) {
  Vec3 a(0.0f);
  a[k] = 1.0f;
  return a;
}

// The outward normals at each point of a 2D polyline whose segments have normals `faces`:
// per point, the normal before and after it (equal where the corner is smoothed).
struct PointNormals {
  Vec2 before, after;
};
// An open line of n segments has n + 1 points, and its two ends use their single neighbour twice;
// a loop has n points and wraps. At a square's corner the dot product is 0, below cos 35° = 0.819,
// so both normals stay; sides that turn by 18° give 0.951 and merge.
std::vector<PointNormals> SmoothNormals(const std::vector<Vec2>& faces, bool loop) {
  const size_t n = faces.size();
  std::vector<PointNormals> out(loop ? n : n + 1);
  for (size_t i = 0; i < out.size(); ++i) {
    const bool hasBefore = loop || i > 0, hasAfter = loop || i < n;
    const Vec2 before = hasBefore ? faces[(i + n - 1) % n] : faces[i];
    const Vec2 after = hasAfter ? faces[i % n] : faces[n - 1];
    if (glm::dot(before, after) >= kSmoothCos) {
      const Vec2 mean = glm::normalize(before + after);
      out[i] = {mean, mean};
    } else {
      out[i] = {before, after};
    }
  }
  return out;
}

}  // namespace

uint16_t MeshBuilder::Vertex(Vec3 position, Vec3 normal) {
  assert(mMesh.vertices.size() < 65535 && "a kit mesh fits 16-bit indices");
  const Vec3 p = Vec3(mTransform * glm::vec4(position, 1.0f));
  // With w = 0 the translation leaves the normal alone. The matrix is applied as it is, without an
  // inverse, so normals stay perpendicular under rotation and even scaling; ScaleMesh handles
  // scales that differ per axis.
  const Vec3 n = glm::normalize(Vec3(mTransform * glm::vec4(normal, 0.0f)));
  mMesh.vertices.push_back({p, n, mAccent, 1.0f});
  return static_cast<uint16_t>(mMesh.vertices.size() - 1);
}

void MeshBuilder::Face(uint16_t a, uint16_t b, uint16_t c) {
  const MeshVertex &va = mMesh.vertices[a], &vb = mMesh.vertices[b], &vc = mMesh.vertices[c];
  // The cross product points to the side from which a, b, c run counter-clockwise. If that is
  // against the summed normals, two corners swap, so callers may pass either order. Both are
  // compared after the transform, which keeps mirrored shapes right too.
  const Vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
  if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0.0f) std::swap(b, c);
  mMesh.indices.insert(mMesh.indices.end(), {a, b, c});
}

// The corners must go round the edge, since the quad is split along a-c. Its four vertices are its
// own, which keeps the edges to neighbouring faces sharp.
void MeshBuilder::FlatQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
  const uint16_t i = Vertex(a, normal), j = Vertex(b, normal), k = Vertex(c, normal),
                 l = Vertex(d, normal);
  Face(i, j, k);
  Face(i, k, l);
}

void MeshBuilder::BevelBox(Vec3 centre, Vec3 half, float bevel) {
  assert(bevel >= 0.0f && bevel < std::min({half.x, half.y, half.z}) && "bevel fits the box");
  // With a half size of 1 and a bevel of 0.1, each face lies at 1 but reaches only to 0.9
  // sideways; chamfers and corner triangles fill the gap.
  const Vec3 in = half - Vec3(bevel);
  // The six faces, inset by the bevel.
  for (int a = 0; a < 3; ++a)
    for (float s : {-1.0f, 1.0f}) {
      const int u = (a + 1) % 3, v = (a + 2) % 3;
      Vec3 p[4];
      const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
      for (int k = 0; k < 4; ++k) {
        p[k][a] = s * half[a];
        p[k][u] = su[k] * in[u];
        p[k][v] = sv[k] * in[v];
        p[k] += centre;
      }
      FlatQuad(p[0], p[1], p[2], p[3], Axis(a) * s);
    }
  // Without a bevel the faces already meet, and the remaining pieces would have no area.
  if (bevel <= 0.0f) return;
  // The twelve chamfers, each between two faces and running along the third axis.
  for (int a = 0; a < 3; ++a)
    for (int c = a + 1; c < 3; ++c) {
      // The axis numbers add up to 3, so this is the one left over: a = 0 and c = 2 give 1.
      const int e = 3 - a - c;
      for (float sa : {-1.0f, 1.0f})
        for (float sc : {-1.0f, 1.0f}) {
          Vec3 p[4];
          for (int k = 0; k < 4; ++k) {
            const bool onA = k == 0 || k == 3;  // the edge's side on face a, else on face c
            p[k][a] = sa * (onA ? half[a] : in[a]);
            p[k][c] = sc * (onA ? in[c] : half[c]);
            p[k][e] = (k < 2 ? -1.0f : 1.0f) * in[e];
            p[k] += centre;
          }
          FlatQuad(p[0], p[1], p[2], p[3], glm::normalize(Axis(a) * sa + Axis(c) * sc));
        }
    }
  // The eight corners.
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f}) {
        const Vec3 s(sx, sy, sz), n = glm::normalize(s);
        uint16_t i[3];
        for (int k = 0; k < 3; ++k) {
          Vec3 p = in * s;
          // Each point moves out along one axis to touch that face's corner: (1, 0.9, 0.9), (0.9,
          // 1, 0.9) and (0.9, 0.9, 1) in the example above.
          p[k] = s[k] * half[k];
          i[k] = Vertex(centre + p, n);
        }
        Face(i[0], i[1], i[2]);
      }
}

void MeshBuilder::Strut(Vec3 a, Vec3 b, float width, Vec3 up) {
  const Vec3 along = b - a;
  const float length = glm::length(along);
  assert(length > 0.0f && "a strut has length");
  const Vec3 d = along / length;
  // An `up` within about 8 degrees of the strut gives a cross product too short to set a steady
  // side, so another axis stands in: x, or z when the strut itself runs near x.
  if (std::abs(glm::dot(d, glm::normalize(up))) > 0.99f)
    up = std::abs(d.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
  const Vec3 side = glm::normalize(glm::cross(d, up));
  const Vec3 top = glm::cross(side, d);
  const float h = width * 0.5f;
  const Vec3 corner[4] = {(side + top) * h, (top - side) * h, (-side - top) * h, (side - top) * h};
  for (int k = 0; k < 4; ++k) {
    const Vec3 p = corner[k], q = corner[(k + 1) % 4];
    // The sum of two neighbouring corners points from the strut's axis to the middle of their
    // side, which is its outward normal.
    FlatQuad(a + p, a + q, b + q, b + p, glm::normalize(p + q));
  }
  FlatQuad(a + corner[0], a + corner[1], a + corner[2], a + corner[3], -d);
  FlatQuad(b + corner[0], b + corner[1], b + corner[2], b + corner[3], d);
}

void MeshBuilder::Lathe(std::span<const Vec2> profile, int segments, bool loop) {
  assert(profile.size() >= 2 && segments >= 3);
  const size_t points = profile.size();
  const size_t spans = loop ? points : points - 1;
  std::vector<Vec2> faces(spans);
  for (size_t i = 0; i < spans; ++i) {
    const Vec2 d = profile[(i + 1) % points] - profile[i];
    // This turns the span's direction to the right, so a profile has to climb on its outside:
    // going up from (r, -h) to (r, h) gives (1, 0), away from the axis. The reverse order would
    // turn the solid inside out. Neighbouring points must differ, or there is no direction to
    // normalise.
    faces[i] = glm::normalize(Vec2(d.y, -d.x));
  }
  const std::vector<PointNormals> normals = SmoothNormals(faces, loop);
  // One ring of vertices per profile point, or two where the profile creases there; a point on
  // the axis gets one vertex per segment (at its middle angle) so each pole triangle has its
  // own normal round the axis.
  const auto ring = [&](Vec2 p, Vec2 n, bool pole) {
    const uint16_t first = static_cast<uint16_t>(mMesh.vertices.size());
    // The last vertex repeats the first one's angle, so the faces can use s + 1 without wrapping.
    for (int s = 0; s <= segments; ++s) {
      const float angle = 2.0f * kPi * (static_cast<float>(s) + (pole ? 0.5f : 0.0f)) /
                          static_cast<float>(segments);
      const float c = std::cos(angle), si = std::sin(angle);
      Vertex(Vec3(p.x * c, p.y, p.x * si), Vec3(n.x * c, n.y, n.x * si));
    }
    return first;
  };
  std::vector<uint16_t> before(normals.size()), after(normals.size());
  for (size_t i = 0; i < normals.size(); ++i) {
    const Vec2 p = profile[i % points];
    const bool pole = p.x <= 1e-6f;
    const bool crease = normals[i].before != normals[i].after;
    before[i] = ring(p, normals[i].before, pole);
    after[i] = crease ? ring(p, normals[i].after, pole) : before[i];
  }
  for (size_t i = 0; i < spans; ++i) {
    const size_t j = (i + 1) % normals.size();
    const bool poleA = profile[i].x <= 1e-6f, poleB = profile[(i + 1) % points].x <= 1e-6f;
    // The span takes the ring after its first point and the ring before its second, so both carry
    // this span's own side of a crease.
    const uint16_t a = after[i], b = before[j];
    for (int s = 0; s < segments; ++s) {
      const auto at = [](uint16_t ringStart, int k) {
        return static_cast<uint16_t>(ringStart + k);
      };
      // At a pole one edge of the quad shrinks to a point, so a single triangle is enough.
      if (poleA) {
        Face(at(a, s), at(b, s), at(b, s + 1));
      } else if (poleB) {
        Face(at(a, s), at(a, s + 1), at(b, s));
      } else {
        Face(at(a, s), at(a, s + 1), at(b, s + 1));
        Face(at(a, s), at(b, s + 1), at(b, s));
      }
    }
  }
}

void MeshBuilder::Cylinder(float radius, float height, int segments) {
  const float h = height * 0.5f;
  const Vec2 profile[] = {{0, -h}, {radius, -h}, {radius, h}, {0, h}};
  Lathe(profile, segments);
}

void MeshBuilder::Frustum(float bottom, float top, float height, int segments) {
  const float h = height * 0.5f;
  // With a top of 0 the longer profile would hold (0, h) twice, a span without a direction.
  if (top <= 0.0f) {
    const Vec2 profile[] = {{0, -h}, {bottom, -h}, {0, h}};
    Lathe(profile, segments);
  } else {
    const Vec2 profile[] = {{0, -h}, {bottom, -h}, {top, h}, {0, h}};
    Lathe(profile, segments);
  }
}

void MeshBuilder::Tube(float outer, float inner, float height, int segments) {
  assert(inner > 0.0f && inner < outer);
  const float h = height * 0.5f;
  const Vec2 profile[] = {{inner, -h}, {outer, -h}, {outer, h}, {inner, h}};
  // The loop's closing span runs down at the inner radius, so its normal points to the axis and
  // forms the bore.
  Lathe(profile, segments, true);
}

void MeshBuilder::Torus(float major, float minor, int segments, int sides, float sweep) {
  // The small tolerance lets a full turn that rounding left just short still count as closed,
  // without end caps.
  const bool whole = sweep >= 2.0f * kPi - 1e-4f;
  const auto point = [&](float theta, float phi, bool withNormal) {
    const Vec3 radial(std::cos(theta), 0.0f, std::sin(theta));
    const Vec3 n = std::cos(phi) * radial + std::sin(phi) * Vec3(0, 1, 0);
    return std::pair<Vec3, Vec3>(radial * major + n * minor, withNormal ? n : radial);
  };
  for (int s = 0; s < segments; ++s) {
    const float t0 = sweep * static_cast<float>(s) / static_cast<float>(segments);
    const float t1 = sweep * static_cast<float>(s + 1) / static_cast<float>(segments);
    for (int k = 0; k < sides; ++k) {
      const float p0 = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(sides);
      const float p1 = 2.0f * kPi * static_cast<float>(k + 1) / static_cast<float>(sides);
      // Facets share no vertices but look smooth, since equal angles give equal normals. The cost
      // is four vertices each: 24 segments by 12 sides make 1152.
      uint16_t v[4];
      const float ts[4] = {t0, t1, t1, t0}, ps[4] = {p0, p0, p1, p1};
      for (int c = 0; c < 4; ++c) {
        const auto [p, n] = point(ts[c], ps[c], true);
        v[c] = Vertex(p, n);
      }
      Face(v[0], v[1], v[2]);
      Face(v[0], v[2], v[3]);
    }
  }
  if (whole) return;
  for (float theta : {0.0f, sweep}) {
    // This points towards growing theta, so the starting cap faces against it and the end cap
    // along it.
    const Vec3 tangent(-std::sin(theta), 0.0f, std::cos(theta));
    const Vec3 n = theta == 0.0f ? -tangent : tangent;
    const uint16_t centre = Vertex(Vec3(std::cos(theta), 0.0f, std::sin(theta)) * major, n);
    for (int k = 0; k < sides; ++k) {
      const float p0 = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(sides);
      const float p1 = 2.0f * kPi * static_cast<float>(k + 1) / static_cast<float>(sides);
      Face(centre, Vertex(point(theta, p0, false).first, n),
           Vertex(point(theta, p1, false).first, n));
    }
  }
}

void MeshBuilder::Extrude(std::span<const Vec2> outline, float depth) {
  const size_t n = outline.size();
  assert(n >= 3);
  Vec2 centroid(0.0f);
  float area = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % n];
    // The sum is twice the signed area, and only its sign is used: the unit square taken
    // counter-clockwise gives 2, clockwise -2.
    area += a.x * b.y - b.x * a.y;
    centroid += a;
  }
  centroid /= static_cast<float>(n);
  const float turn = area > 0.0f ? 1.0f : -1.0f;  // counter-clockwise outlines turn left
  std::vector<Vec2> faces(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec2 d = outline[(i + 1) % n] - outline[i];
    faces[i] = glm::normalize(Vec2(d.y, -d.x) * turn);
  }
  const std::vector<PointNormals> normals = SmoothNormals(faces, true);
  const float h = depth * 0.5f;
  for (float z : {-h, h}) {
    const Vec3 nz(0, 0, z > 0 ? 1.0f : -1.0f);
    // Each cap is a fan round the mean of the points, so the whole outline must be visible from
    // there, or triangles would spill over its edge.
    const uint16_t c = Vertex(Vec3(centroid, z), nz);
    for (size_t i = 0; i < n; ++i)
      Face(c, Vertex(Vec3(outline[i], z), nz), Vertex(Vec3(outline[(i + 1) % n], z), nz));
  }
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    const Vec3 na(normals[i].after, 0.0f), nb(normals[j].before, 0.0f);
    const uint16_t p = Vertex(Vec3(outline[i], -h), na), q = Vertex(Vec3(outline[j], -h), nb),
                   r = Vertex(Vec3(outline[j], h), nb), u = Vertex(Vec3(outline[i], h), na);
    Face(p, q, r);
    Face(p, r, u);
  }
}

void MeshBuilder::Sweep(std::span<const Vec3> path, float width) {
  const size_t n = path.size();
  assert(n >= 2);
  // A frame carried along the path without twisting (each step's side projected onto the
  // plane normal to the next tangent).
  std::vector<Vec3> tangents(n), sides(n);
  for (size_t i = 0; i < n; ++i) {
    // Inner points take the direction between both neighbours, the ends that of their only
    // segment. The two points used must not coincide.
    const Vec3 d = path[std::min(i + 1, n - 1)] - path[i > 0 ? i - 1 : 0];
    tangents[i] = glm::normalize(d);
  }
  Vec3 side = glm::cross(tangents[0], Vec3(0, 1, 0));
  // A path that starts vertically is parallel to y and leaves no side, so x is used.
  if (glm::length(side) < 1e-3f) side = glm::cross(tangents[0], Vec3(1, 0, 0));
  for (size_t i = 0; i < n; ++i) {
    // Removing the part along the tangent keeps the side square to the path. A step must not turn
    // the path right onto the side, or nothing is left to normalise.
    side -= tangents[i] * glm::dot(side, tangents[i]);
    side = glm::normalize(side);
    sides[i] = side;
  }
  const float h = width * 0.5f;
  const auto corner = [&](size_t i, int k) {
    const Vec3 top = glm::cross(sides[i], tangents[i]);
    const float su[4] = {1, -1, -1, 1}, sv[4] = {1, 1, -1, -1};
    return path[i] + (sides[i] * su[k] + top * sv[k]) * h;
  };
  for (int k = 0; k < 4; ++k) {
    const int l = (k + 1) % 4;
    for (size_t i = 0; i + 1 < n; ++i) {
      const auto normal = [&](size_t at) {
        // Taking the centre off both corners leaves the direction to the middle of the side
        // between them.
        return glm::normalize(corner(at, k) + corner(at, l) - 2.0f * path[at]);
      };
      const uint16_t p = Vertex(corner(i, k), normal(i)), q = Vertex(corner(i, l), normal(i)),
                     r = Vertex(corner(i + 1, l), normal(i + 1)),
                     u = Vertex(corner(i + 1, k), normal(i + 1));
      Face(p, q, r);
      Face(p, r, u);
    }
  }
  FlatQuad(corner(0, 0), corner(0, 1), corner(0, 2), corner(0, 3), -tangents[0]);
  FlatQuad(corner(n - 1, 0), corner(n - 1, 1), corner(n - 1, 2), corner(n - 1, 3), tangents[n - 1]);
}

// Each vertex is tested against each triangle, so the time grows with the product of both counts.
// A radius of 0 leaves all vertices fully lit.
void BakeOcclusion(MeshData& mesh, float radius) {
  struct Element {
    Vec3 centre, normal;
    float area;
  };
  std::vector<Element> elements;
  elements.reserve(mesh.indices.size() / 3);
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec3 a = mesh.vertices[mesh.indices[i]].position,
               b = mesh.vertices[mesh.indices[i + 1]].position,
               c = mesh.vertices[mesh.indices[i + 2]].position;
    const Vec3 cross = glm::cross(b - a, c - a);
    const float twice = glm::length(cross);
    // A sliver without area has no usable normal and would divide by almost nothing.
    if (twice < 1e-9f) continue;
    elements.push_back({(a + b + c) / 3.0f, cross / twice, twice * 0.5f});
  }
  const float r2 = radius * radius;
  for (MeshVertex& v : mesh.vertices) {
    float occlusion = 0.0f;
    for (const Element& e : elements) {
      const Vec3 to = e.centre - v.position;
      const float d2 = glm::dot(to, to);
      if (d2 > r2 || d2 < 1e-10f) continue;
      const Vec3 dir = to / std::sqrt(d2);
      const float facing = glm::dot(v.normal, dir);    // over the vertex's own surface
      const float showing = -glm::dot(e.normal, dir);  // its side turned to the vertex
      // The 0.05 drops triangles less than about 3 degrees above the vertex's own plane, such as
      // its flat neighbours; those showing their back do not count either.
      if (facing <= 0.05f || showing <= 0.0f) continue;
      // The element's share of the hemisphere, as a disc of its area seen from the vertex.
      occlusion += facing * showing * e.area / (kPi * d2 + e.area) * (1.0f - d2 / r2);
    }
    // With a radius of 1, a triangle of area 1 squarely facing a vertex at distance 0.5 adds 1 /
    // (0.785 + 1) * 0.75 = 0.42 and leaves 0.58. Triangles hiding one another still add up, so the
    // sum can pass 1, and the floor of 0.3 keeps some light.
    v.ambient = std::clamp(1.0f - occlusion, 0.3f, 1.0f);
  }
}

}  // namespace sw::render::kit
