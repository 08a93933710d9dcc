// Placeholder until the Bullet world lands: no bodies, no contacts, rays hit nothing.
#include "engine/physics/PhysicsWorld.h"

namespace sw {

struct PhysicsWorld::Impl {};

PhysicsWorld::PhysicsWorld(Engine& engine) : mEngine(engine), mImpl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float) {}
void PhysicsWorld::DeliverContacts() {}
void PhysicsWorld::OnSceneUnloaded() {}
std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3, Vec3, float, uint32_t) { return std::nullopt; }

}  // namespace sw
