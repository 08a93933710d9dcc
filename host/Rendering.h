#pragma once
// Visual and audio parts: renderers, cameras, animators, audio sources and effects.

#include <map>
#include <string>
#include <string_view>

#include "host/Component.h"
#include "host/Math.h"
#include "host/Object.h"

namespace sw {

// A visible shape; the enabled flag is its visible flag.
class Renderer : public Component {
 public:
  Renderer() : Component(ComponentKind::Renderer) {}
  std::string shape = "box";  // one of kShapes
  Vec3 size{1.0f};
  Vec3 color{0.7f, 0.7f, 0.7f};
  // How the surface takes light: paint, metal, rubber, glass, wood, concrete, ground (the
  // site's dirt and grass), glow (unlit, for markers).
  std::string material = "paint";  // one of kMaterials
  // When set, the shape spans from this object to that one along its y axis, repeated in
  // pieces of about `size.y` (a lattice jib over a telescopic boom that follows both parts).
  // Only the picture: no collider or rule reads it.
  Ref<SceneObject> stretchTo;
  // When set, drawn only while that object is inactive or gone: a load the rules take out of play
  // at its goal, shown resting there. Only the picture.
  Ref<SceneObject> showWhenGone;
  void Reflect(Reflector& r) override;
  // A shape or material authored under any other name is a load error (a misspelt name would
  // otherwise draw as a grey box).
  void AfterLoad() override;

  static constexpr std::string_view kShapes[] = {
      "box",  "sphere", "capsule", "cylinder", "wedge",  "wheel", "cone", "plane", "block",
      "tube", "torus",  "track",   "lattice",  "bucket", "drum",  "hook", "blade", "hardhat"};
  static constexpr std::string_view kMaterials[] = {"paint", "metal",    "rubber", "glass",
                                                    "wood",  "concrete", "ground", "glow"};
};

class MeshRenderer : public Renderer {};
class SkinnedMeshRenderer : public Renderer {};

// A half-line in world space; `direction` is a unit vector.
struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};
};

// A camera. The main camera is the active one tagged "MainCamera" (the highest depth among
// several), else the first active one.
class Camera : public Component {
 public:
  Camera() : Component(ComponentKind::Camera) {}
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  int depth = 0;  // the highest depth among active cameras is drawn last
  void Reflect(Reflector& r) override;

  // Size of the reference screen that pointer positions are given in, pixels.
  static constexpr float kScreenWidth = 1280.0f;
  static constexpr float kScreenHeight = 720.0f;

  // The main camera of the loaded scenes, or null when no camera is active. Taps go through it.
  static Camera* Main();
  // The ray from the near plane through a pixel of the reference screen (origin top left).
  Ray ScreenPointToRay(Vec2 pixel) const;
  // The pixel of the reference screen that a world point projects to (it may lie off screen).
  Vec2 WorldToScreenPoint(Vec3 world) const;
};

// Animation state machine reduced to named boolean parameters; the enabled flag runs it.
class Animator : public Component {
 public:
  Animator() : Component(ComponentKind::Animator) {}
  std::map<std::string, bool> parameters;
  // The walk cycle, shown while "isWalk" is true: each limb swings about its local x axis by
  // its amplitude (degrees; the sign sets the phase) at `walkRate` steps per second. It
  // changes only what is drawn, never the limbs' transforms.
  Array<Ref<SceneObject>> walkLimbs;
  Array<float> walkSwing;
  float walkRate = 1.6f;
  void SetBool(const std::string& name, bool value) { parameters[name] = value; }
  bool GetBool(const std::string& name) const {
    auto it = parameters.find(name);
    return it != parameters.end() && it->second;
  }
  void Reflect(Reflector& r) override;
};

// A sound player. It is silent while the host's global audio pause is on.
class AudioSource : public Component {
 public:
  AudioSource() : Component(ComponentKind::Audio) {}
  std::string clip;
  bool loop = false;
  bool playOnAwake = false;
  // How it sounds: loudness (0..1) and playback rate.
  float volume = 1.0f;
  float pitch = 1.0f;
  // Sounds through the host's global audio pause (a cue of the game's own moments).
  bool ignoreListenerPause = false;
  // Falls quiet while the time scale is 0 (a machine while the game is paused).
  bool silentWhenTimeStops = false;
  // A loop with conditions sounds only while one of them holds: the VehicleController on its
  // object takes the player's input; one of these axes is at full deflection; the Slider on its
  // object is off its centre.
  bool whileDriven = false;
  Array<std::string> whileAxes;
  bool whileSliderOffCentre = false;
  // An axis whose deflection (with the vehicle's pedal) raises the loop's rate and loudness.
  std::string pitchAxis;
  // Starts the clip (again, from its start, when it is already playing).
  void Play() {
    mPlaying = true;
    ++mPlays;
  }
  void Stop() { mPlaying = false; }
  // Playing and not held by the global audio pause.
  bool IsPlaying() const;
  // Started and not stopped, whatever the global pause says.
  bool Started() const { return mPlaying; }
  // How many times Play() was called (the mixer restarts a clip when this grows).
  unsigned PlayCount() const { return mPlays; }
  void Reflect(Reflector& r) override;
  // A source authored to play on awake starts with its scene.
  void AfterLoad() override {
    if (playOnAwake) Play();
  }

 private:
  bool mPlaying = false;
  unsigned mPlays = 0;
};

// A particle effect (dust, sparks, a concrete stream). With `collides` set it reports the
// objects its particles hit along `direction` within `range` to the scripts of its object.
class ParticleEffect : public Component {
 public:
  ParticleEffect() : Component(ComponentKind::Particle) {}
  bool collides = false;
  Vec3 direction{0.0f, -1.0f, 0.0f};  // local space
  float range = 3.0f;
  float rate = 20.0f;  // particles per second, for the picture only
  Vec3 color{0.8f, 0.8f, 0.8f};
  // The rest changes only the picture. How the particles move and look: "dust" (a cloud that
  // billows where it lands), "pour" (a dense falling column, the default of an effect that
  // collides), "exhaust" (puffs that rise, spread and drift), "chips" (small flakes thrown out
  // that fall and lie where they land), or empty for the default.
  std::string look;
  // Drawn only while the VehicleController on its object or the nearest ancestor with one
  // takes the player's input (a machine whose engine runs).
  bool whileDriven = false;
  // Axes whose deflection (with that vehicle's pedal) makes the effect thicker and faster.
  Array<std::string> thickenAxes;
  void Reflect(Reflector& r) override;
  // A look authored under any other name is a load error.
  void AfterLoad() override;

  static constexpr std::string_view kLooks[] = {"", "dust", "pour", "exhaust", "chips"};
};

// The light and air of a place: where the sun stands and how bright it is, the sky's colours,
// the ambient light from above and below, haze and cloud. The renderer takes the first one
// enabled on an active object (a level's own), else a clear late morning. Drawing only: no
// rule reads it.
class Environment : public Component {
 public:
  Environment() : Component(ComponentKind::Environment) {}
  float sunElevation = 50.0f;  // degrees above the horizon
  float sunAzimuth = 228.0f;   // degrees clockwise from +z (north) seen from above
  Vec3 sunColor{1.0f, 0.93f, 0.8f};
  float sunIntensity = 1.4f;
  Vec3 skyLight{0.26f, 0.31f, 0.4f};     // ambient from above
  Vec3 groundLight{0.15f, 0.13f, 0.1f};  // ambient bounced from the ground
  Vec3 horizon{0.78f, 0.85f, 0.93f};
  Vec3 zenith{0.25f, 0.47f, 0.82f};
  float fogStart = 60.0f;  // distances from the eye where haze begins and where it is full
  float fogEnd = 320.0f;
  float clouds = 0.45f;  // cover of the sky, 0 clear to 1 overcast
  float exposure = 1.0f;
  void Reflect(Reflector& r) override;
};

}  // namespace sw
