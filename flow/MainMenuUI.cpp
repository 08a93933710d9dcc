/*
 * Prepares the menu at start, undoing any sound or time pause left by the gameplay scene, and then
 * serves the buttons. The play, more games and rate buttons click through the audio source made in
 * OnStart, so they depend on it having run. The advertising object is looked up at each use and
 * skipped when null.
 */
#include "flow/MainMenuUI.h"

#include "flow/FlowRunState.h"
#include "flow/Preferences.h"
#include "host/Host.h"
#include "monetization/AdmobMediation.h"

#include <string>

namespace sw {

bool& MainMenuUI::firstLoad = RunState<FlowRunState>::Get().firstLoad;

void MainMenuUI::Reflect(Reflector& r) {
  r.Field("BtnClickClip", BtnClickClip);
  r.Field("srcBtnClick", srcBtnClick);
  r.Field("TemporaryLoading", TemporaryLoading);
  r.Field("promoIcon", promoIcon);
  r.Op("btn_Play", [this] { btn_Play(); });
  r.Op("btn_More_Fun", [this] { btn_More_Fun(); });
  r.Op("btn_rate_Now", [this] { btn_rate_Now(); });
  r.Op("PlaySound", [this] { PlaySound(); });
  r.OpText("AdsFunction", [this](const std::string& link) { AdsFunction(link); });
}

void MainMenuUI::OnStart() {
  srcBtnClick = Owner().Add<AudioSource>();
  TemporaryLoading->SetActive(false);
  host().SetAudioPaused(false);
  host().SetTimeScale(1);

  Preferences& prefs = Preferences::Instance();
  // The setter saves at once, so the count carries over between launches. From the default of 1,
  // the first opening stores 2 and the seventh stores 8.
  prefs.RateUs(prefs.RateUs() + 1);
  Log(std::to_string(prefs.RateUs()));
  if (prefs.RateUs() % 8 == 0) Log("in rateus");

  if (AdmobMediation* ads = AdmobMediation::Instance()) ads->ShowBanner();
}

void MainMenuUI::PlaySound() {
  srcBtnClick->clip = BtnClickClip;
  srcBtnClick->Play();
}

void MainMenuUI::btn_Play() {
  PlaySound();
  host().LoadScene("LevelSelection");
}

void MainMenuUI::btn_More_Fun() {
  PlaySound();
  if (AdmobMediation* ads = AdmobMediation::Instance()) ads->MoreFun();
}

void MainMenuUI::btn_rate_Now() {
  PlaySound();
  if (AdmobMediation* ads = AdmobMediation::Instance()) ads->RateUs();
}

void MainMenuUI::AdsFunction(const std::string& Link) { host().OpenUrl(Link); }

}  // namespace sw
