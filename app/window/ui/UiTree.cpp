#include "app/window/ui/UiTree.h"

#include <unordered_set>

#include "engine/AxisButton.h"
#include "engine/Engine.h"
#include "engine/Joystick.h"
#include "host/Ui.h"

namespace sw::ui {
namespace {

template <class T>
T* Enabled(const SceneObject& o) {
  T* part = o.Get<T>();
  return part && part->Enabled() ? part : nullptr;
}

// The objects that hold a UI part or have one below them: the only ones the walk enters, so a
// scene of thousands of world objects costs only its UI.
using UiBearers = std::unordered_set<const SceneObject*>;

void Visit(SceneObject& o, const Rect& parentRect, float parentAlpha, int depth,
           const UiBearers& bearers, std::vector<UiElement>& out) {
  if (!o.ActiveInHierarchy() || !bearers.count(&o)) return;
  Rect rect = parentRect;
  if (const RectPlacement* placed = Enabled<RectPlacement>(o))
    rect = {placed->x, placed->y, placed->width, placed->height};
  float alpha = parentAlpha;
  if (const CanvasGroup* group = Enabled<CanvasGroup>(o)) alpha *= group->alpha;

  UiElement e;
  e.object = &o;
  e.rect = rect;
  e.alpha = alpha;
  e.depth = depth;
  e.text = Enabled<Text>(o);
  e.image = Enabled<Image>(o);
  e.button = o.Get<Button>();
  e.pointer = Enabled<PointerEvents>(o);
  e.slider = Enabled<Slider>(o);
  e.raw = Enabled<RawImage>(o);
  e.joystick = Enabled<Joystick>(o);
  // A panel's backdrop swallows presses, so a tap beside a dialog's buttons never reaches the
  // world behind it.
  e.takesInput =
      e.button || e.pointer || e.slider || e.joystick || (e.image && e.image->raycastTarget);
  if (e.text || e.image || e.takesInput || e.raw) out.push_back(e);
  for (size_t i = 0; i < o.Children().size(); ++i)
    Visit(*o.Children()[i], rect, alpha, depth + 1, bearers, out);
}

}  // namespace

void CollectUi(Engine& engine, std::vector<UiElement>& out) {
  out.clear();
  UiBearers bearers;
  engine.ForEachComponent(ComponentKind::Ui, [&](Component& c) {
    for (const SceneObject* o = &c.Owner(); o && bearers.insert(o).second; o = o->Parent()) {
    }
  });
  const Rect screen{0, 0, kReferenceWidth, kReferenceHeight};
  for (Scene* scene : {&engine.KeptScene(), &engine.ActiveScene()})
    for (size_t i = 0; i < scene->Roots().size(); ++i)
      Visit(*scene->Roots()[i], screen, 1.0f, 0, bearers, out);
}

namespace {

bool Within(const SceneObject* o, const SceneObject* ancestor) {
  for (; o; o = o->Parent())
    if (o == ancestor) return true;
  return false;
}

const SceneObject* RootOf(const SceneObject* o) {
  while (o->Parent()) o = o->Parent();
  return o;
}

}  // namespace

void KeepModal(std::vector<UiElement>& elements) {
  size_t modal = elements.size();
  for (size_t i = elements.size(); i-- > 0;)
    if (elements[i].image && elements[i].image->modal && elements[i].alpha > 0) {
      modal = i;
      break;
    }
  if (modal == elements.size()) return;
  const SceneObject* dialog = elements[modal].object;
  const SceneObject* root = RootOf(dialog);
  std::vector<UiElement> kept;
  for (size_t i = 0; i < elements.size(); ++i)
    if (Within(elements[i].object, dialog) || (i > modal && RootOf(elements[i].object) == root))
      kept.push_back(elements[i]);
  elements.swap(kept);
}

const UiElement* HitTest(const std::vector<UiElement>& elements, Vec2 point) {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it)
    if (it->takesInput && it->rect.Contains(point)) return &*it;
  return nullptr;
}

}  // namespace sw::ui
