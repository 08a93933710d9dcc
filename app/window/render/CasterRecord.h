#pragma once
// What the sun's depth map was last drawn from: the sun's view and the casters, batch by
// batch. On an idle site, a paused game or a still scene behind a dialog nothing that casts a
// shadow moves for many frames, and a redraw would give the same map: the renderer then keeps
// the map it has. Compared bit for bit, so any change at all redraws.

#include <glm/mat4x4.hpp>
#include <vector>

#include "app/window/render/DrawList.h"

namespace sw::render {

class CasterRecord {
 public:
  // True when the instances of `packed` that `ranges` pick, seen from `sunViewProj`, are
  // exactly those recorded last.
  bool Matches(const glm::mat4& sunViewProj, const std::vector<Instance>& packed,
               const std::vector<BatchRange>& ranges) const;
  void Record(const glm::mat4& sunViewProj, const std::vector<Instance>& packed,
              const std::vector<BatchRange>& ranges);
  // The map no longer holds what was recorded (it was remade).
  void Forget() { mValid = false; }
  // The sun's view the map was last drawn from (identity before the first), which the lit
  // passes read it with.
  const glm::mat4& SunViewProj() const { return mSunViewProj; }

 private:
  bool mValid = false;
  glm::mat4 mSunViewProj{1.0f};
  std::vector<size_t> mCounts;     // instances per batch
  std::vector<Instance> mCasters;  // every batch's, in order
};

}  // namespace sw::render
