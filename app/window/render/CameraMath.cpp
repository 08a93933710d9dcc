/*
 * Turns poses and lens values into the renderer's matrices with functions that keep no state.
 * ViewMatrix is the shared base: SunMatrix and MapMatrix multiply an orthographic box onto it and
 * return a combined view-projection, while PerspectiveMatrix gives a projection alone.
 * ViewFieldOfView and GroundFocus return plain values, an angle and a point.
 */
#include "app/window/render/CameraMath.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "host/Rendering.h"

namespace sw::render {

glm::mat4 ViewMatrix(Vec3 position, Quat rotation) {
  const glm::mat4 eye = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
  // The flip comes after the inverse, so a point 5 units ahead of the eye ends at z = -5.
  return glm::scale(glm::mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(eye);
}

glm::mat4 PerspectiveMatrix(float fieldOfViewDegrees, float aspect, float nearClip, float farClip) {
  return glm::perspective(glm::radians(fieldOfViewDegrees), aspect, nearClip, farClip);
}

float ViewFieldOfView(float fieldOfViewDegrees, float aspect) {
  const float reference = Camera::kScreenWidth / Camera::kScreenHeight;
  if (!(aspect > 0.0f) || aspect >= reference) return fieldOfViewDegrees;
  // 60 degrees at 4:3 gives 0.577 * 1.333 = 0.770, which is about 75 degrees.
  const float halfTan = std::tan(0.5f * glm::radians(fieldOfViewDegrees)) * (reference / aspect);
  return std::min(glm::degrees(2.0f * std::atan(halfTan)), 170.0f);
}

glm::mat4 ModelMatrix(Vec3 position, Quat rotation, Vec3 scale) {
  return glm::scale(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation), scale);
}

glm::mat4 SunMatrix(Vec3 focus, float radius, Vec3 sunDirection) {
  const Vec3 dir = glm::normalize(sunDirection);
  // With a nearly vertical sun the y axis would be almost parallel to dir and could not fix the
  // roll.
  const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  const Vec3 eye = focus - dir * (radius * 2.0f);
  const glm::mat4 view = ViewMatrix(eye, LookRotation(dir, up));
  return glm::ortho(-radius, radius, -radius, radius, 0.0f, radius * 4.0f) * view;
}

glm::mat4 MapMatrix(Vec3 position, Quat rotation, float halfExtent, float depth) {
  return glm::ortho(-halfExtent, halfExtent, -halfExtent, halfExtent, 0.0f, depth) *
         ViewMatrix(position, rotation);
}

Vec3 GroundFocus(Vec3 position, Quat rotation, float fallback) {
  const Vec3 forward = rotation * Vec3(0, 0, 1);
  if (forward.y < -0.05f) {
    // From y = 10 with forward.y = -0.5, t is 20; an eye below the ground gets a negative t and
    // takes the fallback.
    const float t = position.y / -forward.y;
    if (t > 0 && t < fallback * 4.0f) return position + forward * t;
  }
  return position + forward * fallback;
}

}  // namespace sw::render
