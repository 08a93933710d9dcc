/*
 * Sums a thread's CPU time per part of a frame, keeps each frame's sums and reports percentiles
 * over them. Begin and End share one start time, so parts cannot nest and both calls belong on the
 * same thread.
 */
#include "app/window/FrameProfile.h"

#include <time.h>

#include <algorithm>
#include <cstdio>

namespace sw::window {
namespace {

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // Nearest rank: ten samples at 0.95 give 8.55 + 0.5, cut to index 9, the largest.
  return v[std::min(v.size() - 1,
                    static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

}  // namespace

void FrameProfile::Begin() { mStart = ThreadSeconds(); }

void FrameProfile::End(Part part) { mFrame[part] += ThreadSeconds() - mStart; }

void FrameProfile::EndFrame() {
  double total = 0;
  for (int p = 0; p < kParts; ++p) {
    // A part that did not run books 0, which keeps the lists the same length.
    mSamples[p].push_back(mFrame[p]);
    total += mFrame[p];
    mFrame[p] = 0;
  }
  mSamples[kParts].push_back(total);
}

std::string FrameProfile::Report() const {
  static const char* kNames[] = {"logic", "world", "ui", "total"};
  std::string out;
  char line[160];
  std::snprintf(line, sizeof line, "frames %zu (main thread CPU per frame)\n", mSamples[0].size());
  out += line;
  for (int p = 0; p <= kParts; ++p) {
    std::snprintf(line, sizeof line, "%-6s %6.3f ms median, %6.3f ms p95\n", kNames[p],
                  Percentile(mSamples[p], 0.5) * 1e3, Percentile(mSamples[p], 0.95) * 1e3);
    out += line;
  }
  return out;
}

}  // namespace sw::window
