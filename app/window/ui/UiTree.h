#pragma once
// The UI elements of the loaded scenes as the window sees them this frame: every active object
// with a UI part, at its rect on the layout screen, with its alpha, in drawing order.

#include <algorithm>
#include <string>
#include <vector>

#include "app/window/ui/ScreenFit.h"

namespace sw {
class Engine;
class SceneObject;
class Text;
class Image;
class Button;
class PointerEvents;
class Slider;
class RawImage;
class AxisButton;
class Joystick;
class Scene;
}  // namespace sw

namespace sw::ui {

struct UiElement {
  SceneObject* object = nullptr;
  Rect rect;  // layout units: its own RectPlacement placed by the layout, else its parent's rect
  Placement placement;  // how it was placed: the authored rect on the reference screen, anchors
  float zoom = 1.0f;    // layout units per reference pixel (text sizes and borders)
  float alpha = 1.0f;   // CanvasGroup alphas multiplied down the tree
  int depth = 0;        // nesting below the scene root
  // The parts the window draws or feeds, null when absent or disabled (a disabled button is
  // kept: it still shows and still answers a press with the locked look).
  const Text* text = nullptr;
  const Image* image = nullptr;
  Button* button = nullptr;
  PointerEvents* pointer = nullptr;
  Slider* slider = nullptr;
  const RawImage* raw = nullptr;
  Joystick* joystick = nullptr;
  // A press on it goes to the UI, never to the 3D view.
  bool takesInput = false;
};

// A slider's knob: its rect's height, at most 64 reference pixels, so a tall slider keeps its
// top for a label. The knob's centre travels along `SliderTravel`.
inline float SliderKnob(const Rect& rect, float zoom) { return std::min(rect.height, 64 * zoom); }
inline Rect SliderTravel(const Rect& rect, float zoom) {
  const float knob = SliderKnob(rect, zoom);
  const float inset = knob < rect.height ? knob * 0.5f : 0.0f;
  return {rect.x + inset, rect.y + rect.height - knob, rect.width - 2 * inset, knob};
}

// Collects the active UI elements of the kept scene, then the active scene, parents before
// children and earlier siblings before later ones (so later ones draw on top), placed on
// `layout` (by default the 1280 x 720 screen itself).
void CollectUi(Engine& engine, std::vector<UiElement>& out, const Layout& layout = {});
// The UI elements below `root` (itself included) as they would be laid out if every object were
// active: what a panel shows once the game turns it on, placed where its ancestors put it.
// Used to check panels without running the game.
void CollectPanel(SceneObject& root, const Layout& layout, std::vector<UiElement>& out);

// While a dialog with a dimming backdrop shows, everything else that belongs to play is hidden:
// keeps the topmost such dialog, its children, and the later elements under the same root
// (pictures drawn over it); drops the rest (machine panels, the HUD, level hints).
void KeepModal(std::vector<UiElement>& elements);

// The topmost element under `point` (layout units) that takes input, or null. Alpha plays
// no part: an element faded out still takes presses.
const UiElement* HitTest(const std::vector<UiElement>& elements, Vec2 point);

}  // namespace sw::ui
