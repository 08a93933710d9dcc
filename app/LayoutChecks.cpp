#include "app/LayoutChecks.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/window/ui/Reserved.h"
#include "app/window/ui/UiTree.h"
#include "engine/AxisButton.h"
#include "engine/Scene.h"
#include "host/SceneObject.h"
#include "host/Ui.h"

namespace sw {
namespace {

using ui::Rect;
using ui::UiElement;

// A phone held sideways: 844 x 390 CSS pixels is about 150 x 70 mm, so 5.6 pixels a millimetre.
constexpr float kPixelsPerMm = 5.6f;
constexpr float kMinControlMm = 9.0f;
constexpr float kMinGapMm = 2.0f;

struct Shape {
  const char* name;
  float width, height;  // CSS pixels
  ui::Insets safe;      // a notch's safe-area insets
};

constexpr Shape kShapes[] = {
    {"19.5:9 (844 x 390)", 844, 390, {47, 0, 47, 21}},
    {"16:9 (693 x 390)", 693, 390, {}},
    {"4:3 (693 x 520)", 693, 520, {}},
};

bool IsControl(const UiElement& e) { return e.button || e.pointer || e.slider || e.joystick; }

bool Within(const SceneObject* o, const SceneObject* ancestor) {
  for (; o; o = o->Parent())
    if (o == ancestor) return true;
  return false;
}

// What a panel puts on the screen: its controls and the pictures and texts that are no part of
// a control (its messages).
struct Laid {
  std::vector<UiElement> controls;
  std::vector<UiElement> messages;
  bool drives = false;                 // holds the throttle: shows beside every machine's own panel
  bool always = false;                 // shown from the start of play (the HUD): beside every panel
  const SceneObject* level = nullptr;  // the level it belongs to; levels never show together
};

Laid Lay(SceneObject& root, const ui::Layout& layout) {
  std::vector<UiElement> all;
  ui::CollectPanel(root, layout, all);
  Laid laid;
  const SceneObject* modal = nullptr;
  for (const UiElement& e : all) {
    if (modal && Within(e.object, modal)) continue;
    // A dialog shows alone over a dimmed screen; it hides the rest while it shows.
    if (e.image && e.image->modal) {
      modal = e.object;
      continue;
    }
    if (IsControl(e)) {
      laid.controls.push_back(e);
      if (const AxisButton* axis = e.object->Get<AxisButton>(); axis && axis->axis == "Throttle")
        laid.drives = true;
      continue;
    }
    const bool ofControl =
        std::any_of(laid.controls.begin(), laid.controls.end(),
                    [&](const UiElement& c) { return Within(e.object, c.object); });
    const Rect& a = e.placement.authored;
    const bool fullScreen = a.x <= 0 && a.y <= 0 && a.x + a.width >= ui::kReferenceWidth &&
                            a.y + a.height >= ui::kReferenceHeight;
    const bool shows = (e.text && !e.text->text.empty()) || e.image;
    if (!ofControl && !fullScreen && shows && !e.takesInput) laid.messages.push_back(e);
  }
  return laid;
}

// The clear distance between two rects (0 when they touch or overlap).
float Gap(const Rect& a, const Rect& b) {
  const float dx = std::max({a.x - (b.x + b.width), b.x - (a.x + a.width), 0.0f});
  const float dy = std::max({a.y - (b.y + b.height), b.y - (a.y + a.height), 0.0f});
  return std::max(dx, dy);
}

std::string Mm(float mm) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f mm", mm);
  return text;
}

struct Obstacle {
  std::string name;
  Rect rect;
};

class ShapeCheck {
 public:
  ShapeCheck(CheckContext& ctx, const Shape& shape)
      : mCtx(ctx), mShape(shape), mLayout(ui::Layout::For(shape.width, shape.height, shape.safe)) {}
  const ui::Layout& Layout() const { return mLayout; }

  float ToMm(float units) const { return units * mLayout.scale / kPixelsPerMm; }

  // The smallest control measured and the smallest gap between two controls, in millimetres.
  float Smallest() const { return mSmallest; }
  float Closest() const { return mClosest; }

  void Sizes(const Laid& panel) {
    for (const UiElement& c : panel.controls) {
      const float mm = ToMm(std::min(c.rect.width, c.rect.height));
      mSmallest = std::min(mSmallest, mm);
      if (mm + 1e-3f < kMinControlMm)
        Report(c.object->Path(), Mm(mm) + " across, under " + Mm(kMinControlMm));
      const Rect screen{0, 0, mLayout.width, mLayout.height};
      if (c.rect.x < screen.x || c.rect.y < screen.y ||
          c.rect.x + c.rect.width > screen.width + 1e-3f ||
          c.rect.y + c.rect.height > screen.height + 1e-3f)
        Report(c.object->Path(), "reaches past the edge of the screen");
    }
  }

  // Controls of `a` against those of `b` (the same panel when they are one) and the obstacles.
  void Clear(const Laid& a, const Laid& b, const std::vector<Obstacle>& obstacles) {
    const bool same = &a == &b;
    for (size_t i = 0; i < a.controls.size(); ++i) {
      const UiElement& c = a.controls[i];
      for (size_t j = same ? i + 1 : 0; j < b.controls.size(); ++j) {
        const UiElement& d = b.controls[j];
        if (Within(c.object, d.object) || Within(d.object, c.object)) continue;
        mClosest = std::min(mClosest, ToMm(Gap(c.rect, d.rect)));
        Near(c, d.object->Path(), d.rect);
      }
      if (same)
        for (const Obstacle& o : obstacles) Near(c, o.name, o.rect);
    }
  }

 private:
  void Near(const UiElement& c, const std::string& name, const Rect& r) {
    const float mm = ToMm(Gap(c.rect, r));
    if (mm + 1e-3f < kMinGapMm)
      Report(c.object->Path(), (mm <= 0 ? std::string("lies on ") : Mm(mm) + " from ") + name +
                                   ", under " + Mm(kMinGapMm) + " apart");
  }
  void Report(const std::string& where, const std::string& what) {
    mCtx.Problem(where, std::string("at ") + mShape.name + ": " + what);
  }

  CheckContext& mCtx;
  const Shape& mShape;
  ui::Layout mLayout;
  float mSmallest = 1e9f;
  float mClosest = 1e9f;
};

// The controls that show together on one screen: a menu's, or one dialog's over the dimmed
// screen (which hides everything else while it shows).
struct Screenful {
  Laid laid;
  const SceneObject* dialog = nullptr;  // null: the screen beneath every dialog
};

// The screens below `root`: the one beneath the dialogs first, then each dialog (a nested
// dialog on its own, without its parent's controls).
std::vector<Screenful> Screens(SceneObject& root, const ui::Layout& layout) {
  std::vector<UiElement> all;
  ui::CollectPanel(root, layout, all);
  std::vector<Screenful> screens(1);
  for (const UiElement& e : all) {
    if (e.image && e.image->modal) {
      screens.push_back({Laid{}, e.object});
      continue;
    }
    if (!IsControl(e)) continue;
    // The innermost dialog it belongs to: the last one opened around it.
    size_t at = 0;
    for (size_t i = screens.size(); i-- > 1;)
      if (Within(e.object, screens[i].dialog)) {
        at = i;
        break;
      }
    screens[at].laid.controls.push_back(e);
  }
  return screens;
}

void CheckAnchorWords(CheckContext& ctx, SceneObject& o) {
  if (const RectPlacement* p = o.Get<RectPlacement>()) {
    ui::Anchor anchor;
    for (const std::string* word : {&p->anchorX, &p->anchorY})
      if (!ui::ParseAnchor(*word, &anchor))
        ctx.Problem(o.Path(), "unknown anchor \"" + *word + "\"");
  }
  for (const auto& child : o.Children()) CheckAnchorWords(ctx, *child);
}

}  // namespace

void CheckMenuLayout(CheckContext& ctx) {
  // The screens of a game: content without its gameplay scene (an engine test's) has none.
  const Scene* gameplay = ctx.SceneNamed("GamePlay");
  if (!gameplay) return;
  for (const Shape& shape : kShapes) {
    ShapeCheck check(ctx, shape);
    // The banner, once the main menu has shown it, stays on every later screen.
    const std::vector<Obstacle> banner{
        {"the banner", check.Layout().Place(ui::BannerPlacement(BannerPosition::Bottom))}};
    for (const auto& [name, scene] : ctx.Scenes())
      for (const auto& root : scene->Roots())
        for (const Screenful& screen : Screens(*root, check.Layout())) {
          // Play's own panels are laid out with the HUD and the minimap below; its dialogs
          // here, like every menu.
          if (scene.get() == gameplay && !screen.dialog) continue;
          check.Sizes(screen.laid);
          check.Clear(screen.laid, screen.laid, banner);
        }
    ctx.Note(std::string("menus and dialogs at ") + shape.name + ": smallest control " +
             Mm(check.Smallest()) + ", smallest gap " + Mm(check.Closest()));
  }
}

void CheckControlLayout(CheckContext& ctx) {
  for (const auto& [name, scene] : ctx.Scenes())
    for (const auto& root : scene->Roots()) CheckAnchorWords(ctx, *root);
  CheckMenuLayout(ctx);
  const Scene* gameplay = ctx.SceneNamed("GamePlay");
  if (!gameplay) return;
  SceneObject* canvas = nullptr;
  for (const auto& root : gameplay->Roots())
    if (root->Name() == "Canvas") canvas = root.get();
  if (!canvas) return;

  for (const Shape& shape : kShapes) {
    ShapeCheck check(ctx, shape);
    const ui::Layout& layout = check.Layout();
    // Always there in play: the HUD (without its dialogs), the banner, the minimap.
    std::vector<Obstacle> fixed{
        {"the banner", layout.Place(ui::BannerPlacement(BannerPosition::Bottom))},
        {"the minimap", ui::MinimapArea(layout)}};
    std::vector<Laid> canvasPanels;
    for (const auto& child : canvas->Children()) {
      Laid laid = Lay(*child, layout);
      for (const UiElement& m : laid.messages) fixed.push_back({m.object->Path(), m.rect});
      laid.always = child->ActiveSelf();
      if (!laid.controls.empty()) canvasPanels.push_back(std::move(laid));
    }
    std::vector<Laid> levelPanels;
    std::vector<std::pair<const SceneObject*, Obstacle>> levelMessages;
    for (const auto& root : gameplay->Roots()) {
      if (root.get() == canvas) continue;
      for (const auto& child : root->Children()) {
        Laid laid = Lay(*child, layout);
        laid.level = root.get();
        for (const UiElement& m : laid.messages)
          levelMessages.push_back({root.get(), {m.object->Path(), m.rect}});
        if (!laid.controls.empty()) levelPanels.push_back(std::move(laid));
      }
    }
    std::vector<const Laid*> panels;
    for (const Laid& p : canvasPanels) panels.push_back(&p);
    for (const Laid& p : levelPanels) panels.push_back(&p);
    for (const Laid* p : panels) {
      check.Sizes(*p);
      // A level's messages show over its own panels, the HUD and the drive controls; which
      // machine panel a level turns on is the game's business, so those are left out.
      std::vector<Obstacle> obstacles = fixed;
      for (const auto& [level, message] : levelMessages)
        if (p->level ? p->level == level : p->drives || p->always) obstacles.push_back(message);
      check.Clear(*p, *p, obstacles);
    }
    // A machine's own controls show beside the drive controls, and the HUD beside everything.
    for (size_t i = 0; i < panels.size(); ++i)
      for (size_t j = i + 1; j < panels.size(); ++j)
        if ((panels[i]->drives != panels[j]->drives || panels[i]->always || panels[j]->always) &&
            (!panels[i]->level || !panels[j]->level || panels[i]->level == panels[j]->level))
          check.Clear(*panels[i], *panels[j], {});
  }
}

}  // namespace sw
