/*
 * Copies the store into plain fields, answers reads from them and sends each setter through a full
 * save. Callers share one object held in the run state. Load and Save must use the same key names,
 * or a value would fall back to its default on the next load.
 */
#include "flow/Preferences.h"

#include "flow/FlowRunState.h"
#include "host/Host.h"
#include "host/Services.h"

#include <algorithm>

namespace sw {

std::unique_ptr<Preferences>& Preferences::_instance = RunState<FlowRunState>::Get().preferences;

Preferences::Preferences() { Load(); }

Preferences& Preferences::Instance() {
  // Construction runs Load(), so the host's settings store must be available by the first call.
  if (!_instance) _instance = std::make_unique<Preferences>();
  return *_instance;
}

void Preferences::Load() {
  SettingsStore& store = host().Settings();
  _level = store.GetInt("level", 1);
  _levelUnlock = store.GetInt("levelUnlock", 1);
  _score = store.GetInt("score", 0);
  _rateUs = store.GetInt("rateUs", 1);
  _control = store.GetInt("control", 1);
  _SwordSelected = store.GetInt("swordSelected", 1);
  _Sword1Unlock = store.GetInt("sword1Unlock", 0);
  _Sword2Unlock = store.GetInt("sword2Unlock", 0);
}

void Preferences::Save() {
  SettingsStore& store = host().Settings();
  store.SetInt("level", _level);
  store.SetInt("levelUnlock", _levelUnlock);
  store.SetInt("score", _score);
  store.SetInt("rateUs", _rateUs);
  store.SetInt("control", _control);
  store.SetInt("swordSelected", _SwordSelected);
  store.SetInt("sword1Unlock", _Sword1Unlock);
  store.SetInt("sword2Unlock", _Sword2Unlock);
  store.Save();
}

void Preferences::Reset() {
  SettingsStore& store = host().Settings();
  store.DeleteAll();
  store.Save();
  // Without this reload the fields would keep the old progress, and the next setter would write it
  // all back.
  Load();
}

void Preferences::Level(int value) {
  _level = value;
  Save();
}
void Preferences::LevelUnlock(int value) {
  _levelUnlock = value;
  Save();
}
void Preferences::Score(int value) {
  _score = value;
  Save();
}
void Preferences::RateUs(int value) {
  _rateUs = value;
  Save();
}
void Preferences::Control(int value) {
  _control = value;
  Save();
}
void Preferences::SwordSelected(int value) {
  _SwordSelected = value;
  Save();
}
void Preferences::Sword1Unlock(int value) {
  _Sword1Unlock = value;
  Save();
}
void Preferences::Sword2Unlock(int value) {
  _Sword2Unlock = value;
  Save();
}

int ClampToLevels(int value, int levelCount) {
  // The inner max keeps the upper bound from dropping below 1, which std::clamp requires. With 10
  // levels, 0 gives 1 and 14 gives 10; with no levels the result is 1.
  return std::clamp(value, 1, std::max(levelCount, 1));
}

}  // namespace sw
