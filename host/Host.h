#pragma once
// The host as the game logic sees it: log, time, scenes, objects and the services. One host runs
// at a time; `host()` returns it.

#include "host/Component.h"
#include "host/Math.h"

#include <string>
#include <string_view>
#include <typeinfo>

namespace sw {

class SceneObject;
class SettingsStore;
class ScreenFade;
class InputAxes;
class Tweens;
class PhysicsQueries;
class AdsSdk;
class WebClient;

enum class Platform { Android, IPhone, Other };

class Host {
 public:
  virtual ~Host() = default;

  // One plain log line.
  virtual void Log(std::string_view line) = 0;

  // Time. Frame time is scaled by the time scale; the smoothed frame time is its moving average.
  virtual float TimeScale() const = 0;
  virtual void SetTimeScale(float scale) = 0;
  virtual float DeltaTime() const = 0;
  virtual float SmoothDeltaTime() const = 0;
  virtual float UnscaledDeltaTime() const = 0;
  virtual float FixedDeltaTime() const = 0;
  // Scaled seconds since the program started.
  virtual double Time() const = 0;

  // Scene loads happen after the current callback, at the end of the frame.
  virtual void LoadScene(std::string_view name) = 0;
  virtual void LoadScene(int buildIndex) = 0;
  virtual int ActiveSceneBuildIndex() const = 0;
  virtual std::string ActiveSceneName() const = 0;

  // Objects.
  virtual SceneObject& CreateObject(std::string name) = 0;
  // Removed at the end of the frame.
  virtual void Destroy(SceneObject& object) = 0;
  virtual void Destroy(Component& component) = 0;
  // The object survives later scene loads (a root object is moved to the kept scene).
  virtual void KeepAcrossScenes(SceneObject& object) = 0;
  // First live component, in the loaded scenes, whose type matches.
  virtual Component* FindFirst(bool (*matches)(const Component&)) = 0;
  template <class T>
  T* FindFirst() {
    return static_cast<T*>(
        FindFirst([](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }));
  }

  // Audio: the global pause holds every audio source.
  virtual void SetAudioPaused(bool paused) = 0;
  virtual bool AudioPaused() const = 0;

  // Platform.
  virtual void OpenUrl(std::string_view url) = 0;
  virtual void Quit() = 0;
  virtual std::string PackageId() const = 0;
  virtual sw::Platform RunningPlatform() const = 0;

  // Services.
  virtual SettingsStore& Settings() = 0;
  virtual ScreenFade& Fade() = 0;
  virtual InputAxes& Input() = 0;
  virtual Tweens& Tween() = 0;
  virtual PhysicsQueries& Physics() = 0;
  virtual AdsSdk& Ads() = 0;
  virtual WebClient& Web() = 0;
};

// The running host.
Host& host();

// Shorthand for host().Log(line).
void Log(std::string_view line);

}  // namespace sw
