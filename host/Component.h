#pragma once
// Base of every part and script attached to a SceneObject.

#include "host/Object.h"
#include "host/Reflect.h"

#include <cstdint>

namespace sw {

class SceneObject;

// Coarse kind of a component, so that engine systems keep one list per kind.
enum class ComponentKind : uint8_t {
  Script,
  Collider,
  Rigidbody,
  Joint,
  Renderer,
  Camera,
  Animator,
  Audio,
  Particle,
  Ui,
  Vehicle,
  VehicleCamera,
  Minimap,
  MinimapMarker,
  Environment,
  Other,
  Count
};

struct EngineAccess;  // the engine's door into host objects

class Component : public Object {
 public:
  explicit Component(ComponentKind kind) : mKind(kind) { ++sStructureClock; }
  ~Component() override { ++sStructureClock; }

  // The object this component is attached to; a content error when it has none.
  SceneObject& Owner() const;
  bool HasOwner() const { return mOwner != nullptr; }

  // The enabled flag (a collider's, a renderer's, a button's, a script's).
  bool Enabled() const { return mEnabled; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  bool ActiveAndEnabled() const;

  ComponentKind Kind() const { return mKind; }
  // The registered type name ("BoxCollider", "GameManager").
  const char* TypeName() const { return mTypeName; }

  // Counts every creation, destruction, enable or disable of a part and every change of an
  // object's active state, so that a system caching which parts are live (the physics world)
  // sees at a glance whether anything changed since it last looked.
  static uint64_t StructureClock() { return sStructureClock; }
  static void StructureChanged() { ++sStructureClock; }

  // Lists the authored fields and the operations callable by name.
  virtual void Reflect(Reflector&) {}
  // Called once after a loader has set the authored fields.
  virtual void AfterLoad() {}

 private:
  friend struct EngineAccess;
  SceneObject* mOwner = nullptr;
  const char* mTypeName = "Component";
  ComponentKind mKind;
  bool mEnabled = true;

  static inline uint64_t sStructureClock = 0;
};

}  // namespace sw
