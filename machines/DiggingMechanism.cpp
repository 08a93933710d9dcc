/*
 * Answers the first bucket contact by marking the shared load flag, showing dust and gravel, and
 * starting two 2-second tweens that curl the bucket's carrier and sink the mound.
 */
#include "machines/DiggingMechanism.h"

#include "host/Host.h"
#include "host/Physics.h"
#include "host/Services.h"
#include "machines/DigArea.h"

namespace sw {

void DiggingMechanism::OnStart() { Curpos = Owner().LocalPosition(); }

void DiggingMechanism::OnTriggerEnter(Collider& other) {
  SceneObject& bucket = other.Owner();
  if (!bucket.CompareTag("Hand") || isDigged) return;
  isDigged = true;
  DigArea::hasSand = true;
  DigDust->SetActive(true);
  HandGravel->SetActive(true);

  // The part that carries the bucket curls it in, and the dust settles when the curl ends.
  SceneObject* carrier = bucket.Parent() ? bucket.Parent()->Parent() : nullptr;
  if (!carrier) throw ContentError(bucket.Path() + " has no carrier two levels up to curl");
  // The callback captures this copy instead of the script, and tests it because the dust may be
  // gone by then.
  Ref<SceneObject> dust = DigDust;
  host().Tween().RotateLocal(*carrier, Vec3(16, 0, 0), 2, [dust] {
    if (dust) dust->SetActive(false);
  });

  // Starts from the position stored in OnStart: y 2 with yDec 0.5 sinks to 1.5.
  Curpos.y -= yDec;
  host().Tween().MoveLocal(Owner(), Curpos, 2);
}

void DiggingMechanism::Reflect(Reflector& r) {
  r.Field("yDec", yDec);
  r.Field("DigDust", DigDust);
  r.Field("HandGravel", HandGravel);
  r.Field("Digger", Digger);
  r.Field("ThrowDust", ThrowDust);
  r.Field("digTimes", digTimes);
  r.Field("isDigged", isDigged);
}

}  // namespace sw
