/*
 * Turns pointer positions into engine calls and remembers which element each pointer holds. A
 * press is hit-tested against the element list and stored as a capture with a copy of the
 * element's rect and zoom; later moves and the release work from that copy, so the held element
 * stays held even if the list has changed since. Follow feeds sliders and joysticks, and SlideOnto
 * lets a pedal's pointer hold a second element too. Refused presses leave no capture, only a time
 * from which the shake and the flash are computed when asked for.
 */
#include "app/window/ui/UiInput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Joystick.h"
#include "host/Ui.h"

namespace sw::ui {
namespace {

void SlideTo(Engine& engine, SceneObject& o, Slider& slider, const Rect& travel, Vec2 point) {
  // A travel of no width has no position to read, so the slider goes to its middle. With travel
  // from x 100 to 300, a point at 150 gives 0.25, which on a slider from -1 to 1 sets -0.5.
  const float t =
      travel.width > 0 ? std::clamp((point.x - travel.x) / travel.width, 0.0f, 1.0f) : 0.5f;
  std::string why;
  engine.SetSlider(o, slider.minValue + t * (slider.maxValue - slider.minValue), &why);
}

// The knob offset of a joystick from its rect's centre, in fractions of its radius (+y up).
Vec2 KnobOffset(const Rect& rect, Vec2 point) {
  // At least 1, so an empty rect cannot divide by zero. The offset is not limited here: a point
  // beyond the rim gives a length above 1.
  const float radius = std::max(std::min(rect.width, rect.height) * 0.5f, 1.0f);
  return {(point.x - (rect.x + rect.width * 0.5f)) / radius,
          -(point.y - (rect.y + rect.height * 0.5f)) / radius};
}

}  // namespace

bool UiInput::PointerDown(Engine& engine, const std::vector<UiElement>& elements, int64_t pointer,
                          Vec2 point, double now) {
  const UiElement* hit = HitTest(elements, point);
  if (!hit) return false;
  PointerUp(engine, pointer, point);  // a pointer never holds two elements
  SceneObject& o = *hit->object;
  // An element with pointer events is captured even when its button is not pressable. A refused
  // press still returns true, so it is not taken for a tap on the 3D view.
  if (hit->button && !hit->button->Pressable() && !hit->pointer) {
    mRefused[&o] = now;
    return true;
  }
  Capture capture{Ref<SceneObject>(o), hit->rect, hit->zoom, true, Ref<SceneObject>()};
  std::string why;
  if (hit->pointer) engine.PointerDown(o, &why);
  mCaptures[pointer] = capture;
  // Following at once makes a slider jump to the pressed point before any move comes. It gets the
  // map's entry, not the local copy, so that `over` is kept.
  Follow(engine, mCaptures[pointer], point);
  return true;
}

void UiInput::Follow(Engine& engine, Capture& capture, Vec2 point) {
  SceneObject* o = capture.object.Get();
  if (!o) return;
  capture.over = capture.rect.Contains(point);
  if (Slider* slider = o->Get<Slider>())
    SlideTo(engine, *o, *slider, SliderTravel(capture.rect, capture.zoom), point);
  if (o->Get<Joystick>()) {
    std::string why;
    engine.DragStick(*o, KnobOffset(capture.rect, point), &why);
  }
}

void UiInput::PointerMove(Engine& engine, const std::vector<UiElement>& elements, int64_t pointer,
                          Vec2 point) {
  auto it = mCaptures.find(pointer);
  if (it == mCaptures.end()) return;
  Capture& capture = it->second;
  Follow(engine, capture, point);
  SceneObject* o = capture.object.Get();
  const PointerEvents* pedal = o ? o->Get<PointerEvents>() : nullptr;
  if (!pedal || !pedal->staysDown) return;
  // Stays null unless the point is over a sibling of the pedal that hears pointers and is not a
  // pedal itself; null lets go of the arrow held before.
  SceneObject* target = nullptr;
  if (const UiElement* hit = HitTest(elements, point))
    if (hit->pointer && !hit->pointer->staysDown && hit->object != o &&
        hit->object->Parent() == o->Parent())
      target = hit->object;
  SlideOnto(engine, capture, target);
}

void UiInput::SlideOnto(Engine& engine, Capture& capture, SceneObject* target) {
  SceneObject* held = capture.slidOnto.Get();
  // Moves within the same arrow end here, so it hears a single down. On a change the old arrow
  // goes up before the new one goes down.
  if (held == target) return;
  std::string why;
  if (held) engine.PointerUp(*held, &why);
  capture.slidOnto = target ? Ref<SceneObject>(*target) : Ref<SceneObject>();
  if (target) engine.PointerDown(*target, &why);
}

void UiInput::PointerUp(Engine& engine, int64_t pointer, Vec2 point) {
  auto it = mCaptures.find(pointer);
  if (it == mCaptures.end()) return;
  if (it->second.slidOnto.Get()) SlideOnto(engine, it->second, nullptr);
  // Copied because the erase destroys the entry. Erasing before the object is looked up means a
  // pointer whose object is gone is forgotten too, which ReleaseAll's loop needs to end.
  const Capture capture = it->second;
  mCaptures.erase(it);
  SceneObject* o = capture.object.Get();
  if (!o) return;
  std::string why;
  if (o->Get<PointerEvents>()) engine.PointerUp(*o, &why);
  if (Slider* slider = o->Get<Slider>(); slider && slider->springBack)
    engine.SetSlider(*o, (slider->minValue + slider->maxValue) * 0.5f, &why);
  if (o->Get<Joystick>()) engine.ReleaseStick(*o, &why);
  // Like a phone's button: it clicks when the finger comes up over it.
  if (o->Get<Button>() && capture.rect.Contains(point)) engine.Click(*o, &why);
}

void UiInput::ReleaseAll(Engine& engine) {
  while (!mCaptures.empty()) {
    const int64_t pointer = mCaptures.begin()->first;
    // Released away from everything, so no button clicks.
    PointerUp(engine, pointer, Vec2(-1e6f));
  }
}

bool UiInput::Pressed(const SceneObject& object) const {
  for (const auto& [pointer, capture] : mCaptures) {
    if (capture.slidOnto == &object) return true;
    if (capture.object != &object) continue;
    // A pedal looks pressed wherever its pointer has slid; other elements only while the pointer
    // is over them.
    const PointerEvents* pedal = object.Get<PointerEvents>();
    if (capture.over || (pedal && pedal->staysDown)) return true;
  }
  return false;
}

float UiInput::ShakeOffset(const SceneObject& object, double now) const {
  auto it = mRefused.find(&object);
  if (it == mRefused.end()) return 0.0f;
  const double t = now - it->second;
  if (t < 0 || t >= kShakeSeconds) return 0.0f;
  const double fade = 1.0 - t / kShakeSeconds;
  // Nine swings a second, up to 9 units wide and fading linearly. The first peak comes about 0.028
  // s after the press, where the fade is 0.94 and the offset about 8.4.
  return static_cast<float>(9.0 * fade * std::sin(t * 2.0 * 3.14159265 * 9.0));
}

float UiInput::LockFlash(const SceneObject& object, double now) const {
  auto it = mRefused.find(&object);
  if (it == mRefused.end()) return 0.0f;
  const double t = now - it->second;
  return t >= 0 && t < kShakeSeconds ? static_cast<float>(1.0 - t / kShakeSeconds) : 0.0f;
}

}  // namespace sw::ui
