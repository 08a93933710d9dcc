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

// The objects that hold a UI part or have one below them: the only ones the walk of a frame
// enters, so a scene of thousands of world objects costs only its UI.
using UiBearers = std::unordered_set<const SceneObject*>;

struct Visiting {
  const Layout& layout;
  bool everything;           // visit inactive objects too (checking a panel)
  const UiBearers* bearers;  // the objects worth entering; null: all
  std::vector<UiElement>& out;
};

// The element `o` makes below `parent`: its rect, placement and alpha.
UiElement Placed(const Layout& layout, SceneObject& o, const UiElement& parent) {
  UiElement e;
  e.object = &o;
  e.rect = parent.rect;
  e.placement = parent.placement;
  e.zoom = parent.zoom;
  if (const RectPlacement* placed = Enabled<RectPlacement>(o)) {
    Placement p = parent.placement;
    p.authored = {placed->x, placed->y, placed->width, placed->height};
    Anchor x = Anchor::None, y = Anchor::None;
    // An unknown word anchors nothing; `sitework check` reports it.
    const bool named = !placed->anchorX.empty() || !placed->anchorY.empty();
    if (named && ParseAnchor(placed->anchorX, &x) && ParseAnchor(placed->anchorY, &y)) {
      // Naming one axis centres the other.
      p.x = x == Anchor::None ? Anchor::Centre : x;
      p.y = y == Anchor::None ? Anchor::Centre : y;
      p.safeArea = placed->safeArea;
    }
    e.placement = p;
    e.rect = layout.Place(p);
    e.zoom = layout.Zoom(p);
  }
  e.alpha = parent.alpha;
  if (const CanvasGroup* group = Enabled<CanvasGroup>(o)) e.alpha *= group->alpha;
  return e;
}

void Visit(Visiting& v, SceneObject& o, const UiElement& parent, int depth) {
  if (!v.everything && !o.ActiveInHierarchy()) return;
  if (v.bearers && !v.bearers->count(&o)) return;
  UiElement e = Placed(v.layout, o, parent);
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
  if (e.text || e.image || e.takesInput || e.raw) v.out.push_back(e);
  for (size_t i = 0; i < o.Children().size(); ++i) Visit(v, *o.Children()[i], e, depth + 1);
}

// What a root's parent stands for: the whole screen.
UiElement Screen(const Layout& layout) {
  UiElement screen;
  screen.placement.authored = {0, 0, kReferenceWidth, kReferenceHeight};
  screen.rect = layout.Place(screen.placement);
  screen.zoom = layout.Zoom(screen.placement);
  return screen;
}

}  // namespace

void CollectUi(Engine& engine, std::vector<UiElement>& out, const Layout& layout) {
  out.clear();
  UiBearers bearers;
  engine.ForEachComponent(ComponentKind::Ui, [&](Component& c) {
    for (const SceneObject* o = &c.Owner(); o && bearers.insert(o).second; o = o->Parent()) {
    }
  });
  Visiting v{layout, false, &bearers, out};
  const UiElement screen = Screen(layout);
  for (Scene* scene : {&engine.KeptScene(), &engine.ActiveScene()})
    for (size_t i = 0; i < scene->Roots().size(); ++i) Visit(v, *scene->Roots()[i], screen, 0);
}

void CollectPanel(SceneObject& root, const Layout& layout, std::vector<UiElement>& out) {
  out.clear();
  Visiting v{layout, true, nullptr, out};
  // The root stands where its placed ancestors put it.
  std::vector<SceneObject*> chain;
  for (SceneObject* o = root.Parent(); o; o = o->Parent()) chain.push_back(o);
  UiElement parent = Screen(layout);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) parent = Placed(layout, **it, parent);
  Visit(v, root, parent, 0);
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
