/*
 * Picks one camera, draws the active renderers and particle effects in immediate mode, then blends
 * black over the result. Each shape is built in a unit box around the origin and placed by the
 * matrix loaded just before it. The fade replaces both matrices, so it has to come last; it runs
 * even without a camera, over the bare clear colour.
 */
#include "app/window/SceneRenderer.h"

#include "host/Rendering.h"
#include "host/Services.h"

#include <GL/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>

namespace sw {
namespace {

// A camera tagged MainCamera beats an untagged one whatever their depths: depth 0 with the tag
// wins over depth 5 without it. Between two of the same tag state the greater depth wins, and on a
// tie the first one visited stays. Null when no camera is active and enabled.
Camera* MainCamera(Engine& engine) {
  Camera* best = nullptr;
  engine.ForEachComponent(ComponentKind::Camera, [&](Component& c) {
    if (!c.ActiveAndEnabled()) return;
    auto& camera = static_cast<Camera&>(c);
    if (!best || (camera.Owner().CompareTag("MainCamera") && !best->Owner().CompareTag("MainCamera")) ||
        (camera.depth > best->depth &&
         camera.Owner().CompareTag("MainCamera") == best->Owner().CompareTag("MainCamera")))
      best = &camera;
  });
  return best;
}

// Unit cube faces with the normal's shade, drawn centred on the origin.
void DrawCube(Vec3 color) {
  static const float faces[6][4][3] = {
      {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},      // +z
      {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}},  // -z
      {{1, -1, 1}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}},      // +x
      {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}},  // -x
      {{-1, 1, 1}, {1, 1, 1}, {1, 1, -1}, {-1, 1, -1}},      // +y
      {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}},  // -y
  };
  static const float shade[6] = {0.85f, 0.7f, 0.8f, 0.65f, 1.0f, 0.5f};
  glBegin(GL_QUADS);
  for (int f = 0; f < 6; ++f) {
    glColor3f(color.r * shade[f], color.g * shade[f], color.b * shade[f]);
    for (int v = 0; v < 4; ++v)
      glVertex3f(faces[f][v][0] * 0.5f, faces[f][v][1] * 0.5f, faces[f][v][2] * 0.5f);
  }
  glEnd();
}

void DrawSphere(Vec3 color) {
  const int rings = 8, segments = 12;
  for (int r = 0; r < rings; ++r) {
    const float a0 = static_cast<float>(M_PI) * (static_cast<float>(r) / rings - 0.5f);
    const float a1 = static_cast<float>(M_PI) * (static_cast<float>(r + 1) / rings - 0.5f);
    glBegin(GL_QUAD_STRIP);
    // The last step comes back to the angle of the first, which closes the strip.
    for (int s = 0; s <= segments; ++s) {
      const float b = 2.0f * static_cast<float>(M_PI) * static_cast<float>(s) / segments;
      // One shade for the whole ring, taken from its upper edge: 0.8 + 0.2 * sin(a1), from about
      // 0.62 in the lowest ring to 1.0 in the top one.
      const float shade = 0.6f + 0.4f * std::sin(a1) * 0.5f + 0.2f;
      glColor3f(color.r * shade, color.g * shade, color.b * shade);
      glVertex3f(0.5f * std::cos(a0) * std::cos(b), 0.5f * std::sin(a0), 0.5f * std::cos(a0) * std::sin(b));
      glVertex3f(0.5f * std::cos(a1) * std::cos(b), 0.5f * std::sin(a1), 0.5f * std::cos(a1) * std::sin(b));
    }
    glEnd();
  }
}

// A point is scaled first, then rotated, then moved, so the size applies along the object's own
// axes. The two scales multiply: a lossy scale of 2 and a size of 3 make a shape 6 units across.
glm::mat4 WorldMatrix(const SceneObject& o, Vec3 size) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), o.Position()) * glm::mat4_cast(o.Rotation());
  return glm::scale(m, o.LossyScale() * size);
}

}  // namespace

void SceneRenderer::Draw(Engine& engine, int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(0.55f, 0.72f, 0.9f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Camera* camera = MainCamera(engine);
  if (camera) {
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    // The scene is left-handed (+z forward); OpenGL looks down -z, so the view flips z.
    const glm::mat4 projection =
        glm::perspective(glm::radians(camera->fieldOfView), aspect, camera->nearClip, camera->farClip);
    const SceneObject& eye = camera->Owner();
    const glm::mat4 cameraWorld =
        glm::translate(glm::mat4(1.0f), eye.Position()) * glm::mat4_cast(eye.Rotation());
    const glm::mat4 view = glm::scale(glm::mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(cameraWorld);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(glm::value_ptr(projection));
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_DEPTH_TEST);
    // The view's z flip mirrors the picture and so reverses the winding of the cube's faces;
    // back-face culling would drop the wrong ones.
    glDisable(GL_CULL_FACE);
    engine.ForEachComponent(ComponentKind::Renderer, [&](Component& c) {
      if (!c.ActiveAndEnabled()) return;
      auto& r = static_cast<Renderer&>(c);
      const glm::mat4 mv = view * WorldMatrix(r.Owner(), r.size);
      glLoadMatrixf(glm::value_ptr(mv));
      if (r.shape == "sphere" || r.shape == "capsule")
        DrawSphere(r.color);
      else
        DrawCube(r.color);
    });
    glPointSize(4);
    engine.ForEachComponent(ComponentKind::Particle, [&](Component& c) {
      if (!c.ActiveAndEnabled()) return;
      auto& p = static_cast<ParticleEffect&>(c);
      const SceneObject& o = p.Owner();
      // The points below are computed in world space, so the view is loaded without an object
      // matrix.
      glLoadMatrixf(glm::value_ptr(view));
      glBegin(GL_POINTS);
      glColor3f(p.color.r, p.color.g, p.color.b);
      const Vec3 dir = o.Rotation() * p.direction;
      for (int i = 0; i < 24; ++i) {
        const float t = static_cast<float>(i) / 24.0f;
        // The frame count moves the points and i * 1.7 puts each out of step with its neighbours,
        // by at most 0.15 units on x and z.
        const float wobble = std::sin(static_cast<float>(engine.FrameCount()) * 0.3f + i * 1.7f) * 0.15f;
        const Vec3 q = o.Position() + dir * (t * p.range) + Vec3(wobble, 0, -wobble);
        glVertex3f(q.x, q.y, q.z);
      }
      glEnd();
    });
    glDisable(GL_DEPTH_TEST);
  }
  // The screen fade over everything.
  const float alpha = engine.Fade().Alpha();
  if (alpha > 0) {
    // With both matrices at identity, corners at -1 and 1 cover the viewport exactly.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0, 0, 0, alpha);
    glBegin(GL_QUADS);
    glVertex2f(-1, -1);
    glVertex2f(1, -1);
    glVertex2f(1, 1);
    glVertex2f(-1, 1);
    glEnd();
    glDisable(GL_BLEND);
  }
}

}  // namespace sw
