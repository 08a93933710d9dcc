#pragma once
// The typed view of the player's stored progress over the host's settings store. One object for
// the whole process, created on the first access of Instance().
//
// Every property write rewrites all eight progress keys and saves the store at once, so the
// object and the store never disagree. Each new run starts without it (run-wide state); the
// next access loads again.

#include "host/Script.h"

#include <memory>

namespace sw {

class Preferences : public Script {
 public:
  // The shared object; null until the first access of Instance(). Owned here, never attached.
  static std::unique_ptr<Preferences>& _instance;

 private:
  int _level = 1;
  int _levelUnlock = 1;
  int _score = 0;
  int _rateUs = 1;
  int _SwordSelected = 1;
  int _Sword1Unlock = 0;
  int _Sword2Unlock = 0;
  int _control = 1;

 public:
  // Sets the defaults, then loads the stored values.
  Preferences();

  // The shared object, created and loaded on first access.
  static Preferences& Instance();

  // Reads the eight keys, each with its default.
  void Load();
  // Writes the eight keys, then makes the store durable.
  void Save();
  // Empties the whole store (consent flag included), saves it and reloads the defaults.
  void Reset();

  // Properties: the getter returns the field, the setter assigns it and saves at once.
  int Level() const { return _level; }
  void Level(int value);
  int LevelUnlock() const { return _levelUnlock; }
  void LevelUnlock(int value);
  int Score() const { return _score; }
  void Score(int value);
  int RateUs() const { return _rateUs; }
  void RateUs(int value);
  int Control() const { return _control; }
  void Control(int value);
  int SwordSelected() const { return _SwordSelected; }
  void SwordSelected(int value);
  int Sword1Unlock() const { return _Sword1Unlock; }
  void Sword1Unlock(int value);
  int Sword2Unlock() const { return _Sword2Unlock; }
  void Sword2Unlock(int value);
};

// A stored level number or unlock count kept within 1..levelCount. Only a damaged store holds a
// value outside; the readers that index per-level lists pass what they read through this.
int ClampToLevels(int value, int levelCount);

}  // namespace sw
