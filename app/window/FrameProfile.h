#pragma once
// `sitework play --profile`: the main thread's CPU time per frame, split into the game's logic
// (engine frame and sound), the world's draw submission and the UI's (layout, text, batches),
// printed as medians and 95th percentiles when the window closes. GPU work and the software
// rasteriser's own threads are not counted: this is what the frame costs the game's thread.

#include <string>
#include <vector>

namespace sw::window {

class FrameProfile {
 public:
  enum Part { Logic, World, Ui, kParts };
  // Starts timing a part of this frame.
  void Begin();
  // Ends the part started last and books it.
  void End(Part part);
  // Closes the frame.
  void EndFrame();
  // One line per part and the total: "logic 0.41 ms median, 0.62 ms p95".
  std::string Report() const;

 private:
  double mStart = 0;
  double mFrame[kParts] = {};
  std::vector<double> mSamples[kParts + 1];  // the last is the total
};

}  // namespace sw::window
