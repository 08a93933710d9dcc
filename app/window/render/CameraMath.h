#pragma once
// The matrices the renderer draws with. The scene is left-handed (+z forward) and GL looks
// down -z, so every view flips z; projections are GL's (clip z in -1..1).

#include <glm/mat4x4.hpp>

#include "host/Math.h"

namespace sw::render {

// World to eye space for an eye at `position` turned by `rotation`.
glm::mat4 ViewMatrix(Vec3 position, Quat rotation);

// Perspective with a vertical field of view in degrees.
glm::mat4 PerspectiveMatrix(float fieldOfViewDegrees, float aspect, float nearClip, float farClip);

// The vertical field of view the window draws a camera with at `aspect`: the camera's own down
// to the reference screen's 16:9, where the view is as wide as the engine's; a narrower window
// widens it so that it still shows the reference screen's whole width (a 4:3 tablet sees the
// site a phone sees, with more ground above and below, instead of losing the sides under the
// controls).
float ViewFieldOfView(float fieldOfViewDegrees, float aspect);

// Position, rotation and non-uniform scale of one drawn shape.
glm::mat4 ModelMatrix(Vec3 position, Quat rotation, Vec3 scale);

// The sun's view-projection: an orthographic box of half-size `radius` around `focus`, looking
// along `sunDirection` (from the sun toward the ground).
glm::mat4 SunMatrix(Vec3 focus, float radius, Vec3 sunDirection);

// Top-down orthographic view-projection for an eye at `position` turned by `rotation`,
// showing `halfExtent` world units either side of the centre and `depth` units ahead.
glm::mat4 MapMatrix(Vec3 position, Quat rotation, float halfExtent, float depth);

// Where the eye's central ray meets the ground plane y = 0, or the point `fallback` units
// ahead when it looks up or along the horizon.
Vec3 GroundFocus(Vec3 position, Quat rotation, float fallback);

}  // namespace sw::render
