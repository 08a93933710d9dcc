// The solver that leaves out friction rows of zero friction moves every body exactly as Bullet's
// own solver does.
#include "engine/physics/ContactSolver.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace sw::test {
namespace {

// A floor, a frictionless box shoved into a box with friction, and a box with friction sliding
// on its own: contacts with and without friction, against the floor and between bodies.
struct SlideWorld {
  // Both worlds come from this one constructor, so the solver is their only difference. Body 0 is
  // the static floor, 1 the frictionless box, 2 the box in its path and 3 the lone slider. The
  // facing sides of 1 and 2 start at z = 0.5 and 1.6, a gap that 4 units per second closes in
  // about 14 steps.
  explicit SlideWorld(std::unique_ptr<btConstraintSolver> s) : solver(std::move(s)) {
    world.setGravity(btVector3(0, -9.81f, 0));
    Add(btVector3(50, 0.5f, 50), btVector3(0, -0.5f, 0), 0, 0.5f, btVector3(0, 0, 0));
    Add(btVector3(0.5f, 0.5f, 0.5f), btVector3(0, 0.5f, 0), 800, 0, btVector3(0, 0, 4));
    Add(btVector3(0.4f, 0.3f, 0.4f), btVector3(0.2f, 0.3f, 2), 150, 0.5f, btVector3(0, 0, 0));
    Add(btVector3(0.4f, 0.3f, 0.4f), btVector3(3, 0.3f, 0), 150, 0.5f, btVector3(2, 0, 1));
  }
  // The bodies are declared after the world and so are destroyed before it; removing them first
  // keeps the world from reaching freed bodies during its own teardown.
  ~SlideWorld() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
  void Add(btVector3 half, btVector3 at, float mass, float friction, btVector3 velocity) {
    shapes.push_back(std::make_unique<btBoxShape>(half));
    btVector3 inertia(0, 0, 0);
    // Bullet treats mass 0 as a static body, whose inertia stays zero.
    if (mass > 0) shapes.back()->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shapes.back().get(), inertia);
    info.m_startWorldTransform.setOrigin(at);
    info.m_friction = friction;
    bodies.push_back(std::make_unique<btRigidBody>(info));
    bodies.back()->setLinearVelocity(velocity);
    // A sleeping body would leave the solver nothing to do, so moving bodies are kept awake for
    // the whole run.
    if (mass > 0) bodies.back()->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(bodies.back().get());
  }

  // The declaration order matters: the world holds pointers to the members above it, which must be
  // built before it and outlive it.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  std::unique_ptr<btConstraintSolver> solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, solver.get(), &config};
  std::vector<std::unique_ptr<btBoxShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
};

TEST(Physics_ContactSolver, MovesEveryBodyAsBulletsOwnSolverDoes) {
  auto ours = std::make_unique<ContactSolver>();
  // Ownership moves into the world below; this reference stays valid while that world lives and
  // gives access to the row count at the end.
  ContactSolver& solver = *ours;
  SlideWorld plain(std::make_unique<btSequentialImpulseConstraintSolver>());
  SlideWorld skipping(std::move(ours));
  for (int step = 0; step < 200; ++step) {
    // A frame of 0.02 with at most one substep of 0.02 advances both worlds by the same single
    // step.
    plain.world.stepSimulation(0.02f, 1, 0.02f);
    skipping.world.stepSimulation(0.02f, 1, 0.02f);
    for (size_t i = 0; i < plain.bodies.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "step " << step << ", body " << i);
      const btRigidBody& a = *plain.bodies[i];
      const btRigidBody& b = *skipping.bodies[i];
      // Compared without a tolerance, so even a rounding difference fails, at the first step and
      // body where it appears.
      ASSERT_EQ(a.getWorldTransform().getOrigin(), b.getWorldTransform().getOrigin());
      ASSERT_EQ(a.getWorldTransform().getRotation(), b.getWorldTransform().getRotation());
      ASSERT_EQ(a.getLinearVelocity(), b.getLinearVelocity());
      ASSERT_EQ(a.getAngularVelocity(), b.getAngularVelocity());
    }
  }
  // These two checks keep the comparison from passing on nothing: rows really were skipped, and
  // body 2 left its starting z of 2.
  EXPECT_GT(solver.SkippedFrictionRows(), 0) << "the frictionless box's rows were left out";
  EXPECT_NE(plain.bodies[2]->getWorldTransform().getOrigin().z(), 2.0f) << "the shove happened";
}

}  // namespace
}  // namespace sw::test
