// Field lists of the host's parts and their registration under the names scene files use.
#include <algorithm>

#include "engine/AxisButton.h"
#include "engine/Engine.h"
#include "engine/Joystick.h"
#include "host/Physics.h"
#include "host/Registry.h"
#include "host/Rendering.h"
#include "host/Ui.h"
#include "host/Vehicle.h"

namespace sw {

namespace {

// "mass is negative (-2)" at `field` when `value` is below zero.
void CheckNotNegative(const char* field, float value) {
  // Zero passes. The field name goes into the message and also into the exception as a separate
  // argument.
  if (value < 0.0f)
    throw ContentError(std::string(field) + " is negative (" + std::to_string(value) + ")", field);
}

}  // namespace

// The part shared by the box, sphere and capsule colliders, whose own Reflect calls this first.
// Field takes its values by reference, so one list can serve a reflector that fills them and one
// that reads them.
void Collider::Reflect(Reflector& r) {
  r.Field("isTrigger", isTrigger);
  r.Field("center", center);
}

void BoxCollider::Reflect(Reflector& r) {
  Collider::Reflect(r);
  r.Field("size", size);
}

// One message covers the three sides, so it does not say which was negative. A side of zero is
// accepted.
void BoxCollider::AfterLoad() {
  if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f)
    throw ContentError("size has a negative side", "size");
}

void SphereCollider::AfterLoad() { CheckNotNegative("radius", radius); }

void CapsuleCollider::AfterLoad() {
  // The first failure throws, so when both values are negative only the radius is reported.
  CheckNotNegative("radius", radius);
  CheckNotNegative("height", height);
}

// A mass of exactly 0 passes this check.
void Rigidbody::AfterLoad() { CheckNotNegative("mass", mass); }

void SphereCollider::Reflect(Reflector& r) {
  Collider::Reflect(r);
  r.Field("radius", radius);
}

void CapsuleCollider::Reflect(Reflector& r) {
  Collider::Reflect(r);
  r.Field("radius", radius);
  r.Field("height", height);
  r.Field("direction", direction);
}

void Rigidbody::Reflect(Reflector& r) {
  r.Field("mass", mass);
  r.Field("drag", drag);
  r.Field("angularDrag", angularDrag);
  r.Field("isKinematic", isKinematic);
  r.Field("useGravity", useGravity);
  r.Field("constraints", constraints);
}

void BallJoint::Reflect(Reflector& r) {
  r.Field("connectedBody", connectedBody);
  r.Field("anchor", anchor);
}

namespace {

// "unknown shape "bxo" (box, sphere, ...)" when `name` is not in `names`.
template <size_t N>
void CheckName(const char* what, const std::string& name, const std::string_view (&names)[N]) {
  // The match is exact, including case. An empty name is refused too unless the table lists one.
  if (std::find(std::begin(names), std::end(names), name) != std::end(names)) return;
  std::string known;
  // The separator is left out while the string is still empty, so two names come out as "box,
  // sphere" with no comma in front.
  for (const std::string_view n : names) known += (known.empty() ? "" : ", ") + std::string(n);
  // The argument what serves both as a word in the message and as the field name of the error, so
  // callers have to pass the name of the field as Reflect lists it.
  throw ContentError(std::string("unknown ") + what + " \"" + name + "\" (" + known + ")", what);
}

}  // namespace

void Renderer::AfterLoad() {
  // Shape is tested before material, so a renderer with both names wrong reports the shape alone.
  CheckName("shape", shape, kShapes);
  CheckName("material", material, kMaterials);
}

void Renderer::Reflect(Reflector& r) {
  r.Field("shape", shape);
  r.Field("size", size);
  r.Field("color", color);
  r.Field("material", material);
  r.Field("stretchTo", stretchTo);
  r.Field("showWhenGone", showWhenGone);
}

void Camera::Reflect(Reflector& r) {
  r.Field("fieldOfView", fieldOfView);
  r.Field("nearClip", nearClip);
  r.Field("farClip", farClip);
  r.Field("depth", depth);
}

// Translates between the map of parameters and a plain list of names, which works in both
// directions: the list is filled from the map, shown to the reflector, then applied back to the
// map.
void Animator::Reflect(Reflector& r) {
  // Authored as the list of parameter names that start true.
  Array<std::string> names;
  // Only parameters that are true make the list. With run true and jump false, the reflector sees
  // just "run".
  for (const auto& [name, value] : parameters)
    if (value) names.push_back(name);
  r.Field("parameters", names);
  // This step sets names to true and clears none. If the reflector puts "walk" in the list, walk
  // is added as true, while the other parameters keep the values they had. For a reflector that
  // leaves the list alone it changes nothing.
  for (const auto& n : names) parameters[n] = true;
  r.Field("walkLimbs", walkLimbs);
  r.Field("walkSwing", walkSwing);
  r.Field("walkRate", walkRate);
}

// A pause hides the playing state without changing mPlaying, so a source that was playing reports
// true again as soon as the engine's audio resumes.
bool AudioSource::IsPlaying() const { return mPlaying && !CurrentEngine().AudioPaused(); }

void AudioSource::Reflect(Reflector& r) {
  r.Field("clip", clip);
  r.Field("loop", loop);
  r.Field("playOnAwake", playOnAwake);
  r.Field("volume", volume);
  r.Field("pitch", pitch);
  r.Field("ignoreListenerPause", ignoreListenerPause);
  r.Field("silentWhenTimeStops", silentWhenTimeStops);
  r.Field("whileDriven", whileDriven);
  r.Field("whileAxes", whileAxes);
  r.Field("whileSliderOffCentre", whileSliderOffCentre);
  r.Field("pitchAxis", pitchAxis);
}

void ParticleEffect::Reflect(Reflector& r) {
  r.Field("collides", collides);
  r.Field("direction", direction);
  r.Field("range", range);
  r.Field("rate", rate);
  r.Field("color", color);
  r.Field("look", look);
  r.Field("whileDriven", whileDriven);
  r.Field("thickenAxes", thickenAxes);
}

// The check runs on the finished value, so a default that the scene leaves in place has to be in
// kLooks as well.
void ParticleEffect::AfterLoad() { CheckName("look", look, kLooks); }

void Environment::Reflect(Reflector& r) {
  r.Field("sunElevation", sunElevation);
  r.Field("sunAzimuth", sunAzimuth);
  r.Field("sunColor", sunColor);
  r.Field("sunIntensity", sunIntensity);
  r.Field("skyLight", skyLight);
  r.Field("groundLight", groundLight);
  r.Field("horizon", horizon);
  r.Field("zenith", zenith);
  r.Field("fogStart", fogStart);
  r.Field("fogEnd", fogEnd);
  r.Field("clouds", clouds);
  r.Field("exposure", exposure);
}

void Text::Reflect(Reflector& r) {
  r.Field("text", text);
  r.Field("fontSize", fontSize);
  r.Field("color", color);
  r.Field("alignment", alignment);
  r.Field("bold", bold);
}

// Both conditions are needed: a button can be switched off by its own flag while its object is
// still active, or be inactive with the flag still set.
bool Button::Pressable() const { return interactable && ActiveAndEnabled(); }

void Button::Reflect(Reflector& r) {
  r.Field("interactable", interactable);
  r.Field("onClick", onClick);
}

void PointerEvents::Reflect(Reflector& r) {
  r.Field("onDown", onDown);
  r.Field("onUp", onUp);
  r.Field("staysDown", staysDown);
}

void Slider::SetValue(float value) {
  // The limits may be given in either order, and std::clamp is undefined when the low bound
  // exceeds the high one. With minValue 1 and maxValue -1, a value of 5 is held to 1.
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  mValue = std::clamp(value, lo, hi);
}

void Slider::Reflect(Reflector& r) {
  // Bound directly to mValue, so SetValue's clamp does not run here. The two limits come later in
  // the list, and a reflector that fills fields in order has not reached them yet.
  r.Field("value", mValue);
  r.Field("minValue", minValue);
  r.Field("maxValue", maxValue);
  r.Field("springBack", springBack);
  // Lets a hold-to-move button work a lever: pressed, it sets the value; released, it sets the
  // middle. A binding without a number leaves the value as it is.
  r.Op("SetValue", Reflector::Operation([this](const OpArg& a) {
         // Going through SetValue keeps the range: a binding that passes 2 to a slider running
         // from 0 to 1 leaves it at 1. The lambda holds a raw this, so the operation must not be
         // called after the slider is gone.
         if (a.isNumber) SetValue(static_cast<float>(a.number));
       }));
}

// Keeps the fill a fraction: 1.2 is stored as 1 and -0.5 as 0.
void Image::SetFillAmount(float fill) { mFill = std::clamp(fill, 0.0f, 1.0f); }

void Image::Reflect(Reflector& r) {
  r.Field("sprite", sprite);
  r.Field("color", color);
  // The reflector gets mFill itself, so a value written this way does not pass through the clamp
  // in SetFillAmount.
  r.Field("fillAmount", mFill);
  r.Field("raycastTarget", raycastTarget);
  r.Field("modal", modal);
  r.Field("lockIndicator", lockIndicator);
}

// The key differs from the member: content says "texture", while the code holds it in textureName.
void RawImage::Reflect(Reflector& r) { r.Field("texture", textureName); }

void CanvasGroup::Reflect(Reflector& r) { r.Field("alpha", alpha); }

void RectPlacement::Reflect(Reflector& r) {
  r.Field("x", x);
  r.Field("y", y);
  r.Field("width", width);
  r.Field("height", height);
  r.Field("anchorX", anchorX);
  r.Field("anchorY", anchorY);
  r.Field("safeArea", safeArea);
}

void VehicleController::Reflect(Reflector& r) {
  r.Field("maxSpeed", maxSpeed);
  r.Field("acceleration", acceleration);
  r.Field("brakeDeceleration", brakeDeceleration);
  r.Field("turnRate", turnRate);
  // The three operations store into separate button members, so throttle, steering and brake can
  // be held at once without overwriting each other. The numbers are kept as given, with no clamp
  // at this point. Each lambda captures a raw this and is valid only while the controller exists.
  r.Op("SetThrottle", Reflector::Operation([this](const OpArg& a) {
         throttleButton = static_cast<float>(a.number);
       }));
  r.Op("SetSteer", Reflector::Operation(
                       [this](const OpArg& a) { steerButton = static_cast<float>(a.number); }));
  r.Op("SetBrake", Reflector::Operation(
                       [this](const OpArg& a) { brakeButton = static_cast<float>(a.number); }));
}

void VehicleCamera::Reflect(Reflector& r) {
  r.Field("distance", distance);
  r.Field("height", height);
}

void CameraFraming::Reflect(Reflector& r) {
  r.Field("distance", distance);
  r.Field("height", height);
}

void Minimap::Reflect(Reflector& r) { r.Field("height", height); }

void MinimapMarker::RemoveNow() {
  // Set before disabling, so any code that SetEnabled runs already finds the marker flagged as
  // removed.
  mRemoved = true;
  SetEnabled(false);
}

void MinimapMarker::Reflect(Reflector& r) { r.Field("icon", icon); }

// Each line ties a name to a factory and the type back to that name. ComponentRegistry::Create
// looks the string up exactly, so changing one breaks the scenes that use it, even if the class
// keeps its name. Collider and Renderer have field lists above but no entry here, so this function
// gives scenes no way to create them by those names. A new part needs a line here as well as its
// Reflect.
void RegisterEngineParts(ComponentRegistry& registry) {
  registry.Add<BoxCollider>("BoxCollider");
  registry.Add<SphereCollider>("SphereCollider");
  registry.Add<CapsuleCollider>("CapsuleCollider");
  registry.Add<Rigidbody>("Rigidbody");
  registry.Add<BallJoint>("BallJoint");
  registry.Add<MeshRenderer>("MeshRenderer");
  registry.Add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  registry.Add<Camera>("Camera");
  registry.Add<Animator>("Animator");
  registry.Add<AudioSource>("AudioSource");
  registry.Add<ParticleEffect>("ParticleEffect");
  registry.Add<Environment>("Environment");
  registry.Add<Text>("Text");
  registry.Add<Button>("Button");
  registry.Add<PointerEvents>("PointerEvents");
  registry.Add<Slider>("Slider");
  registry.Add<Image>("Image");
  registry.Add<RawImage>("RawImage");
  registry.Add<CanvasGroup>("CanvasGroup");
  registry.Add<RectPlacement>("RectPlacement");
  registry.Add<VehicleController>("VehicleController");
  registry.Add<VehicleCamera>("VehicleCamera");
  registry.Add<CameraFraming>("CameraFraming");
  registry.Add<Minimap>("Minimap");
  registry.Add<MinimapMarker>("MinimapMarker");
  registry.Add<AxisButton>("AxisButton");
  registry.Add<Joystick>("Joystick");
}

}  // namespace sw
