#pragma once
// A patch of loose sand: the first contact of an empty bucket loads it, and the patch is gone.

#include "host/Script.h"

namespace sw {

class DigArea : public Script {
 public:
  // The bucket's load, shared by every dig area, mound and dump place for the whole run.
  static bool& isFilled;  // a dig area put its load into the bucket
  static bool& hasSand;   // the bucket carries a load

  // Clears both load flags, so a level starts with an empty bucket.
  void OnStart() override;
  // A bucket (tag "Hand") that is empty gets a load: its child 0 shows, the patch deactivates.
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace sw
