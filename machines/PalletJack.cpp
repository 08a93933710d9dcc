/*
 * Moves the carriage once per physics step from flags that the button events set in between, then
 * from the axis. Each source has its own pair of height limits. A limit is tested before the move,
 * so the carriage can end up to one step's travel beyond it.
 */
#include "machines/PalletJack.h"

#include "host/Host.h"
#include "host/Services.h"

#include <string>

namespace sw {

namespace {
// Travel of the carriage under the buttons, in local height.
constexpr float kButtonTop = 2.2f;
constexpr float kButtonBottom = -0.2f;
}  // namespace

void PalletJack::Move(float sign) {
  lifter->Translate(Vec3(0.0f, sign * moveSpeed * host().FixedDeltaTime(), 0.0f));
}

void PalletJack::OnPhysicsStep() {
  // The cast drops the fraction: an axis at 0.9 gives 0, so a partial deflection moves nothing.
  StateHand = static_cast<int>(host().Input().GetAxis("PalletHand"));

  if (moveUp) {
    // This logs the world height, while the test below uses the local one.
    Log("Lifter y: " + FormatNumber(lifter->Position().y));
    if (lifter->LocalPosition().y >= kButtonTop) return;
    Move(1);
  }
  if (moveDown) {
    Log("Lifter y: " + FormatNumber(lifter->Position().y));
    if (lifter->LocalPosition().y <= kButtonBottom) return;
    Move(-1);
  }
  if (StateHand == 1) {
    if (lifter->LocalPosition().y >= maxHand) {
      Log("Case Up Return");
    } else {
      Move(1);
      Log("Case Up");
    }
  } else if (StateHand == -1) {
    if (lifter->LocalPosition().y <= minHand) {
      Log("Case Down Return");
    } else {
      Move(-1);
      Log("Case Down");
    }
  }
}

void PalletJack::Reflect(Reflector& r) {
  r.Field("lifter", lifter);
  r.Field("moveSpeed", moveSpeed);
  r.Field("StateHand", StateHand);
  r.Field("minHand", minHand);
  r.Field("maxHand", maxHand);
  r.Op("UpPointerDown", [this] { UpPointerDown(); });
  r.Op("UpPointerUp", [this] { UpPointerUp(); });
  r.Op("DownPointerDown", [this] { DownPointerDown(); });
  r.Op("DownPointerUp", [this] { DownPointerUp(); });
}

}  // namespace sw
