/*
 * Shows exactly one of two drill rods at a time, switched by two operations bound by name.
 */
#include "machines/Drilling.h"

namespace sw {

void Drilling::Startdrilling() {
  staticRod->SetActive(false);
  DrilRod->SetActive(true);
}

void Drilling::stopDrilling() {
  staticRod->SetActive(true);
  DrilRod->SetActive(false);
}

void Drilling::Reflect(Reflector& r) {
  r.Field("staticRod", staticRod);
  r.Field("DrilRod", DrilRod);
  r.Op("Startdrilling", [this] { Startdrilling(); });
  r.Op("stopDrilling", [this] { stopDrilling(); });
}

}  // namespace sw
