/*
 * Compares what the level selection, the gameplay scene and the briefing each say about the number
 * of levels, since these are authored apart and must agree. Both checks find the scripts they need
 * by walking the loaded scenes and read their authored fields, as no script has run. Findings go
 * to the shared CheckContext, and a check whose scenes did not load returns quietly.
 */
#include "app/FlowChecks.h"

#include "flow/LevelManager.h"
#include "flow/LevelSelection.h"
#include "flow/MissionUI.h"
#include "host/Ui.h"

#include <functional>
#include <string>

namespace sw {
namespace {

// Returns the first T in depth-first order, a parent before its children, or null. Further ones
// are ignored, so the result depends on the order of the roots and children. The scene keeps
// ownership.
template <class T>
T* FindInScene(const Scene& scene) {
  T* found = nullptr;
  // A std::function, because the lambda has to name itself to recurse.
  std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
    if (!found) found = o.Get<T>();
    for (const auto& child : o.Children())
      if (!found) walk(*child);
  };
  for (const auto& root : scene.Roots())
    if (!found) walk(*root);
  return found;
}

}  // namespace

void CheckLevelButtons(CheckContext& ctx) {
  const Scene* selectionScene = ctx.SceneNamed("LevelSelection");
  const Scene* gameplayScene = ctx.SceneNamed("GamePlay");
  if (!selectionScene || !gameplayScene) return;  // a missing scene is reported by the loader
  const LevelSelection* selection = FindInScene<LevelSelection>(*selectionScene);
  const LevelManager* manager = FindInScene<LevelManager>(*gameplayScene);
  // With both missing, only the absent LevelSelection is reported.
  if (!selection || !manager) {
    ctx.Problem("", std::string("no ") + (selection ? "LevelManager in \"GamePlay\""
                                                    : "LevelSelection in \"LevelSelection\""));
    return;
  }
  const size_t buttons = selection->levels.size();
  const size_t roots = manager->Levels.size();
  if (buttons != roots)
    ctx.Problem("LevelSelection", "the level selection has " + std::to_string(buttons) +
                                      " level buttons but the gameplay scene has " +
                                      std::to_string(roots) + " level roots");
  for (size_t i = 0; i < buttons; ++i) {
    const Button* button = selection->levels[static_cast<std::ptrdiff_t>(i)].Get();
    // An entry that refers to no button is skipped, though it still counts in the comparison
    // above.
    if (!button) continue;
    bool selects = false;
    // Levels are numbered from one and the list from zero: the button at index 0 must pass 1, the
    // one at index 4 must pass 5. One matching binding is enough, and others on the same button
    // are allowed.
    for (const Binding& b : button->onClick)
      selects = selects || (b.method == "btnSelectLevel" && b.arg.isNumber &&
                            b.arg.number == static_cast<double>(i + 1));
    if (!selects)
      ctx.Problem(button->Owner().Path(), "level button " + std::to_string(i + 1) +
                                              " does not select level " + std::to_string(i + 1) +
                                              " (btnSelectLevel " + std::to_string(i + 1) + ")");
    if (!button->Owner().FindChild("lock"))
      ctx.Problem(button->Owner().Path(), "level button has no child \"lock\"");
  }
}

void CheckBriefings(CheckContext& ctx) {
  const Scene* gameplayScene = ctx.SceneNamed("GamePlay");
  if (!gameplayScene) return;  // a missing scene is reported by the loader
  const LevelManager* manager = FindInScene<LevelManager>(*gameplayScene);
  const MissionUI* briefing = FindInScene<MissionUI>(*gameplayScene);
  if (!manager || !briefing) return;  // no levels, or no briefing to show
  const size_t texts = briefing->missions.size();
  const size_t roots = manager->Levels.size();
  // Unlike the buttons, spare texts are fine: 10 texts for 8 levels pass, while 7 for 8 would
  // leave the last level without one.
  if (texts < roots)
    ctx.Problem(briefing->Owner().Path(), "the briefing has " + std::to_string(texts) +
                                              " texts but the gameplay scene has " +
                                              std::to_string(roots) + " level roots");
}

}  // namespace sw
