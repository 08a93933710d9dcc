// UI bindings and driver-side presses: buttons, pointer events, sliders, thumb sticks and calls.
#include "engine/Engine.h"
#include "engine/InputObserver.h"
#include "engine/InputState.h"
#include "engine/Joystick.h"
#include "engine/OperationFinder.h"
#include "host/Script.h"
#include "host/Ui.h"

namespace sw {
namespace {

// Matches by exact type name and takes the first in component order, so when an object carries two
// components of one type, calls and bindings reach only the earlier one.
Component* FindByTypeName(SceneObject& object, std::string_view type) {
  for (const auto& c : object.Components())
    if (type == c->TypeName()) return c.get();
  return nullptr;
}

}  // namespace

// Runs Reflect with an OperationFinder made for `op`; a set `finder.found` afterwards is the
// operation to call. True means that the operation was found and handed to Guard, and says nothing
// about how it ended.
bool Engine::Call(SceneObject& object, std::string_view type, std::string_view op, const OpArg& arg,
                  std::string* why) {
  Component* component = FindByTypeName(object, type);
  if (!component) {
    if (why) *why = "no " + std::string(type) + " on " + object.Path();
    return false;
  }
  OperationFinder finder(op);
  component->Reflect(finder);
  if (!finder.found) {
    if (why) *why = std::string(type) + " has no operation " + std::string(op);
    return false;
  }
  // Guard takes a C string, and `op` is a view that need not end in a null character, so it is
  // copied first.
  const std::string what = std::string(op);
  Guard(component, what.c_str(), [&] { finder.found(arg); });
  return true;
}

// Runs the bindings in list order. One without a target or a matching operation is reported
// against `source` and skipped: if the second of three has lost its target, the first and third
// still run.
void Engine::InvokeBindings(const std::vector<Binding>& bindings, Component& source) {
  for (const Binding& b : bindings) {
    SceneObject* target = b.target.Get();
    std::string why;
    if (!target) {
      why = "binding " + b.script + "." + b.method + " has no target";
    } else if (Call(*target, b.script, b.method, b.arg, &why)) {
      continue;
    }
    // ReportCallbackError takes an exception, so the reason is wrapped in one. As it is no
    // ContentError, the line starts with "error: ".
    const std::runtime_error error(why);
    ReportCallbackError(&source, "binding", &error);
  }
}

bool Engine::Click(SceneObject& object, std::string* why) {
  Button* button = object.Get<Button>();
  if (!button) {
    if (why) *why = "no Button on " + object.Path();
    return false;
  }
  if (!object.ActiveInHierarchy()) {
    if (why) *why = object.Path() + " is inactive in the hierarchy";
    return false;
  }
  if (!button->Enabled() || !button->interactable) {
    if (why) *why = object.Path() + " is not interactable";
    return false;
  }
  // The observer hears of accepted clicks only, and before the bindings run, so it sees the click
  // ahead of whatever the bindings cause.
  if (mInputObserver) mInputObserver->Clicked(object);
  InvokeBindings(button->onClick, *button);
  return true;
}

namespace {
// The part a driver press reaches on `object`: null, with the reason in `why`, when the object
// has none or, unless `evenIfHidden`, when the part is not active and enabled.
template <typename T>
T* PressTarget(SceneObject& object, const char* partName, std::string* why,
               bool evenIfHidden = false) {
  T* part = object.Get<T>();
  if (!part) {
    if (why) *why = std::string("no ") + partName + " on " + object.Path();
    return nullptr;
  }
  if (!evenIfHidden && !part->ActiveAndEnabled()) {
    if (why) *why = object.Path() + " is inactive in the hierarchy";
    return nullptr;
  }
  return part;
}

// A Button is optional here: pointer events alone are enough, but a Button that is present must be
// pressable.
PointerEvents* PointerTarget(SceneObject& object, std::string* why) {
  PointerEvents* events = PressTarget<PointerEvents>(object, "PointerEvents", why);
  if (!events) return nullptr;
  if (const Button* button = object.Get<Button>(); button && !button->Pressable()) {
    if (why) *why = object.Path() + " is not interactable";
    return nullptr;
  }
  return events;
}
}  // namespace

bool Engine::PointerDown(SceneObject& object, std::string* why) {
  PointerEvents* events = PointerTarget(object, why);
  if (!events) return false;
  if (mInputObserver) mInputObserver->PointerWentDown(object);
  InvokeBindings(events->onDown, *events);
  return true;
}

// Skips the Button test of PointerDown too: a button made non-interactable while held must still
// get its release, or an AxisButton bound to it would keep its axis held.
bool Engine::PointerUp(SceneObject& object, std::string* why) {
  // Releasing a held element always reaches it, even if it was hidden meanwhile.
  PointerEvents* events = PressTarget<PointerEvents>(object, "PointerEvents", why, true);
  if (!events) return false;
  if (mInputObserver) mInputObserver->PointerWentUp(object);
  InvokeBindings(events->onUp, *events);
  return true;
}

bool Engine::SetSlider(SceneObject& object, float value, std::string* why) {
  Slider* slider = PressTarget<Slider>(object, "Slider", why);
  if (!slider) return false;
  // The observer receives the value as requested, before SetValue has run.
  if (mInputObserver) mInputObserver->SliderSet(object, value);
  slider->SetValue(value);
  return true;
}

bool Engine::DragStick(SceneObject& object, Vec2 offset, std::string* why) {
  Joystick* stick = PressTarget<Joystick>(object, "Joystick", why);
  if (!stick) return false;
  if (mInputObserver) mInputObserver->StickDragged(object, offset);
  stick->Drag(offset);
  return true;
}

// Passes `evenIfHidden`, so a stick hidden in the middle of a drag can still be let go.
bool Engine::ReleaseStick(SceneObject& object, std::string* why) {
  Joystick* stick = PressTarget<Joystick>(object, "Joystick", why, true);
  if (!stick) return false;
  if (mInputObserver) mInputObserver->StickReleased(object);
  stick->Release();
  return true;
}

// Presses are reported by the engine and the rest by the input state, so both need the same
// observer. Only the pointer is stored: the observer must stay alive until it is replaced or set
// to null.
void Engine::SetInputObserver(InputObserver* observer) {
  mInputObserver = observer;
  mInput->SetObserver(observer);
}

}  // namespace sw
