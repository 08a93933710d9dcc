/*
 * Keeps a flat copy of the casters and compares a new frame's with it byte by byte. Record stores
 * the sun matrix, the counts per batch and the picked instances back to back; Matches walks them
 * in the same order and stops at the first difference. Nothing matches before the first Record, or
 * after Forget until Record runs again.
 */
#include "app/window/render/CasterRecord.h"

#include <cstring>

namespace sw::render {

bool CasterRecord::Matches(const glm::mat4& sunViewProj, const std::vector<Instance>& packed,
                           const std::vector<BatchRange>& ranges) const {
  if (!mValid || ranges.size() != mCounts.size() ||
      std::memcmp(&sunViewProj, &mSunViewProj, sizeof sunViewProj) != 0)
    return false;
  size_t at = 0;
  for (size_t b = 0; b < ranges.size(); ++b) {
    const BatchRange& r = ranges[b];
    if (r.count != mCounts[b]) return false;
    // An empty batch's first may equal packed.size(), so packed is not indexed for it.
    if (r.count > 0 &&
        std::memcmp(&packed[r.first], &mCasters[at], r.count * sizeof(Instance)) != 0)
      return false;
    // The offset follows the counts alone; r.first is not compared, so a batch may lie elsewhere
    // in packed and still match.
    at += r.count;
  }
  return true;
}

void CasterRecord::Record(const glm::mat4& sunViewProj, const std::vector<Instance>& packed,
                          const std::vector<BatchRange>& ranges) {
  mValid = true;
  mSunViewProj = sunViewProj;
  mCounts.resize(ranges.size());
  mCasters.clear();
  for (size_t b = 0; b < ranges.size(); ++b) {
    mCounts[b] = ranges[b].count;
    mCasters.insert(
        mCasters.end(), packed.begin() + static_cast<std::ptrdiff_t>(ranges[b].first),
        packed.begin() + static_cast<std::ptrdiff_t>(ranges[b].first + ranges[b].count));
  }
}

}  // namespace sw::render
