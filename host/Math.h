#pragma once
// Vector, quaternion and angle helpers shared by the game and the engine.
// Axes are left-handed: +x right, +y up, +z forward; angles are in degrees.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>
#include <string>

namespace sw {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Rotation from Euler angles in degrees, composed as Ry(y) * Rx(x) * Rz(z).
Quat QuatFromEuler(Vec3 degrees);

// Euler angles in degrees, each in [0, 360), read back from a rotation.
Vec3 EulerFromQuat(Quat rotation);

// Normalised linear interpolation along the shorter arc; t is clamped to [0, 1].
Quat Nlerp(Quat from, Quat to, float t);

// Signed difference from `current` to `target` in (-180, 180].
float DeltaAngle(float current, float target);

// An angle from [0, 360) mapped to (-180, 180] by subtracting 360 from values above 180.
float WrapAngle(float degrees);

// Critically damped spring toward `target`, used for scalar values.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);

// SmoothDamp toward the shortest-arc goal of an angle; a step that would pass the goal lands on
// it with velocity 0.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed = kInfinity);

// Rotation whose forward (+z) axis points along `forward`, with `up` as the up reference.
Quat LookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));

// Unsigned angle between two vectors, in degrees (0 to 180).
float AngleBetween(Vec3 a, Vec3 b);

// Moves `current` toward `target` by at most `maxDistance`.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);

// Position equality: the distance is below 0.00001.
bool SamePosition(Vec3 a, Vec3 b);

float Clamp01(float v);

// A number in the host's default format: the shortest text that reads back as the same float.
std::string FormatNumber(float value);

}  // namespace sw
