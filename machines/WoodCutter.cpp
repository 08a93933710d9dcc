/*
 * Runs the cut as a chain in which each step is started by the end of the one before, from the
 * button press to the level's completion. With 10, 1 and 10 s of movement and a 3 s wait, that
 * takes about 24 s.
 */
#include "machines/WoodCutter.h"

#include "flow/GameManager.h"
#include "host/Host.h"
#include "host/Services.h"

namespace sw {

namespace {
const Vec3 kCutStart(-0.0004100525f, 0.0332502f, -0.0956f);
const Vec3 kHeadDown(0.001196633f, 0.0088f, -0.0009198475f);
const Vec3 kCutEnd(-0.0004100525f, 0.0332502f, 0.0992f);
}  // namespace

// Each tween's completion starts the next step; the handle keeps a step from running on a
// cutter that has been destroyed meanwhile.
void WoodCutter::Cut() {
  // With the button hidden first, a second press cannot start a competing chain of tweens.
  cutButton->SetActive(false);
  Dust->SetActive(true);
  Ref<WoodCutter> self(this);
  host().Tween().MoveLocal(*Cutter, kCutStart, 10, [self] {
    if (self) self->LowerHead();
  });
}

void WoodCutter::LowerHead() {
  Ref<WoodCutter> self(this);
  host().Tween().MoveLocal(Cutter->Child(0), kHeadDown, 1, [self] {
    if (self) self->SawAlong();
  });
}

void WoodCutter::SawAlong() {
  Ref<WoodCutter> self(this);
  host().Tween().MoveLocal(*Cutter, kCutEnd, 10, [self] {
    if (self) self->FinishCut();
  });
}

void WoodCutter::FinishCut() {
  Dust->SetActive(false);
  MachineTree->SetActive(false);
  woodenBlock->SetActive(true);
  StartRoutine("CompleteMyLevel", CompleteMyLevel());
}

Routine WoodCutter::CompleteMyLevel() {
  co_await Wait(3);
  GameManager::Instance->LevelComplete();
}

void WoodCutter::Reflect(Reflector& r) {
  r.Field("Cutter", Cutter);
  r.Field("Dust", Dust);
  r.Field("cutButton", cutButton);
  r.Field("woodenBlock", woodenBlock);
  r.Field("MachineTree", MachineTree);
  r.Field("count", count);
  r.Op("Cut", [this] { Cut(); });
}

}  // namespace sw
