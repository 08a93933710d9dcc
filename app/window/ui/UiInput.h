#pragma once
// Pointers on the UI, as on a phone: each pointer (the mouse, every finger) presses the element
// it went down on and keeps it until it goes up, so a pedal and a steering button can be held at
// once. A button clicks when released over itself; hold-to-move buttons hear down and up (a
// pedal stays down while its pointer slides onto a steering arrow beside it); a slider follows
// the pointer; a joystick is dragged by its knob. A press on a button that cannot
// be pressed (a locked level) changes no game state: it only starts the window's locked look.

#include <cstdint>
#include <map>

#include "app/window/ui/UiTree.h"
#include "host/Object.h"

namespace sw::ui {

class UiInput {
 public:
  // A pointer went down at `point` (reference pixels). True when the UI took it; false when no
  // element did, so it is a tap on the 3D view.
  bool PointerDown(Engine& engine, const std::vector<UiElement>& elements, int64_t pointer,
                   Vec2 point, double now);
  // `elements` are those a pedal's pointer may slide onto.
  void PointerMove(Engine& engine, const std::vector<UiElement>& elements, int64_t pointer,
                   Vec2 point);
  void PointerUp(Engine& engine, int64_t pointer, Vec2 point);
  // Lets every pointer go (the window lost focus).
  void ReleaseAll(Engine& engine);

  // Held down by some pointer that is still over it.
  bool Pressed(const SceneObject& object) const;
  // Horizontal offset in reference pixels of an element shaking after a refused press, and
  // the flash (1 at the press, fading to 0) of its lock.
  float ShakeOffset(const SceneObject& object, double now) const;
  float LockFlash(const SceneObject& object, double now) const;

  static constexpr double kShakeSeconds = 0.45;

 private:
  struct Capture {
    Ref<SceneObject> object;
    Rect rect;
    float zoom = 1.0f;
    bool over = true;
    Ref<SceneObject> slidOnto;  // the steering arrow a pedal's pointer holds as well
  };
  void SlideOnto(Engine& engine, Capture& capture, SceneObject* target);
  void Follow(Engine& engine, Capture& capture, Vec2 point);

  std::map<int64_t, Capture> mCaptures;
  std::map<const SceneObject*, double> mRefused;  // press time of refused presses
};

}  // namespace sw::ui
