#include "flow/PrivacyPolicyController.h"

#include "host/Host.h"
#include "host/SceneObject.h"
#include "host/Services.h"

namespace sw {

void PrivacyPolicyController::Reflect(Reflector& r) {
  r.Field("PrivacyPolicyLink", PrivacyPolicyLink);
  r.Op("OnClickContinueButton", [this] { OnClickContinueButton(); });
  r.Op("OnClickQuitButton", [this] { OnClickQuitButton(); });
  r.Op("OnClickPrivayButton", [this] { OnClickPrivayButton(); });
}

void PrivacyPolicyController::OnStart() {
  if (host().Settings().GetInt("PolicyAgreed", 0) == 1) {
    Owner().SetActive(false);
    host().LoadScene(host().ActiveSceneBuildIndex() + 1);
  }
}

void PrivacyPolicyController::OnClickContinueButton() {
  host().LoadScene(host().ActiveSceneBuildIndex() + 1);
  host().Settings().SetInt("PolicyAgreed", 1);
  // Saved at once: the store is otherwise written only when progress changes (the main menu's
  // counter, 6 s later), and a crash before that would forget the consent.
  host().Settings().Save();
  Owner().SetActive(false);
}

void PrivacyPolicyController::OnClickQuitButton() { host().Quit(); }

void PrivacyPolicyController::OnClickPrivayButton() { host().OpenUrl(PrivacyPolicyLink); }

}  // namespace sw
