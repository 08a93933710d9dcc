// Gathering the frame's shapes into instanced batches.
#include <cmath>
#include <string>

#include "app/window/render/CameraMath.h"
#include "app/window/render/DrawList.h"
#include "app/window/render/WorldPoses.h"
#include "host/Rendering.h"
#include "support/EngineFixture.h"

namespace sw::test {
namespace {

using render::Batch;
using render::DrawList;
using render::Material;
using render::Shape;

using Render_DrawList = EngineFixture;

Renderer& AddRenderer(SceneObject& o, const char* shape, const char* material,
                      Vec3 size = Vec3(1)) {
  auto& r = o.Add<MeshRenderer>();
  r.shape = shape;
  r.material = material;
  r.size = size;
  return r;
}

TEST_F(Render_DrawList, OneBatchPerShapeAndMaterialWithOnlyVisibleShapes) {
  EmptyScene();
  AddRenderer(Spawn("Cab"), "box", "paint");
  AddRenderer(Spawn("Bucket"), "box", "paint");
  AddRenderer(Spawn("Boom"), "box", "metal");
  AddRenderer(Spawn("Tyre"), "wheel", "rubber");
  AddRenderer(Spawn("Odd"), "teapot", "chrome");  // unknown names draw as painted boxes
  AddRenderer(Spawn("Hidden"), "wheel", "rubber").SetEnabled(false);
  SceneObject& off = Spawn("Off");
  AddRenderer(Spawn("UnderOff", &off), "sphere", "glass");
  off.SetActive(false);

  DrawList list;
  list.Collect(engine());
  struct Row {
    Shape shape;
    Material material;
    size_t count;
  };
  const Row rows[] = {{Shape::Box, Material::Paint, 3},
                      {Shape::Box, Material::Metal, 1},
                      {Shape::Wheel, Material::Rubber, 1},
                      {Shape::Sphere, Material::Glass, 0}};
  for (const Row& row : rows)
    EXPECT_EQ(list.BatchOf(row.shape, row.material).instances.size(), row.count)
        << static_cast<int>(row.shape) << "/" << static_cast<int>(row.material);
  EXPECT_EQ(list.InstanceCount(), 5u);

  // A second frame starts from nothing, not from the first frame's shapes.
  list.Collect(engine());
  EXPECT_EQ(list.InstanceCount(), 5u);
}

TEST_F(Render_DrawList, InstanceMatrixPlacesTheSizedShapeInTheWorld) {
  EmptyScene();
  SceneObject& parent = Spawn("Machine");
  parent.SetPosition(Vec3(10, 0, 5));
  parent.SetEulerAngles(Vec3(0, 90, 0));
  parent.SetLocalScale(Vec3(2));
  SceneObject& part = Spawn("Blade", &parent);
  part.SetLocalPosition(Vec3(0, 1, 1));
  AddRenderer(part, "box", "paint", Vec3(3, 0.5f, 0.2f)).color = Vec3(0.9f, 0.7f, 0.1f);

  DrawList list;
  list.Collect(engine());
  const Batch& b = list.BatchOf(Shape::Box, Material::Paint);
  ASSERT_EQ(b.instances.size(), 1u);
  const glm::mat4& m = b.instances[0].model;
  // The unit box's +x face centre lands 1.5 * 2 along the part's right axis from its centre.
  const Vec3 centre = Vec3(m * glm::vec4(0, 0, 0, 1));
  const Vec3 side = Vec3(m * glm::vec4(0.5f, 0, 0, 1));
  EXPECT_NEAR(glm::distance(centre, part.Position()), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(side - centre, part.Right() * 3.0f), 0.0f, 1e-4f);
  EXPECT_EQ(Vec3(b.instances[0].color), Vec3(0.9f, 0.7f, 0.1f));
}

// Each part's pose, worked out once per frame from its parent's, is the engine's own to the
// bit, five levels deep with turns and uneven scales; a moved parent moves it next frame.
TEST_F(Render_DrawList, FramePosesAreTheEnginesOwn) {
  EmptyScene();
  SceneObject* chain[5] = {};
  for (int i = 0; i < 5; ++i) {
    chain[i] = &Spawn("Link" + std::to_string(i), i ? chain[i - 1] : nullptr);
    chain[i]->SetLocalPosition(Vec3(1.5f + i, 0.3f * i, -0.7f * i));
    chain[i]->SetLocalEulerAngles(Vec3(10.0f * i, 35.0f + 20.0f * i, -15.0f * i));
    chain[i]->SetLocalScale(Vec3(1.0f + 0.25f * i, 0.8f, 1.3f - 0.1f * i));
  }
  render::WorldPoses poses;
  for (int frame = 0; frame < 2; ++frame) {
    poses.Clear();
    // Leaf first, then each parent from the chain the leaf left; a second pass root first.
    for (int n = 0; n < 10; ++n) {
      const int i = n < 5 ? 4 - n : n - 5;
      const render::WorldPose pose = poses.Of(*chain[i]);
      EXPECT_EQ(pose.position, chain[i]->Position()) << "link " << i << ", frame " << frame;
      EXPECT_EQ(pose.rotation, chain[i]->Rotation()) << "link " << i << ", frame " << frame;
      EXPECT_EQ(pose.scale, chain[i]->LossyScale()) << "link " << i << ", frame " << frame;
    }
    chain[1]->SetLocalEulerAngles(Vec3(0, -60, 5));
  }
}

// The main view draws a shape small on screen with its stand-in, and only shapes that have
// one; what the frustum does not see is in neither set.
TEST_F(Render_DrawList, SmallOnScreenShapesGoToTheStandInSet) {
  EmptyScene();
  const auto at = [&](const char* name, const char* shape, Vec3 position) {
    SceneObject& o = Spawn(name);
    o.SetPosition(position);
    AddRenderer(o, shape, "rubber");
  };
  at("NearWheel", "wheel", Vec3(0, 0, 5));
  at("FarWheel", "wheel", Vec3(0, 0, 80));
  at("FarBox", "box", Vec3(0, 0, 80));
  at("BehindWheel", "wheel", Vec3(0, 0, -80));
  // 27 px at 20 m: a wheel keeps its detail, a sphere's stand-in keeps its outline that large.
  at("MidWheel", "wheel", Vec3(0, 0, 20));
  at("MidSphere", "sphere", Vec3(0, 0, 20));

  DrawList list;
  list.Collect(engine());
  const glm::mat4 viewProj = render::PerspectiveMatrix(60.0f, 16.0f / 9.0f, 0.3f, 500.0f) *
                             render::ViewMatrix(Vec3(0), Quat(1, 0, 0, 0));
  render::DetailCut cut;
  cut.pixelsPerUnit = 360.0f / std::tan(glm::radians(30.0f));
  cut.minPixels = 14.0f;  // a unit wheel (radius 0.87) spans 108 px at 5 m and 7 px at 80 m
  std::vector<render::Instance> packed;
  std::vector<render::BatchRange> near, far;
  list.Cull(render::Frustum(viewProj), packed, near, &cut, &far);
  const auto count = [&](const std::vector<render::BatchRange>& ranges, Shape shape) {
    size_t n = 0;
    for (size_t b = 0; b < ranges.size(); ++b)
      if (list.Batches()[b].shape == shape) n += ranges[b].count;
    return n;
  };
  EXPECT_EQ(count(near, Shape::Wheel), 2u);
  EXPECT_EQ(count(far, Shape::Wheel), 1u);
  EXPECT_EQ(count(near, Shape::Box), 1u);
  EXPECT_EQ(count(far, Shape::Box), 0u);
  EXPECT_EQ(count(near, Shape::Sphere), 0u);
  EXPECT_EQ(count(far, Shape::Sphere), 1u);
  EXPECT_EQ(packed.size(), 5u);
}

// The sun's map leaves out what lies flat on the ground (the ground, its patches and pads:
// their shadow falls on nothing) and what its box does not see; anything reaching above the
// floor casts, tilted or not.
TEST_F(Render_DrawList, GroundAndWhatLiesFlatOnItCastNoShadow) {
  struct Row {
    const char* what;
    const char* shape;
    Vec3 position, size, tilt;  // tilt: degrees about x, y, z
    bool casts;
  };
  const Row rows[] = {
      {"ground box", "box", Vec3(0, -0.51f, 0), Vec3(400, 1, 400), Vec3(0), false},
      {"patch of ground, a plane sized 1 high", "plane", Vec3(0, -0.006f, 0), Vec3(56, 1, 90),
       Vec3(0), false},
      {"pad 2 cm thick", "box", Vec3(0, 0.01f, 0), Vec3(2.4f, 0.02f, 2), Vec3(0), false},
      {"dig area 20 cm thick", "box", Vec3(0, 0.25f, 0), Vec3(2.2f, 0.2f, 2.2f), Vec3(0), true},
      {"plank tilted up out of the ground", "box", Vec3(0, -0.1f, 0), Vec3(0.2f, 0.05f, 2),
       Vec3(30, 0, 0), true},
      {"plane stood on its edge", "plane", Vec3(0, 0, 0), Vec3(1), Vec3(0, 0, 90), true},
      {"crate beyond the sun's box", "box", Vec3(200, 0.5f, 0), Vec3(1), Vec3(0), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EmptyScene();
    SceneObject& o = Spawn("Caster");
    o.SetPosition(row.position);
    o.SetRotation(Quat(glm::radians(row.tilt)));
    AddRenderer(o, row.shape, "ground", row.size);
    DrawList list;
    list.Collect(engine());
    const glm::mat4 sun = render::SunMatrix(Vec3(0), 36.0f, glm::normalize(Vec3(0.3f, -1, 0.4f)));
    std::vector<render::Instance> packed;
    std::vector<render::BatchRange> ranges;
    list.CullCasters(render::Frustum(sun), 0.05f, packed, ranges);
    EXPECT_EQ(packed.size(), row.casts ? 1u : 0u);
  }
}

// A renderer stretched to another object lays whole pieces of its shape end to end between
// the two, and follows when the far end moves (a telescopic jib drawn as one lattice).
TEST_F(Render_DrawList, StretchedShapeSpansToItsTargetInWholePieces) {
  EmptyScene();
  SceneObject& base = Spawn("Jib");
  base.SetPosition(Vec3(1, 2, 3));
  SceneObject& tip = Spawn("Tip");
  AddRenderer(base, "lattice", "paint", Vec3(0.5f, 2.0f, 0.5f)).stretchTo = Ref<SceneObject>(&tip);
  struct Row {
    Vec3 tip;
    size_t pieces;
  };
  const Row rows[] = {{Vec3(1, 2, 9), 3}, {Vec3(1, 2, 12.2f), 5}, {Vec3(1, 2.5f, 3), 1}};
  for (const Row& row : rows) {
    tip.SetPosition(row.tip);
    DrawList list;
    list.Collect(engine());
    const Batch& b = list.BatchOf(Shape::Lattice, Material::Paint);
    ASSERT_EQ(b.instances.size(), row.pieces) << row.tip.z;
    const glm::mat4& first = b.instances.front().model;
    const glm::mat4& last = b.instances.back().model;
    EXPECT_NEAR(glm::distance(Vec3(first * glm::vec4(0, -0.5f, 0, 1)), base.Position()), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(Vec3(last * glm::vec4(0, 0.5f, 0, 1)), row.tip), 0, 1e-4f);
    EXPECT_NEAR(glm::length(Vec3(first[0])), 0.5f, 1e-4f);  // the width stays as authored
  }
}

// A picture of a load at its goal shows once the rules take the load out of play.
TEST_F(Render_DrawList, ShownWhenGoneWaitsForItsObjectToGo) {
  EmptyScene();
  SceneObject& load = Spawn("Roof");
  AddRenderer(load, "box", "paint");
  AddRenderer(Spawn("RoofSet"), "box", "wood").showWhenGone = Ref<SceneObject>(&load);
  DrawList list;
  list.Collect(engine());
  EXPECT_EQ(list.BatchOf(Shape::Box, Material::Wood).instances.size(), 0u);
  load.SetActive(false);
  list.Collect(engine());
  EXPECT_EQ(list.BatchOf(Shape::Box, Material::Wood).instances.size(), 1u);
  EXPECT_EQ(list.BatchOf(Shape::Box, Material::Paint).instances.size(), 0u);
}

TEST_F(Render_DrawList, WalkingAnimatorSwingsLimbsInThePictureOnly) {
  EmptyScene();
  SceneObject& worker = Spawn("Worker");
  SceneObject& leg = Spawn("Leg", &worker);
  leg.SetLocalPosition(Vec3(0, 0.9f, 0));
  SceneObject& shin = Spawn("Shin", &leg);
  shin.SetLocalPosition(Vec3(0, -0.45f, 0));
  AddRenderer(shin, "box", "paint");
  auto& animator = worker.Add<Animator>();
  animator.walkLimbs.push_back(Ref<SceneObject>(&leg));
  animator.walkSwing.push_back(30.0f);
  animator.walkRate = 1.0f;

  DrawList list;
  auto shinCentre = [&](double time) {
    list.Collect(engine(), time);
    return Vec3(list.BatchOf(Shape::Box, Material::Paint).instances.at(0).model[3]);
  };
  const double quarter = 0.25;  // a quarter cycle: the full swing
  EXPECT_NEAR(glm::distance(shinCentre(quarter), shin.Position()), 0.0f, 1e-5f) << "standing";
  animator.SetBool("isWalk", true);
  const Vec3 swung = shinCentre(quarter);
  // Swinging 30 degrees about the hip keeps the distance to the hip and moves the foot along z.
  EXPECT_NEAR(glm::distance(swung, leg.Position()), 0.45f, 1e-4f);
  EXPECT_NEAR(std::abs(swung.z), 0.45f * std::sin(glm::radians(30.0f)), 1e-4f);
  EXPECT_NEAR(glm::distance(shinCentre(0.0), shin.Position()), 0.0f, 1e-5f) << "mid-stride";
  EXPECT_EQ(shin.Position(), Vec3(0, 0.45f, 0)) << "the scene itself is not moved";
}

}  // namespace
}  // namespace sw::test
