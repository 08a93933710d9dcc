#include "app/window/render/WorldRenderer.h"

#include <algorithm>
#include <array>
#include <glm/gtc/type_ptr.hpp>

#include "app/window/render/CameraMath.h"
#include "app/window/render/DrawList.h"
#include "app/window/render/GlProgram.h"
#include "app/window/render/GpuMesh.h"
#include "app/window/render/GroundTexture.h"
#include "app/window/render/MinimapView.h"
#include "app/window/render/Particles.h"
#include "app/window/render/ScaledView.h"
#include "app/window/render/Shaders.h"
#include "app/window/render/ShadowMap.h"
#include "host/Rendering.h"

namespace sw::render {
namespace {

// The site's light: a late-morning sun over the left shoulder of a camera looking north.
const Vec3 kToSun = glm::normalize(Vec3(-0.45f, 0.8f, -0.4f));
const Vec3 kSunColor(1.0f, 0.94f, 0.82f);
const Vec3 kSkyLight(0.42f, 0.5f, 0.62f);
const Vec3 kGroundLight(0.3f, 0.27f, 0.22f);
const Vec3 kHorizon(0.8f, 0.86f, 0.92f);
const Vec3 kZenith(0.33f, 0.53f, 0.84f);
constexpr float kShadowRadius = 36.0f;  // world units around the point the camera looks at
constexpr int kGroundTextureSize = 256;

struct WorldUniforms {
  GLint viewProj, sunViewProj, eye, toSun, sunColor, skyLight, groundLight, fog, horizon, zenith,
      roughness, textured, unlit, shadows, groundTexture, shadowMap, specular;
};

// Uploads data into a stream buffer, growing it as needed.
template <class T>
void Stream(GLuint buffer, const std::vector<T>& data) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(std::max<size_t>(data.size(), 1) * sizeof(T)),
               data.empty() ? nullptr : data.data(), GL_STREAM_DRAW);
}

}  // namespace

struct WorldRenderer::Gpu {
  GlProgram world, shadow, sky, sprite, mark;
  WorldUniforms u{};
  std::array<GpuMesh, static_cast<size_t>(Shape::Count)> meshes;
  GLuint instanceBuffer = 0, spriteBuffer = 0, markBuffer = 0;
  GLuint emptyArray = 0, spriteArray = 0, markArray = 0;
  GLuint groundTexture = 0;
  ShadowMap shadowMap;
  DrawList drawList;
  std::vector<Instance> packed;
  std::vector<size_t> offsets;  // byte offset of each batch in the instance buffer
  std::vector<Sprite> sprites;
  MinimapFrame minimap;
  ScaledView scaled;

  ~Gpu() {
    const GLuint buffers[] = {instanceBuffer, spriteBuffer, markBuffer};
    glDeleteBuffers(3, buffers);
    const GLuint arrays[] = {emptyArray, spriteArray, markArray};
    glDeleteVertexArrays(3, arrays);
    glDeleteTextures(1, &groundTexture);
  }

  void LookUpUniforms() {
    const GlProgram& p = world;
    u = {p.Uniform("uViewProj"),    p.Uniform("uSunViewProj"), p.Uniform("uEye"),
         p.Uniform("uToSun"),       p.Uniform("uSunColor"),    p.Uniform("uSkyLight"),
         p.Uniform("uGroundLight"), p.Uniform("uFog"),         p.Uniform("uHorizon"),
         p.Uniform("uZenith"),      p.Uniform("uRoughness"),   p.Uniform("uTextured"),
         p.Uniform("uUnlit"),       p.Uniform("uShadows"),     p.Uniform("uGroundTexture"),
         p.Uniform("uShadowMap"),   p.Uniform("uSpecular")};
  }

  // Draws every batch with the bound program; `lit` sets the material uniforms per batch.
  size_t DrawBatches(bool lit) {
    size_t calls = 0;
    const auto& batches = drawList.Batches();
    for (size_t i = 0; i < batches.size(); ++i) {
      const Batch& b = batches[i];
      if (b.instances.empty()) continue;
      if (lit) {
        const MaterialLook& look = LookOf(b.material);
        glUniform1f(u.roughness, look.roughness);
        glUniform1i(u.textured, look.textured ? 1 : 0);
        glUniform1i(u.unlit, look.unlit ? 1 : 0);
      } else if (LookOf(b.material).unlit) {
        continue;  // markers and glows cast no shadow
      }
      meshes[static_cast<size_t>(b.shape)].DrawInstanced(instanceBuffer, offsets[i],
                                                         static_cast<GLsizei>(b.instances.size()));
      ++calls;
    }
    return calls;
  }

  void UploadInstances() {
    packed.clear();
    offsets.clear();
    for (const Batch& b : drawList.Batches()) {
      offsets.push_back(packed.size() * sizeof(Instance));
      packed.insert(packed.end(), b.instances.begin(), b.instances.end());
    }
    Stream(instanceBuffer, packed);
  }

  // `shadows` off also drops highlights: the minimap reads as a flat plan.
  void UseWorld(const glm::mat4& viewProj, const glm::mat4& sunViewProj, Vec3 eye, Vec2 fog,
                bool shadows) {
    glUseProgram(world.Id());
    glUniform1f(u.specular, shadows ? 1.0f : 0.0f);
    GlProgram::Set(u.viewProj, viewProj);
    GlProgram::Set(u.sunViewProj, sunViewProj);
    glUniform3fv(u.eye, 1, glm::value_ptr(eye));
    glUniform3fv(u.toSun, 1, glm::value_ptr(kToSun));
    glUniform3fv(u.sunColor, 1, glm::value_ptr(kSunColor));
    glUniform3fv(u.skyLight, 1, glm::value_ptr(kSkyLight));
    glUniform3fv(u.groundLight, 1, glm::value_ptr(kGroundLight));
    glUniform2fv(u.fog, 1, glm::value_ptr(fog));
    glUniform3fv(u.horizon, 1, glm::value_ptr(kHorizon));
    glUniform3fv(u.zenith, 1, glm::value_ptr(kZenith));
    glUniform1i(u.shadows, shadows ? 1 : 0);
    glUniform1i(u.groundTexture, 0);
    glUniform1i(u.shadowMap, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, groundTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap.Texture());
    glActiveTexture(GL_TEXTURE0);
  }
};

WorldRenderer::WorldRenderer() = default;
WorldRenderer::~WorldRenderer() = default;

bool WorldRenderer::Init(std::string& error, int shadowSize) {
  auto gpu = std::make_unique<Gpu>();
  if (!gpu->world.Build("world", shaders::kWorldVertex, shaders::kWorldFragment, error) ||
      !gpu->shadow.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, error) ||
      !gpu->sky.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error) ||
      !gpu->sprite.Build("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment, error) ||
      !gpu->mark.Build("mark", shaders::kMarkVertex, shaders::kMarkFragment, error))
    return false;
  gpu->LookUpUniforms();
  for (size_t s = 0; s < gpu->meshes.size(); ++s)
    gpu->meshes[s].Upload(BuildMesh(static_cast<Shape>(s)));
  if (!gpu->shadowMap.Create(shadowSize, error)) return false;

  GLuint buffers[3];
  glGenBuffers(3, buffers);
  gpu->instanceBuffer = buffers[0];
  gpu->spriteBuffer = buffers[1];
  gpu->markBuffer = buffers[2];
  GLuint arrays[3];
  glGenVertexArrays(3, arrays);
  gpu->emptyArray = arrays[0];
  gpu->spriteArray = arrays[1];
  gpu->markArray = arrays[2];
  // Sprites: centre and size, colour; marks: centre and half size, colour, kind and angle.
  glBindVertexArray(gpu->spriteArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu->spriteBuffer);
  for (GLuint a = 0; a < 2; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(Sprite),
                          reinterpret_cast<const void*>(a * sizeof(glm::vec4)));
  }
  glBindVertexArray(gpu->markArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu->markBuffer);
  for (GLuint a = 0; a < 3; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
    glVertexAttribPointer(a, a < 2 ? 4 : 2, GL_FLOAT, GL_FALSE, sizeof(Mark),
                          reinterpret_cast<const void*>(a * sizeof(glm::vec4)));
  }
  glBindVertexArray(0);

  const std::vector<uint8_t> ground = BuildGroundTexture(kGroundTextureSize);
  glGenTextures(1, &gpu->groundTexture);
  glBindTexture(GL_TEXTURE_2D, gpu->groundTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kGroundTextureSize, kGroundTextureSize, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, ground.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  const GLenum status = glGetError();
  if (status != GL_NO_ERROR) {
    error = "GL error " + std::to_string(status) + " while setting up the renderer";
    return false;
  }
  mGpu = std::move(gpu);
  return true;
}

void WorldRenderer::Draw(Engine& engine, int widthPx, int heightPx, float scale) {
  int viewW = widthPx, viewH = heightPx;
  if (scale < 1.0f && mGpu->scaled.Begin(widthPx, heightPx, scale, viewW, viewH)) {
    DrawView(engine, viewW, viewH);
    mGpu->scaled.End(widthPx, heightPx);
  } else {
    DrawView(engine, widthPx, heightPx);
  }
}

void WorldRenderer::DrawView(Engine& engine, int widthPx, int heightPx) {
  Gpu& g = *mGpu;
  mStats = {};
  glViewport(0, 0, widthPx, heightPx);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // every view flips z, which turns counter-clockwise faces clockwise
  glClearColor(kHorizon.r, kHorizon.g, kHorizon.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const Camera* camera = Camera::Main();
  if (camera) {
    g.drawList.Collect(engine, engine.Time());
    g.UploadInstances();
    mStats.instances = g.drawList.InstanceCount();
    BuildSprites(engine, engine.Time(), g.sprites);
    mStats.sprites = g.sprites.size();

    const SceneObject& eye = camera->Owner();
    const float aspect =
        heightPx > 0 ? static_cast<float>(widthPx) / static_cast<float>(heightPx) : 1.0f;
    const glm::mat4 view = ViewMatrix(eye.Position(), eye.Rotation());
    const glm::mat4 viewProj =
        PerspectiveMatrix(camera->fieldOfView, aspect, camera->nearClip, camera->farClip) * view;
    const Vec3 focus = GroundFocus(eye.Position(), eye.Rotation(), 15.0f);
    const glm::mat4 sunViewProj = SunMatrix(focus, kShadowRadius, -kToSun);

    // The sun's depth map; the caller's framebuffer is bound again after it.
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    g.shadowMap.Begin();
    glUseProgram(g.shadow.Id());
    GlProgram::Set(g.shadow.Uniform("uSunViewProj"), sunViewProj);
    mStats.drawCalls += g.DrawBatches(false);
    g.shadowMap.End(static_cast<GLuint>(target));
    glViewport(0, 0, widthPx, heightPx);

    // Sky behind everything, then the lit shapes.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glUseProgram(g.sky.Id());
    GlProgram::Set(g.sky.Uniform("uInverseViewProj"), glm::inverse(viewProj));
    glUniform3fv(g.sky.Uniform("uHorizon"), 1, glm::value_ptr(kHorizon));
    glUniform3fv(g.sky.Uniform("uZenith"), 1, glm::value_ptr(kZenith));
    glBindVertexArray(g.emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    const float fogEnd = std::min(camera->farClip, 320.0f);
    g.UseWorld(viewProj, sunViewProj, eye.Position(), Vec2(fogEnd * 0.25f, fogEnd), true);
    mStats.drawCalls += g.DrawBatches(true);

    // Particles over the shapes, tested against but not writing depth.
    if (!g.sprites.empty()) {
      Stream(g.spriteBuffer, g.sprites);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      glDisable(GL_CULL_FACE);
      glUseProgram(g.sprite.Id());
      GlProgram::Set(g.sprite.Uniform("uViewProj"), viewProj);
      const Vec3 right = eye.Rotation() * Vec3(1, 0, 0), up = eye.Rotation() * Vec3(0, 1, 0);
      glUniform3fv(g.sprite.Uniform("uRight"), 1, glm::value_ptr(right));
      glUniform3fv(g.sprite.Uniform("uUp"), 1, glm::value_ptr(up));
      glBindVertexArray(g.spriteArray);
      glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(g.sprites.size()));
      ++mStats.drawCalls;
      glDepthMask(GL_TRUE);
      glEnable(GL_CULL_FACE);
      glDisable(GL_BLEND);
    }

    // The minimap: the same shapes from above, unshadowed and without fog, then the marks.
    BuildMinimap(engine, g.minimap);
    if (g.minimap.visible) {
      const PixelRect r = MinimapRect(widthPx, heightPx);
      glViewport(r.x, r.y, r.size, r.size);
      glScissor(r.x, r.y, r.size, r.size);
      glEnable(GL_SCISSOR_TEST);
      glClearColor(0.2f, 0.22f, 0.2f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      g.UseWorld(g.minimap.viewProj, sunViewProj, eye.Position(), Vec2(1e6f, 2e6f), false);
      mStats.drawCalls += g.DrawBatches(true);
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_CULL_FACE);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      Stream(g.markBuffer, g.minimap.marks);
      glUseProgram(g.mark.Id());
      glBindVertexArray(g.markArray);
      glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(g.minimap.marks.size()));
      ++mStats.drawCalls;
      glDisable(GL_SCISSOR_TEST);
      glViewport(0, 0, widthPx, heightPx);
    }
  }

  // The state the UI layer draws on.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(0);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace sw::render
