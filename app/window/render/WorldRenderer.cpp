#include "app/window/render/WorldRenderer.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "app/window/render/CameraMath.h"
#include "app/window/render/CasterRecord.h"
#include "app/window/render/DrawList.h"
#include "app/window/render/GlProgram.h"
#include "app/window/render/GlTexture.h"
#include "app/window/render/GpuMesh.h"
#include "app/window/render/GroundTexture.h"
#include "app/window/render/MinimapView.h"
#include "app/window/render/Particles.h"
#include "app/window/render/PassSchedule.h"
#include "app/window/render/ScaledView.h"
#include "app/window/render/Shaders.h"
#include "app/window/render/ShadowMap.h"
#include "app/window/render/SiteLight.h"
#include "app/window/render/StreamBuffer.h"
#include "app/window/render/TargetBeacons.h"
#include "app/window/render/ViewTexture.h"
#include "host/Rendering.h"

namespace sw::render {
namespace {

constexpr float kShadowRadius = 36.0f;  // world units around the point the camera looks at
constexpr int kGroundTextureSize = 256;
// Casters whose top is at most this high (metres above the ground at y 0) are left out of the
// sun's map: the ground itself and the patches, markings and pads laid flat on it.
constexpr float kGroundCasterTop = 0.05f;
// Shapes whose bounding sphere spans fewer pixels than this in the main view are drawn with
// their stand-ins: a wheel 15 m away at 720 lines, the dressing across the site.
constexpr float kDetailPixels = 14.0f;

struct WorldUniforms {
  GLint viewProj, sunViewProj, eye, toSun, sunColor, skyLight, groundLight, fog, horizon, zenith,
      roughness, unlit, shadows, specular, groundTexture, shadowMap, sunIntensity, exposure,
      shadowTexel;
};

// A world program built for one surface, and its uniforms.
struct WorldProgram {
  GlProgram program;
  WorldUniforms u{};
};

// The two world programs: the textured ground's and every other material's.
enum class Surface : uint8_t { Shape, Ground, Count };
constexpr size_t kSurfaces = static_cast<size_t>(Surface::Count);

Surface SurfaceOf(Material material) {
  const MaterialLook& look = LookOf(material);
  assert((!look.textured || (look.roughness >= 1.0f && !look.unlit)) &&
         "the ground's program has no highlights and is always lit");
  return look.textured ? Surface::Ground : Surface::Shape;
}

}  // namespace

struct WorldRenderer::Gpu {
  GlProgram shadow, sky, sprite, mark, beacon, copy;
  std::array<WorldProgram, kSurfaces> worldPrograms;
  std::array<GpuMesh, static_cast<size_t>(Shape::Count)> meshes;
  std::array<GpuMesh, static_cast<size_t>(Shape::Count)> coarseMeshes;  // the sun's map
  StreamBuffer instanceBuffer, spriteBuffer, markBuffer, beaconBuffer;
  GLuint emptyArray = 0, spriteArray = 0, markArray = 0, beaconArray = 0;
  GLuint groundTexture = 0;
  ShadowMap shadowMap;
  DrawList drawList;
  std::vector<Instance> packed;
  // Each pass's part of the packed instances: what the main view, the sun and the minimap see.
  std::vector<BatchRange> viewRanges, farViewRanges, shadowRanges, minimapRanges;
  std::vector<Sprite> sprites;
  std::vector<Beacon> beacons;
  MinimapFrame minimap;
  SiteLight light{};
  Vec2 fog{0.0f};  // the main view's haze, start and end distance
  ScaledView scaled;
  PassSchedule schedule;
  CasterRecord drawnCasters;  // what the sun's map holds, and the sun's view it was drawn from
  ViewTexture minimapView;

  ~Gpu() {
    const GLuint arrays[] = {emptyArray, spriteArray, markArray, beaconArray};
    glDeleteVertexArrays(4, arrays);
    glDeleteTextures(1, &groundTexture);
  }

  bool BuildWorldPrograms(std::string& error) {
    WorldProgram& ground = worldPrograms[static_cast<size_t>(Surface::Ground)];
    return Build(worldPrograms[static_cast<size_t>(Surface::Shape)], "world",
                 shaders::kWorldFragment, error) &&
           Build(ground, "ground", shaders::Variant(shaders::kWorldFragment, {"SW_GROUND"}), error);
  }
  static bool Build(WorldProgram& w, const char* name, const std::string& fragment,
                    std::string& error) {
    if (!w.program.Build(name, shaders::kWorldVertex, fragment.c_str(), error)) return false;
    const GlProgram& p = w.program;
    w.u = {p.Uniform("uViewProj"),    p.Uniform("uSunViewProj"),  p.Uniform("uEye"),
           p.Uniform("uToSun"),       p.Uniform("uSunColor"),     p.Uniform("uSkyLight"),
           p.Uniform("uGroundLight"), p.Uniform("uFog"),          p.Uniform("uHorizon"),
           p.Uniform("uZenith"),      p.Uniform("uRoughness"),    p.Uniform("uUnlit"),
           p.Uniform("uShadows"),     p.Uniform("uSpecular"),     p.Uniform("uGroundTexture"),
           p.Uniform("uShadowMap"),   p.Uniform("uSunIntensity"), p.Uniform("uExposure"),
           p.Uniform("uShadowTexel")};
    glUseProgram(p.Id());
    glUniform1i(w.u.groundTexture, 0);
    glUniform1i(w.u.shadowMap, 1);
    glUseProgram(0);
    return true;
  }
  // Draws into the sun's depth map each batch's part in `ranges` (the stand-ins) with the
  // bound depth program; unlit markers and glows cast no shadow.
  size_t DrawDepth(const std::vector<BatchRange>& ranges) {
    size_t calls = 0;
    const auto& batches = drawList.Batches();
    for (size_t i = 0; i < batches.size(); ++i) {
      const Batch& b = batches[i];
      if (ranges[i].count == 0 || LookOf(b.material).unlit) continue;
      coarseMeshes[static_cast<size_t>(b.shape)].DrawInstanced(
          instanceBuffer.Id(), ranges[i].first * sizeof(Instance),
          static_cast<GLsizei>(ranges[i].count));
      ++calls;
    }
    return calls;
  }

  // How a pass draws a shape: with its mesh, with its stand-in, or (the minimap's plan, a
  // few pixels a part) as the box it fits, flat shapes as they are.
  enum class Detail { Full, StandIn, Plan };
  const GpuMesh& MeshFor(Shape shape, Detail detail) const {
    const auto s = static_cast<size_t>(shape);
    if (detail == Detail::Plan && shape != Shape::Plane)
      return meshes[static_cast<size_t>(Shape::Box)];
    return (detail == Detail::Full ? meshes : coarseMeshes)[s];
  }

  // One pass's shapes: per surface, its program and then its batches' parts in each of
  // `parts` (ranges, and how they are drawn). The wide ground comes
  // last, so the pixels of what stands on it are not shaded twice. `shadows` off also drops
  // highlights: the minimap reads as a flat plan.
  struct Part {
    const std::vector<BatchRange>* ranges;
    Detail detail;
  };
  size_t DrawSurfaces(std::initializer_list<Part> parts, const glm::mat4& viewProj,
                      const glm::mat4& sunViewProj, Vec3 eye, Vec2 passFog, bool shadows) {
    size_t calls = 0;
    const auto& batches = drawList.Batches();
    for (const Surface surface : {Surface::Shape, Surface::Ground}) {
      const WorldProgram* program = nullptr;
      for (const Part& part : parts)
        for (size_t i = 0; i < batches.size(); ++i) {
          const Batch& b = batches[i];
          const BatchRange& range = (*part.ranges)[i];
          if (range.count == 0 || SurfaceOf(b.material) != surface) continue;
          if (!program) {
            program = &worldPrograms[static_cast<size_t>(surface)];
            UseWorld(*program, viewProj, sunViewProj, eye, passFog, shadows);
          }
          const MaterialLook& look = LookOf(b.material);
          glUniform1f(program->u.roughness, look.roughness);
          glUniform1i(program->u.unlit, look.unlit ? 1 : 0);
          MeshFor(b.shape, part.detail)
              .DrawInstanced(instanceBuffer.Id(), range.first * sizeof(Instance),
                             static_cast<GLsizei>(range.count));
          ++calls;
        }
    }
    return calls;
  }

  // Culls the frame's instances for each pass drawn this frame and uploads them in one buffer.
  void UploadInstances(const glm::mat4& viewProj, const DetailCut& cut,
                       const glm::mat4* sunViewProj, const glm::mat4* minimapViewProj) {
    packed.clear();
    drawList.Cull(Frustum(viewProj), packed, viewRanges, &cut, &farViewRanges);
    if (sunViewProj)
      drawList.CullCasters(Frustum(*sunViewProj), kGroundCasterTop, packed, shadowRanges);
    if (minimapViewProj) drawList.Cull(Frustum(*minimapViewProj), packed, minimapRanges);
    instanceBuffer.Upload(packed);
  }
  static size_t Count(const std::vector<BatchRange>& ranges) {
    size_t n = 0;
    for (const BatchRange& r : ranges) n += r.count;
    return n;
  }

  // The sprite program with the frame's light; the shadow map stays bound on unit 1.
  void UseSprites(const glm::mat4& viewProj, const glm::mat4& sunViewProj, const SceneObject& eye) {
    const GlProgram& p = sprite;
    glUseProgram(p.Id());
    GlProgram::Set(p.Uniform("uViewProj"), viewProj);
    GlProgram::Set(p.Uniform("uSunViewProj"), sunViewProj);
    const Vec3 right = eye.Rotation() * Vec3(1, 0, 0), up = eye.Rotation() * Vec3(0, 1, 0);
    glUniform3fv(p.Uniform("uRight"), 1, glm::value_ptr(right));
    glUniform3fv(p.Uniform("uUp"), 1, glm::value_ptr(up));
    glUniform3fv(p.Uniform("uEye"), 1, glm::value_ptr(eye.Position()));
    glUniform3fv(p.Uniform("uToSun"), 1, glm::value_ptr(light.toSun));
    glUniform3fv(p.Uniform("uSunColor"), 1, glm::value_ptr(light.sunColor));
    glUniform1f(p.Uniform("uSunIntensity"), light.sunIntensity);
    glUniform3fv(p.Uniform("uSkyLight"), 1, glm::value_ptr(light.skyLight));
    glUniform3fv(p.Uniform("uGroundLight"), 1, glm::value_ptr(light.groundLight));
    glUniform3fv(p.Uniform("uHorizon"), 1, glm::value_ptr(light.horizon));
    glUniform3fv(p.Uniform("uZenith"), 1, glm::value_ptr(light.zenith));
    glUniform1f(p.Uniform("uExposure"), light.exposure);
    glUniform2fv(p.Uniform("uFog"), 1, glm::value_ptr(fog));
    glUniform1i(p.Uniform("uShadowMap"), 1);
  }

  void UseWorld(const WorldProgram& w, const glm::mat4& viewProj, const glm::mat4& sunViewProj,
                Vec3 eye, Vec2 passFog, bool shadows) {
    const WorldUniforms& u = w.u;
    glUseProgram(w.program.Id());
    glUniform1f(u.specular, shadows ? 1.0f : 0.0f);
    glUniform1i(u.shadows, shadows ? 1 : 0);
    GlProgram::Set(u.viewProj, viewProj);
    GlProgram::Set(u.sunViewProj, sunViewProj);
    glUniform3fv(u.eye, 1, glm::value_ptr(eye));
    glUniform3fv(u.toSun, 1, glm::value_ptr(light.toSun));
    glUniform3fv(u.sunColor, 1, glm::value_ptr(light.sunColor));
    glUniform1f(u.sunIntensity, light.sunIntensity);
    glUniform1f(u.exposure, light.exposure);
    glUniform3fv(u.skyLight, 1, glm::value_ptr(light.skyLight));
    glUniform3fv(u.groundLight, 1, glm::value_ptr(light.groundLight));
    glUniform2fv(u.fog, 1, glm::value_ptr(passFog));
    glUniform3fv(u.horizon, 1, glm::value_ptr(light.horizon));
    glUniform3fv(u.zenith, 1, glm::value_ptr(light.zenith));
    const float texel = 1.0f / static_cast<float>(std::max(shadowMap.Size(), 1));
    glUniform2f(u.shadowTexel, texel, texel);
  }

  // The world programs' textures, bound once a frame after the sun's map is drawn: the
  // ground's on unit 0, the sun's depth map on unit 1.
  void BindWorldTextures() {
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
  if (!gpu->BuildWorldPrograms(error) ||
      !gpu->shadow.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, error) ||
      !gpu->sky.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error) ||
      !gpu->sprite.Build("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment, error) ||
      !gpu->mark.Build("mark", shaders::kMarkVertex, shaders::kMarkFragment, error) ||
      !gpu->beacon.Build("beacon", shaders::kBeaconVertex, shaders::kBeaconFragment, error) ||
      !gpu->copy.Build("copy", shaders::kCopyVertex, shaders::kCopyFragment, error))
    return false;
  for (size_t s = 0; s < gpu->meshes.size(); ++s) {
    gpu->meshes[s].Upload(BuildMesh(static_cast<Shape>(s)));
    gpu->coarseMeshes[s].Upload(BuildCoarseMesh(static_cast<Shape>(s)));
  }
  if (!gpu->shadowMap.Create(shadowSize, error)) return false;

  GLuint arrays[4];
  glGenVertexArrays(4, arrays);
  gpu->emptyArray = arrays[0];
  gpu->spriteArray = arrays[1];
  gpu->markArray = arrays[2];
  gpu->beaconArray = arrays[3];
  // Sprites: centre and size, colour, puff shape; marks: centre and half size, colour, kind
  // and angle.
  glBindVertexArray(gpu->spriteArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu->spriteBuffer.Id());
  for (GLuint a = 0; a < 3; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(Sprite),
                          reinterpret_cast<const void*>(a * sizeof(glm::vec4)));
  }
  glBindVertexArray(gpu->beaconArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu->beaconBuffer.Id());
  for (GLuint a = 0; a < 3; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(Beacon),
                          reinterpret_cast<const void*>(a * sizeof(glm::vec4)));
  }
  glBindVertexArray(gpu->markArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu->markBuffer.Id());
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
  SetSampling(GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT);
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
  g.light = FindLight(engine);
  // The view is cleared after the offscreen passes: a software GL hands its pending work to
  // its raster threads whenever the framebuffer changes, and a clear on its own is one more
  // such hand-over each frame.
  const auto clearView = [&] {
    glViewport(0, 0, widthPx, heightPx);
    glClearColor(g.light.horizon.r, g.light.horizon.g, g.light.horizon.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  };

  const Camera* camera = Camera::Main();
  if (!camera) clearView();
  if (camera) {
    g.drawList.Collect(engine, engine.Time());
    const SceneObject& eye = camera->Owner();
    BuildSprites(engine, engine.Time(), g.sprites);
    SortBackToFront(eye.Position(), g.sprites);
    mStats.sprites = g.sprites.size();

    const float aspect =
        heightPx > 0 ? static_cast<float>(widthPx) / static_cast<float>(heightPx) : 1.0f;
    const glm::mat4 view = ViewMatrix(eye.Position(), eye.Rotation());
    const float fieldOfView = ViewFieldOfView(camera->fieldOfView, aspect);
    const glm::mat4 viewProj =
        PerspectiveMatrix(fieldOfView, aspect, camera->nearClip, camera->farClip) * view;
    const Vec3 focus = GroundFocus(eye.Position(), eye.Rotation(), 15.0f);
    const glm::mat4 sunViewProj = SunMatrix(focus, kShadowRadius, -g.light.toSun);
    BuildMinimap(engine, g.minimap);
    const PixelRect mapRect = MinimapRect(widthPx, heightPx);
    PassSchedule::Frame turn;
    turn.time = engine.Time();
    turn.focus = focus;
    turn.toSun = g.light.toSun;
    turn.minimapVisible = g.minimap.visible;
    turn.minimapSize = mapRect.size;
    const PassSchedule::Plan plan = g.schedule.Next(turn);
    DetailCut cut;
    cut.eye = eye.Position();
    cut.pixelsPerUnit = 0.5f * static_cast<float>(heightPx) /
                        std::tan(0.5f * glm::radians(std::max(fieldOfView, 1.0f)));
    cut.minPixels = kDetailPixels;
    g.UploadInstances(viewProj, cut, plan.shadow ? &sunViewProj : nullptr,
                      plan.minimap ? &g.minimap.viewProj : nullptr);
    mStats.standIns = Gpu::Count(g.farViewRanges);
    mStats.instances = Gpu::Count(g.viewRanges) + mStats.standIns;

    // The sun's depth map and the minimap, when it is their turn; the caller's framebuffer is
    // bound again after each.
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    // Its turn, and a redraw would change it: kept as it is while nothing that casts moves.
    const bool drawShadow =
        plan.shadow && !g.drawnCasters.Matches(sunViewProj, g.packed, g.shadowRanges);
    if (drawShadow) {
      g.shadowMap.Begin();
      glUseProgram(g.shadow.Id());
      GlProgram::Set(g.shadow.Uniform("uSunViewProj"), sunViewProj);
      mStats.drawCalls += g.DrawDepth(g.shadowRanges);
      g.shadowMap.End(static_cast<GLuint>(target));
      g.drawnCasters.Record(sunViewProj, g.packed, g.shadowRanges);
    }
    // Nothing from here to the main view's shapes binds another texture on units 0 and 1.
    g.BindWorldTextures();
    if (plan.minimap && g.minimapView.Begin(mapRect.size)) {
      // The same shapes from above, unshadowed and without fog.
      glClearColor(0.2f, 0.22f, 0.2f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      mStats.drawCalls +=
          g.DrawSurfaces({{&g.minimapRanges, Gpu::Detail::Plan}}, g.minimap.viewProj,
                         g.drawnCasters.SunViewProj(), eye.Position(), Vec2(1e6f, 2e6f), false);
      g.minimapView.End(static_cast<GLuint>(target));
    }
    mStats.shadowDrawn = drawShadow;
    mStats.minimapDrawn = plan.minimap;
    clearView();

    // The lit shapes; then the sky, only where nothing was drawn.
    const float fogEnd = std::min(camera->farClip, g.light.fogEnd);
    g.fog = Vec2(std::min(g.light.fogStart, fogEnd - 1.0f), fogEnd);
    mStats.drawCalls += g.DrawSurfaces(
        {{&g.viewRanges, Gpu::Detail::Full}, {&g.farViewRanges, Gpu::Detail::StandIn}}, viewProj,
        g.drawnCasters.SunViewProj(), eye.Position(), g.fog, true);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(g.sky.Id());
    GlProgram::Set(g.sky.Uniform("uInverseViewProj"), glm::inverse(viewProj));
    glUniform3fv(g.sky.Uniform("uHorizon"), 1, glm::value_ptr(g.light.horizon));
    glUniform3fv(g.sky.Uniform("uZenith"), 1, glm::value_ptr(g.light.zenith));
    glUniform3fv(g.sky.Uniform("uToSun"), 1, glm::value_ptr(g.light.toSun));
    glUniform3fv(g.sky.Uniform("uSunColor"), 1, glm::value_ptr(g.light.sunColor));
    glUniform1f(g.sky.Uniform("uClouds"), g.light.clouds);
    glUniform1f(g.sky.Uniform("uExposure"), g.light.exposure);
    glBindVertexArray(g.emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);

    // Particles over the shapes, tested against but not writing depth.
    if (!g.sprites.empty()) {
      g.spriteBuffer.Upload(g.sprites);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      glDisable(GL_CULL_FACE);
      g.UseSprites(viewProj, g.drawnCasters.SunViewProj(), eye);
      glBindVertexArray(g.spriteArray);
      glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(g.sprites.size()));
      ++mStats.drawCalls;
      glDepthMask(GL_TRUE);
      glEnable(GL_CULL_FACE);
      glDisable(GL_BLEND);
    }

    // Target beacons: the beams among the shapes, the arrows over everything.
    if (mShowTargets) {
      BeaconView beaconView;
      beaconView.eye = eye.Position();
      beaconView.pixelsPerUnit = cut.pixelsPerUnit;
      BuildBeacons(engine, engine.Time(), beaconView, g.beacons);
    } else {
      g.beacons.clear();
    }
    mStats.beacons = g.beacons.size();
    if (!g.beacons.empty()) {
      g.beaconBuffer.Upload(g.beacons);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      glDisable(GL_CULL_FACE);
      glUseProgram(g.beacon.Id());
      GlProgram::Set(g.beacon.Uniform("uViewProj"), viewProj);
      glUniform3fv(g.beacon.Uniform("uEye"), 1, glm::value_ptr(eye.Position()));
      glBindVertexArray(g.beaconArray);
      const GLint part = g.beacon.Uniform("uPart");
      const auto count = static_cast<GLsizei>(g.beacons.size());
      glUniform1i(part, 0);
      glDrawArraysInstanced(GL_TRIANGLES, 0, 6, count);
      glDisable(GL_DEPTH_TEST);
      glUniform1i(part, 1);
      glDrawArraysInstanced(GL_TRIANGLES, 0, 6, count);
      mStats.drawCalls += 2;
      glEnable(GL_DEPTH_TEST);
      glDepthMask(GL_TRUE);
      glEnable(GL_CULL_FACE);
      glDisable(GL_BLEND);
    }

    // The minimap as last drawn, then the marks of this frame.
    if (g.minimap.visible && g.minimapView.Size() > 0) {
      const PixelRect r = mapRect;
      glViewport(r.x, r.y, r.size, r.size);
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_CULL_FACE);
      glUseProgram(g.copy.Id());
      glUniform1i(g.copy.Uniform("uImage"), 0);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, g.minimapView.Texture());
      glBindVertexArray(g.emptyArray);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      ++mStats.drawCalls;
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      g.markBuffer.Upload(g.minimap.marks);
      glUseProgram(g.mark.Id());
      glBindVertexArray(g.markArray);
      glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(g.minimap.marks.size()));
      ++mStats.drawCalls;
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
