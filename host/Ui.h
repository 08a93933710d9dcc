#pragma once
// UI parts. Panels are scene objects; these parts give them text, buttons, sliders and pictures.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Object.h"
#include "host/Reflect.h"

namespace sw {

class SceneObject;

// A bound operation: `method` of the script of type `script` on `target`, with an optional
// argument.
struct Binding {
  Ref<SceneObject> target;
  std::string script;
  std::string method;
  OpArg arg;
};

// A label. The window draws it inside its rect, wrapped, at `fontSize` pixels of the reference
// screen, aligned "left", "center" or "right" and centred vertically.
class Text : public Component {
 public:
  Text() : Component(ComponentKind::Ui) {}
  std::string text;
  float fontSize = 28.0f;
  Vec3 color{1.0f};
  std::string alignment = "center";
  bool bold = false;
  void Reflect(Reflector& r) override;
};

// A press invokes the bindings only when the object is active in the hierarchy, the part is
// enabled and `interactable` is set.
class Button : public Component {
 public:
  Button() : Component(ComponentKind::Ui) {}
  bool interactable = true;
  std::vector<Binding> onClick;
  bool Pressable() const;
  void Reflect(Reflector& r) override;
};

// Pointer-down and pointer-up bindings of a UI element (hold-to-move buttons).
class PointerEvents : public Component {
 public:
  PointerEvents() : Component(ComponentKind::Ui) {}
  std::vector<Binding> onDown;
  std::vector<Binding> onUp;
  // A pedal: held until its pointer comes up, wherever it slides; while it slides over a
  // sibling hold-to-move element that does not stay down itself (a steering arrow), it holds
  // that too, so one finger or the mouse drives and steers.
  bool staysDown = false;
  void Reflect(Reflector& r) override;
};

class Slider : public Component {
 public:
  Slider() : Component(ComponentKind::Ui) {}
  float minValue = 0.0f;
  float maxValue = 1.0f;
  // On release the window puts the value back to the middle of the range (a spring lever).
  bool springBack = false;
  float Value() const { return mValue; }
  // Sets the value, kept within [minValue, maxValue].
  void SetValue(float value);
  void Reflect(Reflector& r) override;
  void AfterLoad() override { SetValue(mValue); }

 private:
  float mValue = 0.0f;
};

class Image : public Component {
 public:
  Image() : Component(ComponentKind::Ui) {}
  std::string sprite;
  Vec3 color{1.0f};
  // Takes the presses that land on it, so they reach nothing behind it (a dialog's backdrop).
  bool raycastTarget = false;
  // While shown, what was drawn before it is hidden and takes no presses, except in its own
  // root's later objects (a dialog's dimmed screen).
  bool modal = false;
  // Pulses when the button it belongs to refuses a press (a locked level's padlock).
  bool lockIndicator = false;
  float FillAmount() const { return mFill; }
  // Sets the fill fraction, kept within 0..1.
  void SetFillAmount(float fill);
  void Reflect(Reflector& r) override;
  void AfterLoad() override { SetFillAmount(mFill); }

 private:
  float mFill = 1.0f;
};

// Decoded RGBA picture.
struct Texture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

class RawImage : public Component {
 public:
  RawImage() : Component(ComponentKind::Ui) {}
  std::string textureName;  // authored texture file below content/textures
  std::shared_ptr<const Texture> texture;
  void Reflect(Reflector& r) override;
};

class CanvasGroup : public Component {
 public:
  CanvasGroup() : Component(ComponentKind::Ui) {}
  float alpha = 1.0f;
  void Reflect(Reflector& r) override;
};

// Screen placement of a panel element, in pixels of the 1280 x 720 reference screen (origin top
// left). Used by the window and by taps on UI. Without anchors the reference screen is fitted
// into the window whole; `anchorX` ("left", "center", "right") and `anchorY` ("top", "middle",
// "bottom") keep the element at its distance from that edge of a screen of any shape, inside the
// safe area with `safeArea`. A placement that names neither anchor takes its nearest placed
// ancestor's anchors.
class RectPlacement : public Component {
 public:
  RectPlacement() : Component(ComponentKind::Ui) {}
  float x = 0, y = 0, width = 160, height = 60;
  std::string anchorX;
  std::string anchorY;
  bool safeArea = false;
  void Reflect(Reflector& r) override;
};

}  // namespace sw
