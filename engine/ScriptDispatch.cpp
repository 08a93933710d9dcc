/*
 * Rebuilds the cached lists of started scripts, storing each one's place in the scene's own list
 * so that an interrupted pass can go on from there.
 */
#include "engine/ScriptDispatch.h"

namespace sw {

void ScriptDispatch::Rebuild(Scene& kept, Scene& active) {
  Scene* scenes[2] = {&kept, &active};
  for (int s = 0; s < 2; ++s) {
    mEntries[s].clear();
    const auto& list = scenes[s]->All(ComponentKind::Script);
    for (size_t i = 0; i < list.size(); ++i) {
      auto* script = static_cast<Script*>(list[i]);
      if (script && EngineAccess::Started(*script)) mEntries[s].emplace_back(i, script);
    }
    mRevisions[s] = scenes[s]->Revision();
  }
}

}  // namespace sw
