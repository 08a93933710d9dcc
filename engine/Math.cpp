/*
 * Converts between Euler angles and quaternions and supplies the smoothing, stepping and
 * comparison helpers around them, with angles in degrees at the interface and radians only inside.
 * QuatFromEuler composes yaw, pitch and roll in one fixed order and EulerFromQuat takes the matrix
 * apart on that same order, so the two have to change together. Differences between angles go
 * through Wrap360 and DeltaAngle, which SmoothDampAngle uses before handing over to SmoothDamp.
 * The damping functions keep no state of their own: the caller holds the velocity and passes it
 * back each step.
 */
#include "host/Math.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sw {
namespace {

// Result is in [0, 360). fmod keeps the sign of its input, so -30 stays -30 and becomes 330. A
// tiny negative such as -1e-9 rounds to exactly 360 when 360 is added, which the second test turns
// into 0.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d + 0.0f;  // no negative zero in printed angles
}

}  // namespace

Quat QuatFromEuler(Vec3 degrees) {
  const Quat qy = glm::angleAxis(glm::radians(degrees.y), Vec3(0, 1, 0));
  const Quat qx = glm::angleAxis(glm::radians(degrees.x), Vec3(1, 0, 0));
  const Quat qz = glm::angleAxis(glm::radians(degrees.z), Vec3(0, 0, 1));
  // Read from right to left: roll about Z is applied first, then pitch about X, then yaw about Y.
  return glm::normalize(qy * qx * qz);
}

Vec3 EulerFromQuat(Quat rotation) {
  // glm matrices are column-major: m[column][row]; R[r][c] below is m[c][r].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // In the yaw-pitch-roll product this element equals minus the sine of the pitch.
  const float r12 = m[2][1];
  // Rounding can push the value just past 1, where asin would return NaN.
  const float sinX = std::clamp(-r12, -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y;
  float z;
  if (std::abs(sinX) < 0.999999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
    z = 0.0f;
    // With pitch 90, yaw 30 and roll 10 only the difference can be recovered, so the result is yaw
    // 20 and roll 0.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return Vec3(Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z)));
}

Quat Nlerp(Quat from, Quat to, float t) {
  t = Clamp01(t);
  // q and -q are the same rotation; flipping one when the dot product is negative makes the blend
  // take the shorter way round.
  if (glm::dot(from, to) < 0.0f) to = -to;
  Quat q(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
         from.z + (to.z - from.z) * t);
  return glm::normalize(q);
}

// Signed shortest turn in (-180, 180]: from 350 to 10 gives 20, from 10 to 350 gives 340 and then
// -20.
float DeltaAngle(float current, float target) {
  float d = Wrap360(target - current);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

// Subtracts one turn at most, so it expects an angle already in 0 to 360: 270 becomes -90.
float WrapAngle(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  if (deltaTime <= 0.0f) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float goal = target;
  // Limits speed by limiting the distance the spring sees: from 0 to 100 with maxSpeed 10 and
  // smoothTime 0.5, the working target is 5. The real one stays in goal for the overshoot test.
  const float maxChange = maxSpeed * smoothTime;
  const float change = std::clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // A step that would pass the goal lands on it and stops.
  if ((goal - current > 0.0f) == (output > goal)) {
    output = goal;
    velocity = 0.0f;
  }
  return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed) {
  // Moves the target to within half a turn of current, so 350 to 10 aims at 370. The result is not
  // wrapped back and can pass 360.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  if (glm::length(forward) < 1e-6f) return Quat(1, 0, 0, 0);
  const Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  // When up is parallel to forward their cross product vanishes, so a Z axis stands in for up; if
  // forward lies along Z as well, the next line settles on X.
  if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, std::abs(f.y) > 0.5f ? -1.0f : 1.0f), f);
  if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
  r = glm::normalize(r);
  // Recomputed from the other two axes, so up is only a hint and need not be perpendicular to
  // forward.
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m;
  m[0] = r;
  m[1] = u;
  m[2] = f;
  return glm::normalize(glm::quat_cast(m));
}

float AngleBetween(Vec3 a, Vec3 b) {
  const float la = glm::length(a);
  const float lb = glm::length(b);
  if (la < 1e-12f || lb < 1e-12f) return 0.0f;
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
  const Vec3 d = target - current;
  const float dist = glm::length(d);
  // Returning target itself avoids overshoot and rounding drift. The zero test matters for a
  // negative maxDistance, where the division below would otherwise be by zero.
  if (dist <= maxDistance || dist == 0.0f) return target;
  return current + d / dist * maxDistance;
}

bool SamePosition(Vec3 a, Vec3 b) { return glm::length(a - b) < 0.00001f; }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

std::string FormatNumber(float value) {
  char buf[64];
  // Without a precision, to_chars writes the shortest text that reads back as the same float,
  // whatever the locale: 0.1f gives "0.1".
  auto result = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, result.ptr);
}

}  // namespace sw
