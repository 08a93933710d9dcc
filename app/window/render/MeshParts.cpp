// The kit's shapes: machine parts and props built at their natural proportions with the mesh
// kit, then fitted to the unit box (so a renderer's size of the same proportions draws them
// undistorted) and given baked ambient occlusion.
#include <cassert>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>
#include <vector>

#include "app/window/render/Mesh.h"
#include "app/window/render/MeshKit.h"

namespace sw::render {
namespace {

using kit::MeshBuilder;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kRound = 18;       // segments round a large curved part
constexpr int kWheelRound = 12;  // round a tyre
constexpr int kSmall = 8;        // round a bolt or roller

glm::mat4 Translate(Vec3 t) { return glm::translate(glm::mat4(1.0f), t); }
glm::mat4 Rotate(float radians, Vec3 axis) { return glm::rotate(glm::mat4(1.0f), radians, axis); }
// Turns the y axis, along which the kit's round solids stand, onto the x axis.
const glm::mat4 kAlongX = Rotate(-kPi / 2, Vec3(0, 0, 1));
const glm::mat4 kAlongZ = Rotate(kPi / 2, Vec3(1, 0, 0));

// A curved plate along an arc of the yz plane (angles from +z towards +y) round `centre`,
// made of `pieces` slightly overlapping flat plates `width` wide on x.
void ArcPlate(MeshBuilder& b, glm::mat4 base, Vec2 centre, float radius, float a0, float a1,
              int pieces, float thickness, float width) {
  const float step = (a1 - a0) / static_cast<float>(pieces);
  const float length = std::abs(step) * radius + thickness * 0.5f;
  for (int i = 0; i < pieces; ++i) {
    const float a = a0 + step * (static_cast<float>(i) + 0.5f);
    const Vec3 at(0.0f, centre.y + radius * std::sin(a), centre.x + radius * std::cos(a));
    b.SetTransform(base * Translate(at) * Rotate(-a, Vec3(1, 0, 0)));
    b.BevelBox(Vec3(0), Vec3(width * 0.5f, length * 0.5f, thickness * 0.5f), thickness * 0.2f);
  }
  b.SetTransform(base);
}

// Centres the mesh and scales each axis so that it spans exactly the unit box.
void FitToUnitBox(MeshData& mesh) {
  Vec3 low(1e9f), high(-1e9f);
  for (const MeshVertex& v : mesh.vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
  }
  const Vec3 centre = (low + high) * 0.5f;
  for (MeshVertex& v : mesh.vertices) v.position -= centre;
  ScaleMesh(mesh, 1.0f / glm::max(high - low, Vec3(1e-6f)));
}

void BuildBlock(MeshBuilder& b) { b.BevelBox(Vec3(0), Vec3(0.5f), 0.05f); }

// A hollow pipe along y: outer diameter 1, wall a seventh of the radius.
void BuildTube(MeshBuilder& b) { b.Tube(0.5f, 0.36f, 1.0f, kRound); }

// A ring about y, its section a third of its diameter; fills x and z, a third of y.
void BuildTorus(MeshBuilder& b) { b.Torus(0.335f, 0.165f, kRound, 12); }

// A tyre on a steel rim about the x axis: a rounded carcass with chevron lugs on the tread,
// the rim recessed into each side round a raised hub (the rim in the accent colour).
void BuildWheel(MeshBuilder& b, MeshData& mesh) {
  b.SetTransform(kAlongX);
  const Vec2 tyre[] = {{0.0f, -0.3f},   {0.16f, -0.3f},  {0.17f, -0.36f}, {0.3f, -0.36f},
                       {0.31f, -0.44f}, {0.34f, -0.46f}, {0.38f, -0.47f}, {0.43f, -0.49f},
                       {0.46f, -0.45f}, {0.47f, -0.38f}, {0.47f, 0.38f},  {0.46f, 0.45f},
                       {0.43f, 0.49f},  {0.38f, 0.47f},  {0.34f, 0.46f},  {0.31f, 0.44f},
                       {0.3f, 0.36f},   {0.17f, 0.36f},  {0.16f, 0.3f},   {0.0f, 0.3f}};
  // Fewer segments than other round parts: a machine has four to eight of these near the
  // camera, and the lugs break the outline anyway.
  b.Lathe(tyre, kWheelRound);
  const size_t carcass = mesh.vertices.size();
  for (size_t i = 0; i < carcass; ++i) {
    const Vec3 p = mesh.vertices[i].position;
    mesh.vertices[i].accent = std::hypot(p.y, p.z) < 0.35f ? 1.0f : 0.0f;
  }
  // Lugs in two rows, offset by half a pitch, each leaning like half a chevron.
  constexpr int kLugs = 10;
  for (int i = 0; i < kLugs; ++i)
    for (float side : {-1.0f, 1.0f}) {
      const float a = 2.0f * kPi * (static_cast<float>(i) + (side > 0 ? 0.5f : 0.0f)) / kLugs;
      b.SetTransform(Rotate(a, Vec3(1, 0, 0)) * Translate(Vec3(side * 0.2f, 0.465f, 0.0f)) *
                     Rotate(side * 0.35f, Vec3(0, 1, 0)));
      b.BevelBox(Vec3(0), Vec3(0.15f, 0.02f, 0.05f), 0.0f);
    }
}

// A crawler track along z, four times as long as it is high: tread shoes round
// a recessed frame, the sprocket at the back, the idler at the front and rollers between
// (wheels in the accent colour). Built at height 1 and length 4, then fitted to the unit box.
void BuildTrack(MeshBuilder& b, MeshData& mesh) {
  constexpr float kEnd = 1.5f;    // centres of the end curves on z
  constexpr float kPath = 0.46f;  // radius of the shoes' middle round the ends
  constexpr float kShoe = 0.08f;  // shoe thickness
  constexpr float kWidth = 0.9f;  // shoe width on x
  // The frame inside the loop, and the wheels on it.
  b.BevelBox(Vec3(0), Vec3(0.26f, 0.3f, kEnd), 0.04f);
  b.SetAccent(1.0f);
  for (float z : {-kEnd, kEnd}) {
    b.SetTransform(Translate(Vec3(0, 0, z)) * kAlongX);
    b.Cylinder(0.4f, 0.74f, kRound);
    b.SetTransform(Translate(Vec3(0, 0, z)) * kAlongX);
    b.Cylinder(0.16f, 0.8f, kSmall);
  }
  for (int i = 0; i < 3; ++i) {
    b.SetTransform(Translate(Vec3(0, -0.3f, -0.75f + 0.75f * static_cast<float>(i))) * kAlongX);
    b.Cylinder(0.11f, 0.7f, kSmall);
  }
  for (float z : {-0.6f, 0.6f}) {
    b.SetTransform(Translate(Vec3(0, 0.33f, z)) * kAlongX);
    b.Cylinder(0.07f, 0.6f, kSmall);
  }
  b.SetAccent(0.0f);
  // Shoes spaced evenly along the loop: two straight runs and two half circles.
  const float straight = 2.0f * kEnd, curve = kPi * kPath;
  const float perimeter = 2.0f * (straight + curve);
  constexpr int kShoes = 32;
  const float pitch = perimeter / kShoes;
  for (int i = 0; i < kShoes; ++i) {
    float s = (static_cast<float>(i) + 0.5f) * pitch;
    Vec3 at;
    float angle;  // turn of the shoe's outward normal from +y about x
    if (s < straight) {
      at = Vec3(0, kPath, kEnd - s);
      angle = 0.0f;
    } else if ((s -= straight) < curve) {
      angle = s / kPath;
      at = Vec3(0, kPath * std::cos(angle), -kEnd - kPath * std::sin(angle));
    } else if ((s -= curve) < straight) {
      at = Vec3(0, -kPath, -kEnd + s);
      angle = kPi;
    } else {
      s -= straight;
      angle = kPi + s / kPath;
      at = Vec3(0, kPath * std::cos(angle), kEnd - kPath * std::sin(angle));
    }
    b.SetTransform(Translate(at) * Rotate(-angle, Vec3(1, 0, 0)));
    b.BevelBox(Vec3(0), Vec3(kWidth * 0.5f, kShoe * 0.5f, pitch * 0.42f), 0.0f);
  }
  b.SetTransform(glm::mat4(1.0f));
  kit::BakeOcclusion(mesh, 0.35f);
  FitToUnitBox(mesh);
}

// A square lattice section along y, six bays long for a width of one: four chords, a
// diagonal and a batten per bay on each face. Fitted to the unit box (y shrunk sixfold).
void BuildLattice(MeshBuilder& b, MeshData& mesh) {
  constexpr int kBays = 6;
  constexpr float kHalf = 0.45f, kChord = 0.1f, kWeb = 0.055f;
  const Vec2 corners[4] = {{kHalf, kHalf}, {-kHalf, kHalf}, {-kHalf, -kHalf}, {kHalf, -kHalf}};
  for (const Vec2 c : corners)
    b.Strut(Vec3(c.x, -3.0f, c.y), Vec3(c.x, 3.0f, c.y), kChord, Vec3(c.x, 0, c.y));
  for (int f = 0; f < 4; ++f) {
    const Vec2 p = corners[f], q = corners[(f + 1) % 4];
    const Vec3 out = glm::normalize(Vec3(p.x + q.x, 0.0f, p.y + q.y));
    for (int k = 0; k < kBays; ++k) {
      const float y0 = -3.0f + static_cast<float>(k), y1 = y0 + 1.0f;
      const bool flip = (k + f) % 2 == 1;
      const Vec2 from = flip ? q : p, to = flip ? p : q;
      b.Strut(Vec3(from.x, y0 + 0.05f, from.y), Vec3(to.x, y1 - 0.05f, to.y), kWeb, out);
      b.Strut(Vec3(p.x, y1, p.y), Vec3(q.x, y1, q.y), kWeb, out);
    }
  }
  kit::BakeOcclusion(mesh, 0.5f);
  FitToUnitBox(mesh);
}

// A mixer drum along y, closed at the bottom (the truck's front) and narrowing to the loading
// mouth at the top, with two spiral fins (accent) that show it turning. Built 1.6 long.
void BuildDrum(MeshBuilder& b, MeshData& mesh) {
  const Vec2 shell[] = {{0.0f, -0.8f},  {0.22f, -0.79f}, {0.36f, -0.7f}, {0.44f, -0.5f},
                        {0.46f, -0.2f}, {0.44f, 0.05f},  {0.36f, 0.35f}, {0.25f, 0.6f},
                        {0.17f, 0.72f}, {0.18f, 0.8f},   {0.0f, 0.8f}};
  b.Lathe(shell, kRound);
  const auto radiusAt = [&](float y) {
    for (size_t i = 0; i + 1 < std::size(shell); ++i)
      if (y <= shell[i + 1].y) {
        const float t = (y - shell[i].y) / std::max(shell[i + 1].y - shell[i].y, 1e-4f);
        return shell[i].x + (shell[i + 1].x - shell[i].x) * t;
      }
    return shell[std::size(shell) - 1].x;
  };
  b.SetAccent(1.0f);
  for (float phase : {0.0f, kPi}) {
    std::vector<Vec3> path;
    for (int i = 0; i <= 24; ++i) {
      const float t = static_cast<float>(i) / 24.0f;
      const float y = -0.62f + 1.2f * t, a = phase + 2.0f * kPi * 2.0f * t;
      const float r = radiusAt(y) + 0.012f;
      path.emplace_back(r * std::cos(a), y, r * std::sin(a));
    }
    b.Sweep(path, 0.05f);
  }
  b.SetAccent(0.0f);
  kit::BakeOcclusion(mesh, 0.15f);
  FitToUnitBox(mesh);
}

// A digging bucket opening forward (+z) and down: a curved shell between two side plates,
// a flat floor to the lip and five teeth (accent), the hinge lugs on top at the back.
void BuildBucket(MeshBuilder& b, MeshData& mesh) {
  constexpr float kR = 0.42f, kWidth = 0.86f;
  const Vec2 centre(-0.02f, 0.04f);  // (z, y) of the shell's arc
  ArcPlate(b, glm::mat4(1.0f), centre, kR, kPi * 0.5f, kPi * 1.5f, 10, 0.05f, kWidth);
  b.SetTransform(glm::mat4(1.0f));
  const Vec3 lipFrom(0, centre.y - kR, centre.x), lipTo(0, -0.42f, 0.36f);
  b.Strut(lipFrom + Vec3(-kWidth * 0.5f, 0, 0), lipFrom + Vec3(kWidth * 0.5f, 0, 0), 0.05f,
          Vec3(0, 1, 0));
  {
    const Vec3 along = lipTo - lipFrom;
    const glm::mat4 floor =
        Translate((lipFrom + lipTo) * 0.5f) * Rotate(std::atan2(-along.y, along.z), Vec3(1, 0, 0));
    b.SetTransform(floor);
    b.BevelBox(Vec3(0), Vec3(kWidth * 0.5f, 0.025f, glm::length(along) * 0.5f), 0.01f);
  }
  // Side plates: the arc from the top round the back to the floor, and the lip.
  std::vector<Vec2> side;
  for (int i = 0; i <= 12; ++i) {
    const float a = kPi * 0.5f + kPi * static_cast<float>(i) / 12.0f;
    side.emplace_back(centre.x + (kR + 0.02f) * std::cos(a), centre.y + (kR + 0.02f) * std::sin(a));
  }
  side.emplace_back(0.38f, -0.45f);
  side.emplace_back(0.24f, 0.06f);
  for (float x : {-0.45f, 0.45f}) {
    // The outline is drawn in (z, y) and extruded along x: a mirror, which Face's winding by
    // normals undoes.
    b.SetTransform(Translate(Vec3(x, 0, 0)) *
                   glm::mat4(glm::vec4(0, 0, 1, 0), glm::vec4(0, 1, 0, 0), glm::vec4(1, 0, 0, 0),
                             glm::vec4(0, 0, 0, 1)));
    b.Extrude(side, 0.04f);
  }
  // Hinge lugs.
  for (float x : {-0.18f, 0.18f}) {
    b.SetTransform(Translate(Vec3(x, 0.44f, -0.12f)));
    b.BevelBox(Vec3(0), Vec3(0.04f, 0.06f, 0.12f), 0.015f);
  }
  b.SetAccent(1.0f);
  for (int i = 0; i < 5; ++i) {
    const float x = -0.36f + 0.18f * static_cast<float>(i);
    b.SetTransform(Translate(Vec3(x, -0.43f, 0.44f)) * Rotate(kPi / 2, Vec3(1, 0, 0)));
    b.Frustum(0.045f, 0.012f, 0.12f, 8);
  }
  b.SetAccent(0.0f);
  b.SetTransform(glm::mat4(1.0f));
  kit::BakeOcclusion(mesh, 0.3f);
}

// A hook block: a pulley block with its sheave cheeks on top, the shank and the hook
// (accent steel) below.
void BuildHook(MeshBuilder& b, MeshData& mesh) {
  b.BevelBox(Vec3(0, 0.3f, 0), Vec3(0.3f, 0.18f, 0.13f), 0.04f);
  b.SetAccent(1.0f);
  for (float z : {-0.15f, 0.15f}) {
    b.SetTransform(Translate(Vec3(0, 0.36f, z)) * kAlongZ);
    b.Cylinder(0.12f, 0.04f, kRound);
  }
  b.SetTransform(Translate(Vec3(0, 0.06f, 0)));
  b.Cylinder(0.045f, 0.14f, kSmall);
  b.SetTransform(Translate(Vec3(0, 0.0f, 0)));
  b.Cylinder(0.075f, 0.04f, kSmall);
  // The hook's bend, open towards +x, in the xy plane.
  b.SetTransform(Translate(Vec3(0.06f, -0.22f, 0)) * kAlongZ * Rotate(-kPi * 0.6f, Vec3(0, 1, 0)));
  b.Torus(0.13f, 0.05f, 16, 10, kPi * 1.45f);
  b.SetTransform(Translate(Vec3(-0.07f, -0.09f, 0)));
  b.Cylinder(0.05f, 0.12f, kSmall);
  b.SetAccent(0.0f);
  b.SetTransform(glm::mat4(1.0f));
  kit::BakeOcclusion(mesh, 0.15f);
}

// A pushing blade facing +z: a moldboard curved back, a cutting edge along the bottom
// (accent) and end plates. Built 1 wide, 0.45 high and 0.2 deep, then fitted.
void BuildBlade(MeshBuilder& b, MeshData& mesh) {
  constexpr float kR = 0.32f;
  const Vec2 centre(0.22f, 0.02f);  // (z, y) of the moldboard's arc, in front of it
  ArcPlate(b, glm::mat4(1.0f), centre, kR, kPi * 0.6f, kPi * 1.38f, 8, 0.04f, 1.0f);
  b.SetAccent(1.0f);
  b.BevelBox(Vec3(0, -0.2f, 0.07f), Vec3(0.5f, 0.025f, 0.03f), 0.008f);
  b.SetAccent(0.0f);
  for (float x : {-0.48f, 0.48f})
    b.BevelBox(Vec3(x, 0.0f, -0.02f), Vec3(0.02f, 0.2f, 0.08f), 0.01f);
  b.SetTransform(glm::mat4(1.0f));
  kit::BakeOcclusion(mesh, 0.12f);
  FitToUnitBox(mesh);
}

// A hard hat: a dome with a ridge over the crown and a brim all round, deeper at the front.
void BuildHardHat(MeshBuilder& b, MeshData& mesh) {
  const Vec2 hat[] = {{0.0f, -0.14f}, {0.36f, -0.14f}, {0.4f, -0.2f}, {0.5f, -0.22f},
                      {0.5f, -0.18f}, {0.42f, -0.13f}, {0.42f, 0.0f}, {0.38f, 0.14f},
                      {0.28f, 0.25f}, {0.15f, 0.3f},   {0.0f, 0.315f}};
  b.Lathe(hat, kRound);
  b.SetTransform(Translate(Vec3(0, 0.2f, 0)));
  b.BevelBox(Vec3(0), Vec3(0.04f, 0.12f, 0.3f), 0.02f);
  b.SetTransform(glm::mat4(1.0f));
  kit::BakeOcclusion(mesh, 0.1f);
}

}  // namespace

MeshData BuildKitMesh(Shape shape) {
  MeshData mesh;
  MeshBuilder b(mesh);
  switch (shape) {
    case Shape::Block:
      BuildBlock(b);
      break;
    case Shape::Tube:
      BuildTube(b);
      break;
    case Shape::Torus:
      BuildTorus(b);
      break;
    case Shape::Wheel:
      BuildWheel(b, mesh);
      kit::BakeOcclusion(mesh, 0.1f);
      break;
    case Shape::Track:
      BuildTrack(b, mesh);
      break;
    case Shape::Lattice:
      BuildLattice(b, mesh);
      break;
    case Shape::Drum:
      BuildDrum(b, mesh);
      break;
    case Shape::Bucket:
      BuildBucket(b, mesh);
      break;
    case Shape::Hook:
      BuildHook(b, mesh);
      break;
    case Shape::Blade:
      BuildBlade(b, mesh);
      break;
    case Shape::HardHat:
      BuildHardHat(b, mesh);
      break;
    default:
      assert(false && "not a kit shape");
      break;
  }
  return mesh;
}

}  // namespace sw::render
