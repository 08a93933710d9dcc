#pragma once
// The consent screen: passes on to the next scene of the build order at once when consent is
// stored, otherwise after the continue button.

#include "host/Script.h"

#include <string>

namespace sw {

class PrivacyPolicyController : public Script {
 public:
  std::string PrivacyPolicyLink;

  // Moves on, stores the consent (saved at once) and hides the screen.
  void OnClickContinueButton();
  void OnClickQuitButton();
  void OnClickPrivayButton();

  void Reflect(Reflector& r) override;
  void OnStart() override;
};

}  // namespace sw
