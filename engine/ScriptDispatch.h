#pragma once
// The order in which the per-step and per-frame handlers reach scripts: every started script of
// the kept scene, then of the active scene, each in creation order. The scenes' lists hold every
// script of every level, most of them on switched-off objects and never started; the started
// ones are listed once, and the list serves every pass until a scene's list changes or another
// script starts.

#include "engine/EngineAccess.h"
#include "engine/Scene.h"
#include "host/Script.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace sw {

class ScriptDispatch {
 public:
  // A script has started: the next pass lists it.
  void Invalidate() { mRevisions[0] = mRevisions[1] = 0; }

  // Calls `call(script)` for every started script of `kept`, then of `active`, that is active
  // and enabled when its turn comes. A handler that adds or removes parts is seen at once: the
  // rest of the pass walks the scenes' own lists from the place it had reached.
  template <class F>
  void Run(Scene& kept, Scene& active, F&& call) {
    if (!Current(kept, active)) Rebuild(kept, active);
    Scene* scenes[2] = {&kept, &active};
    for (int s = 0; s < 2; ++s) {
      size_t from = 0;
      if (Current(kept, active)) {
        for (const auto& [index, script] : mEntries[s]) {
          if (!Current(kept, active)) break;
          from = index + 1;
          if (script->ActiveAndEnabled()) call(*script);
        }
        if (Current(kept, active)) continue;
      }
      Walk(*scenes[s], from, call);
    }
  }

 private:
  using Entry = std::pair<size_t, Script*>;  // place in the scene's script list, script

  // Revisions are never the same for two scenes, so they name the scenes too.
  bool Current(const Scene& kept, const Scene& active) const {
    return mRevisions[0] == kept.Revision() && mRevisions[1] == active.Revision();
  }
  void Rebuild(Scene& kept, Scene& active);

  // The scene's own list from `from` on, read afresh at each place.
  template <class F>
  static void Walk(Scene& scene, size_t from, F& call) {
    const auto& list = scene.All(ComponentKind::Script);
    for (size_t i = from; i < list.size(); ++i) {
      auto* script = static_cast<Script*>(list[i]);
      if (!script || !EngineAccess::Started(*script) || !script->ActiveAndEnabled()) continue;
      call(*script);
    }
  }

  std::vector<Entry> mEntries[2];
  uint64_t mRevisions[2] = {0, 0};  // 0: no list
};

}  // namespace sw
