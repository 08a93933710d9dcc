// Keeping the sun's depth map while nothing that casts a shadow has changed.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "app/window/render/CasterRecord.h"

namespace sw::test {
namespace {

using render::BatchRange;
using render::CasterRecord;
using render::Instance;

// Two batches of casters after one instance of the main view, as the renderer packs them.
struct Frame {
  // Every Frame is built the same, so two of them match until a row changes one.
  glm::mat4 sun = glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, 0.0f, 50.0f);
  std::vector<Instance> packed;
  std::vector<BatchRange> ranges;
  Frame() {
    for (int i = 0; i < 4; ++i)
      packed.push_back({glm::translate(glm::mat4(1.0f), Vec3(float(i), 0, 0)), glm::vec4(1)});
    // Each range is a first index and a count: {1, 2} covers instances 1 and 2, and {3, 1} covers
    // instance 3. Instance 0 is in neither.
    ranges = {{1, 2}, {3, 1}};
  }
};

TEST(Render_CasterRecord, KeepsTheMapOnlyWhileEveryCasterIsAsDrawn) {
  struct Row {
    const char* change;
    std::function<void(Frame&)> apply;
    bool matches;
  };
  // Each row makes one change. Instance 0 may move freely because no range covers it, while an
  // emptied range counts as a change although the packed data is untouched.
  const Row rows[] = {
      {"nothing", [](Frame&) {}, true},
      {"a main-view instance moved", [](Frame& f) { f.packed[0].model[3].x += 1.0f; }, true},
      {"a caster moved a millimetre", [](Frame& f) { f.packed[2].model[3].z += 0.001f; }, false},
      {"a caster's colour", [](Frame& f) { f.packed[3].color.r = 0.5f; }, false},
      {"the sun's view moved", [](Frame& f) { f.sun[3].x += 0.01f; }, false},
      {"a caster left its batch for the next",
       [](Frame& f) {
         // The same three casters are covered, but instance 2 now belongs to the second batch, so
         // comparing instances alone would miss it.
         f.ranges = {{1, 1}, {2, 2}};
       },
       false},
      {"a caster went", [](Frame& f) { f.ranges[1].count = 0; }, false},
  };
  for (const Row& row : rows) {
    Frame drawn;
    CasterRecord record;
    EXPECT_FALSE(record.Matches(drawn.sun, drawn.packed, drawn.ranges)) << "nothing recorded";
    record.Record(drawn.sun, drawn.packed, drawn.ranges);
    EXPECT_EQ(record.SunViewProj(), drawn.sun) << "the lit passes read the map from its own view";
    Frame next;
    row.apply(next);
    EXPECT_EQ(record.Matches(next.sun, next.packed, next.ranges), row.matches) << row.change;
    // The check that follows uses the very frame that was recorded, so only the forgetting can
    // make it fail to match.
    record.Forget();
    EXPECT_FALSE(record.Matches(drawn.sun, drawn.packed, drawn.ranges)) << "forgotten";
  }
}

}  // namespace
}  // namespace sw::test
