/*
 * Holds the GLSL ES sources for shapes, their depth map, the sky, sprites, beacons, image copies
 * and flat marks, and can splice defines into a source. Two macros are pasted in as adjacent
 * string literals: one gives shapes, sky and sprites the same sky, fog and tone curve, the other
 * gives the shape and depth programs one attribute layout. The depth map is drawn first with
 * uSunViewProj, and the programs that sample it project with a uniform of the same name. Both must
 * hold the matrix the map was drawn with, also on frames that reuse an older map, or shadows slide
 * off their casters.
 */
#include "app/window/render/Shaders.h"

#include <cassert>
#include <cstring>

namespace sw::render::shaders {

// Shading is done in linear light: authored colours are display (sRGB-like) values and are
// brought to linear on the way in; the result goes through a filmic curve (a fit of the ACES
// reference tone map) and back to display values (the display gamma as a fit of square roots,
// within one level of 255 of the power and far cheaper for a software GL). The sky and the fog
// share one colour function, so distant shapes fade into the horizon behind them.
#define SW_SKY_FUNCTION                                                                     \
  "uniform vec3 uHorizon;\n"                                                                \
  "uniform vec3 uZenith;\n"                                                                 \
  "uniform float uExposure;\n"                                                              \
  "vec3 ToLinear(vec3 c) { return c * c * (c * 0.305306 + 0.682171) + c * 0.012522; }\n"    \
  "vec3 Filmic(vec3 x) {\n"                                                                 \
  "  x *= uExposure;\n"                                                                     \
  "  vec3 t = clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);\n" \
  "  vec3 r = sqrt(t);\n"                                                                   \
  "  return 0.95493 * r + 0.09556 * sqrt(r) - 0.05111 * t;\n"                               \
  "}\n"                                                                                     \
  "vec3 SkyColor(vec3 dir) {\n"                                                             \
  "  float up = clamp(dir.y, 0.0, 1.0);\n"                                                  \
  "  float below = clamp(-dir.y * 4.0, 0.0, 1.0);\n"                                        \
  "  vec3 c = mix(mix(uHorizon, uZenith, sqrt(up)), uHorizon * 0.8, below);\n"              \
  "  return ToLinear(c) * 0.8;\n"                                                           \
  "}\n"

// The vertex and instance attributes every shape program reads (GpuMesh binds them).
#define SW_SHAPE_ATTRIBUTES                   \
  "layout(location = 0) in vec3 aPosition;\n" \
  "layout(location = 1) in vec3 aNormal;\n"   \
  "layout(location = 2) in float aAccent;\n"  \
  "layout(location = 3) in vec4 aModel0;\n"   \
  "layout(location = 4) in vec4 aModel1;\n"   \
  "layout(location = 5) in vec4 aModel2;\n"   \
  "layout(location = 6) in vec4 aModel3;\n"   \
  "layout(location = 7) in vec4 aColor;\n"    \
  "layout(location = 8) in float aAmbient;\n"

// Places one instance's vertex in the world, with the instance matrix arriving as four column
// attributes. The normal is divided by the squared scale because the matrix then multiplies one
// scale back in: with x stretched by 2, a normal (1, 1, 0) becomes (0.25, 1, 0) and then (0.5, 1,
// 0) before rotation, tilting away from the stretch as it should. A sheared matrix would break
// this. The floor of 1e-8 covers an axis scaled to zero. The result is not unit length, so the
// fragment stage normalises it.
const char* const kWorldVertex = "#version 300 es\n" SW_SHAPE_ATTRIBUTES R"(
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vColor;
out float vAmbient;
// Few outputs: a software GL sets up every output of every triangle on the calling thread, so
// the steel of accent parts is mixed in here and the sun's coordinates are found per pixel.
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // The model is rotation times scale, so dividing by the squared scale gives the normal.
  vec3 s2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz),
                 dot(aModel2.xyz, aModel2.xyz));
  vNormal = mat3(model) * (aNormal / max(s2, vec3(1e-8)));
  vWorld = world.xyz;
  vColor = mix(aColor.rgb, vec3(0.62, 0.64, 0.66), aAccent);
  vAmbient = aAmbient;
  gl_Position = uViewProj * world;
}
)";

// Compiled twice (Variant): as it is for every shape, and with SW_GROUND for the textured,
// matte ground. The ground is a program of its own rather than a branch on a uniform because
// a software GL runs both sides of a branch for every pixel; the unlit and unshadowed cases
// stay uniforms, as their other side costs little or covers few pixels.
const char* const kWorldFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec3 vColor;
in float vAmbient;
uniform mat4 uSunViewProj;
uniform vec3 uEye;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform vec2 uFog;  // start, end distance
uniform float uRoughness;
uniform float uSpecular;
uniform float uSunIntensity;
uniform int uUnlit;
uniform int uShadows;
uniform sampler2D uGroundTexture;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;  // one texel of the shadow map in its coordinates
out vec4 fragColor;
)" SW_SKY_FUNCTION R"(
float Sunlit(vec3 n) {
  if (uShadows == 0) return 1.0;
  vec4 sun = uSunViewProj * vec4(vWorld, 1.0);
  vec3 p = sun.xyz / sun.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float slope = 1.0 - clamp(dot(n, uToSun), 0.0, 1.0);
  p.z -= 0.0015 + 0.004 * slope;
  // Four filtered taps 1.5 texels apart on the diagonals: each tap already blends four depth
  // comparisons, so the edge is a soft ramp several texels wide.
  vec2 d = uShadowTexel * 0.75;
  float lit = texture(uShadowMap, p + vec3(-d.x, -d.y, 0.0)) +
              texture(uShadowMap, p + vec3(d.x, -d.y, 0.0)) +
              texture(uShadowMap, p + vec3(-d.x, d.y, 0.0)) +
              texture(uShadowMap, p + vec3(d.x, d.y, 0.0));
  return lit * 0.25;
}
void main() {
  vec3 albedo = vColor;
#ifdef SW_GROUND
  vec3 detail = texture(uGroundTexture, vWorld.xz * 0.09).rgb;
  vec3 broad = texture(uGroundTexture, vWorld.xz * 0.013 + 0.37).rgb;
  albedo = vColor * mix(vec3(1.0), (detail * 0.55 + broad * 0.45) * 2.3, 0.7);
#endif
  albedo = ToLinear(clamp(albedo, 0.0, 1.0));
  vec3 toEye = uEye - vWorld;
  float dist = length(toEye);
  vec3 view = toEye / max(dist, 1e-4);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float diffuse = max(dot(n, uToSun), 0.0);
  float shadow = diffuse > 0.0 ? Sunlit(n) : 0.0;
  vec3 ambient = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5) * vAmbient;
  // Occluded creases also lose some direct light: the sun reaches into a groove less.
  float direct = diffuse * shadow * mix(0.6, 1.0, vAmbient);
  vec3 sun = uSunColor * uSunIntensity;
  vec3 color = albedo * (ambient + sun * direct);
#ifndef SW_GROUND
  vec3 halfway = normalize(uToSun + view);
  float shininess = mix(96.0, 6.0, uRoughness);
  float specular = pow(max(dot(n, halfway), 0.0), shininess) * (1.0 - uRoughness) * 0.5 * uSpecular;
  color += sun * specular * shadow * vAmbient;
  if (uUnlit == 1) color = albedo;  // lamps and markings glow a little above the lit scene
#endif
  float fog = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
  color = mix(color, SkyColor(-view), fog * fog);
  fragColor = vec4(Filmic(color), 1.0);
}
)";

// Shares the attribute list with the world program, so the same vertex and instance buffers feed
// both, though only position and matrix are read here. The matrix product must place vertices as
// the world program does, or surfaces and their shadows part.
const char* const kShadowVertex = "#version 300 es\n" SW_SHAPE_ATTRIBUTES R"(
uniform mat4 uSunViewProj;
void main() {
  gl_Position = uSunViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// The pipeline stores depth by itself, so there is nothing to write, but a GLSL ES program does
// not link without a fragment stage.
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Covers the screen with one triangle and no vertex buffers: vertices 0, 1 and 2 land at (-1, -1),
// (3, -1) and (-1, 3), and clipping leaves the full square. With z equal to w the depth is 1, the
// far plane, so over a buffer cleared to 1 the depth test has to accept equal values for the sky
// to appear.
const char* const kSkyVertex = R"(#version 300 es
out vec2 vClip;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vClip = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Finds each pixel's view direction by unprojecting it on the near and far planes and subtracting,
// which cancels the eye's position. The noise weights add up to 1, so n stays within 0 to 1 and
// uClouds moves the threshold across it: at 0 cloud starts only above 0.9, at 1 it starts at 0 and
// is full from 0.45. Adding 0.12 to dir.y keeps the cloud coordinates finite at the horizon. The
// sun's disc is added after the clouds are mixed in, so they do not cover it.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 vClip;
uniform mat4 uInverseViewProj;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform float uClouds;  // cover, 0 clear to 1 overcast
out vec4 fragColor;
)" SW_SKY_FUNCTION R"(
float Hash(vec2 p) {
  p = fract(p * vec2(0.1031, 0.1030));
  p += dot(p, p.yx + 33.33);
  return fract((p.x + p.y) * p.x);
}
float Noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x),
             mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), f.x), f.y);
}
void main() {
  vec4 a = uInverseViewProj * vec4(vClip, -1.0, 1.0);
  vec4 b = uInverseViewProj * vec4(vClip, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  vec3 color = SkyColor(dir);
  float toSun = max(dot(dir, uToSun), 0.0);
  color += uSunColor * (pow(toSun, 12.0) * 0.2 + pow(toSun, 90.0) * 0.7);
  if (dir.y > 0.0) {
    // A layer of cloud seen from below: three octaves of noise on a plane overhead, thinning
    // toward the horizon so the far sky stays clear haze.
    vec2 uv = dir.xz / (dir.y + 0.12) * 1.6;
    float n = Noise(uv) * 0.55 + Noise(uv * 2.3 + 7.1) * 0.3 + Noise(uv * 5.1 + 3.7) * 0.15;
    float cover = smoothstep(1.0 - uClouds * 0.9 - 0.1, 1.05 - uClouds * 0.6, n);
    cover *= smoothstep(0.0, 0.18, dir.y);
    vec3 cloud = mix(vec3(0.34, 0.35, 0.38), vec3(0.68, 0.66, 0.64), n) * (0.5 + 0.7 * uSunColor);
    color = mix(color, cloud, cover * 0.85);
  }
  color += uSunColor * pow(toSun, 900.0) * 4.0;  // the disc itself, through thin cloud
  fragColor = vec4(Filmic(color), 1.0);
}
)";

// Expands one instance into a camera-facing quad, drawn as a four-vertex strip whose corners come
// from the bits of gl_VertexID. Only the lump pattern is turned; the quad itself stays aligned
// with uRight and uUp. The shift toward the eye is capped at half the distance so that a near puff
// is not pushed past the eye: a half size of 0.5 seen from 0.6 away moves 0.3. Shadow lookup uses
// the unshifted centre, and a centre outside the map counts as sunlit.
const char* const kSpriteVertex = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
layout(location = 0) in vec4 aCentreSize;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aShape;
uniform mat4 uViewProj;
uniform mat4 uSunViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uEye;
uniform sampler2DShadow uShadowMap;
out vec2 vCorner;
out vec2 vTurned;
out vec4 vColor;
out vec3 vToEye;
out float vSunlit;
out float vDist;
flat out vec4 vShape;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  float c = cos(aShape.x), s = sin(aShape.x);
  vTurned = vec2(c * corner.x - s * corner.y, s * corner.x + c * corner.y);
  vec3 toEye = uEye - aCentreSize.xyz;
  vDist = length(toEye);
  vToEye = toEye / max(vDist, 1e-4);
  // The quad stands in front of the ball it shows, so it does not cut into what it touches.
  vec3 centre = aCentreSize.xyz + vToEye * min(aCentreSize.w, vDist * 0.5);
  vec3 world = centre + (uRight * corner.x + uUp * corner.y) * aCentreSize.w;
  // The sun's share at the puff's centre, one filtered tap for the whole puff.
  vec4 sun = uSunViewProj * vec4(aCentreSize.xyz, 1.0);
  vec3 p = sun.xyz / sun.w * 0.5 + 0.5;
  bool inside = p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0;
  vSunlit = inside ? texture(uShadowMap, vec3(p.xy, p.z - 0.004)) : 1.0;
  vCorner = corner;
  vColor = aColor;
  vShape = aShape;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Shapes and lights one puff. Pixels outside the unit circle must go first, since the ball normal
// takes the square root of 1 - r. Lumps pull the edge inward: at r = 0.8 with lumpiness 0.9,
// density is 0.04 where lumps is 0 and nothing where it is 1. Opacity also fades from full at 2
// units from the eye to none at 0.4, so puffs do not fill the view at close range. Colour is not
// multiplied by alpha, so blending has to weight it by source alpha.
const char* const kSpriteFragment = R"(#version 300 es
precision highp float;
in vec2 vCorner;
in vec2 vTurned;
in vec4 vColor;
in vec3 vToEye;
in float vSunlit;
in float vDist;
flat in vec4 vShape;  // turn, lumpiness, wet shine
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform float uSunIntensity;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform vec2 uFog;
out vec4 fragColor;
)" SW_SKY_FUNCTION R"(
void main() {
  float r = dot(vCorner, vCorner);
  if (r >= 1.0) discard;
  // A puff of a few lumps: its edge wanders with the turned corner, its middle is dense.
  float lumps = 0.5 + 0.5 * sin(vTurned.x * 4.1 + vShape.x) * sin(vTurned.y * 3.7 - vShape.x * 1.3);
  float edge = 1.0 - r * (1.0 + vShape.y * 0.45 * lumps);
  float density = clamp(edge, 0.0, 1.0);
  density *= density;
  float alpha = vColor.a * density * clamp((vDist - 0.4) / 1.6, 0.0, 1.0);
  if (alpha < 0.004) discard;
  // Lit as a ball seen from the eye, with light wrapping round it as it does through haze.
  vec3 n = normalize(uRight * vCorner.x + uUp * vCorner.y + vToEye * sqrt(1.0 - r));
  float wrap = clamp(dot(n, uToSun) * 0.6 + 0.4, 0.0, 1.0);
  vec3 ambient = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5);
  vec3 sun = uSunColor * uSunIntensity;
  vec3 albedo = ToLinear(clamp(vColor.rgb, 0.0, 1.0));
  vec3 color = albedo * (ambient * 1.2 + sun * wrap * mix(0.35, 1.0, vSunlit));
  vec3 halfway = normalize(uToSun + vToEye);
  color += sun * pow(max(dot(n, halfway), 0.0), 40.0) * vShape.z * 0.5 * vSunlit;
  float fog = clamp((vDist - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
  color = mix(color, SkyColor(-vToEye), fog * fog);
  fragColor = vec4(Filmic(color), alpha);
}
)";

// Draws each beacon in two passes chosen by uPart, as six unindexed vertices starting at 0,
// because gl_VertexID indexes the corner table. The beam stops where the arrow's quad begins: with
// height 5 and arrow half size 0.8, the beam runs from 0 to 4.2 and the arrow from 4.2 to 5.8. An
// eye straight above gives no sideways direction, so the x axis stands in.
const char* const kBeaconVertex = R"(#version 300 es
layout(location = 0) in vec4 aBaseHeight;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aSizes;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform highp int uPart;  // 0 the beam, 1 the arrow
out vec2 vCorner;
out vec4 vColor;
void main() {
  const vec2 corners[6] = vec2[6](vec2(-1, -1), vec2(1, -1), vec2(1, 1), vec2(-1, -1), vec2(1, 1),
                                  vec2(-1, 1));
  vec2 corner = corners[gl_VertexID];
  // Turned about the vertical to face the eye, so the arrow stays upright.
  vec3 across = vec3(uEye.x - aBaseHeight.x, 0.0, uEye.z - aBaseHeight.z);
  vec3 side = length(across) > 1e-3 ? normalize(vec3(across.z, 0.0, -across.x)) : vec3(1, 0, 0);
  vec3 up = vec3(0, 1, 0);
  vec3 world;
  if (uPart == 0) {
    float h = aBaseHeight.w - aSizes.x;
    world = aBaseHeight.xyz + up * (h * 0.5 * (corner.y + 1.0)) + side * corner.x * aSizes.y;
  } else {
    world = aBaseHeight.xyz + up * aBaseHeight.w + (side * corner.x + up * corner.y) * aSizes.x;
  }
  vCorner = corner;
  vColor = aColor;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// The arrow is the union of two shapes, each measured as a depth inside its edges, so the larger
// value wins and anything below 0.08 is rim. The stem reaches down to y = -0.3, well inside the
// head, which keeps a dark line from crossing the join. Here uPart is marked highp because
// fragment integers default to mediump, and a uniform used in both stages must have the same
// precision to link.
const char* const kBeaconFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
uniform highp int uPart;
out vec4 fragColor;
void main() {
  if (uPart == 0) {
    // A soft beam, brightest at its core, thinning upward from the ground.
    float core = 1.0 - abs(vCorner.x);
    float a = core * core * mix(0.55, 0.15, vCorner.y * 0.5 + 0.5);
    fragColor = vec4(vColor.rgb, a * vColor.a);
    return;
  }
  // An arrow pointing down (a head and a stem) with a dark rim, readable on sky and ground.
  float x = abs(vCorner.x), y = vCorner.y;
  float head = min(0.1 - y, (y + 1.0) - x * 1.22) * 0.63;
  float stem = min(0.32 - x, min(y + 0.3, 0.95 - y));
  float d = max(head, stem);
  if (d < 0.0) discard;
  vec3 color = d < 0.08 ? vColor.rgb * 0.3 : vColor.rgb;
  fragColor = vec4(color, vColor.a);
}
)";

// The same oversized triangle as the sky's, with coordinates running from 0 to 2 so that the
// visible part spans 0 to 1. The viewport therefore decides where the image lands.
const char* const kCopyVertex = R"(#version 300 es
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Copies colour unchanged, without the tone curve, so the image must already hold display values.
// Its alpha is ignored.
const char* const kCopyFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uImage;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uImage, vUv).rgb, 1.0); }
)";

const char* const kMarkVertex = R"(#version 300 es
layout(location = 0) in vec4 aCentreHalf;  // centre xy, half size xy
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aKindAngle;
out vec2 vCorner;
out vec4 vColor;
flat out int vKind;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  float c = cos(aKindAngle.y), s = sin(aKindAngle.y);
  vec2 turned = vec2(c * corner.x - s * corner.y, s * corner.x + c * corner.y);
  vCorner = corner;
  vColor = aColor;
  vKind = int(aKindAngle.x + 0.5);
  gl_Position = vec4(aCentreHalf.xy + turned * aCentreHalf.zw, 0.0, 1.0);
}
)";

// Tests run on the unturned corner, so each shape is defined upright whatever its angle. The
// arrowhead has its tip at (0, 1), is widest near x = 0.65, y = -0.31, and its lower edge dips to
// -0.7 in the middle. Kind 0 matches neither branch and fills its whole quad.
const char* const kMarkFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
flat in int vKind;
out vec4 fragColor;
void main() {
  vec4 color = vColor;
  if (vKind == 1) {
    float r = length(vCorner);
    if (r > 1.0) discard;
    color.rgb *= r > 0.72 ? 0.25 : 1.0;  // a dark rim keeps the dot readable on any ground
  } else if (vKind == 2) {
    // An arrowhead pointing up (+y): inside when below both slanted edges.
    float edge = 1.0 - abs(vCorner.x) * 2.0;
    if (vCorner.y > edge || vCorner.y < -0.7 + abs(vCorner.x) * 0.6) discard;
  }
  fragColor = color;
}
)";

// Returns a new string and leaves the shared source untouched. Given SW_GROUND, the result is the
// #version line, then "#define SW_GROUND", then the rest; an empty list gives a plain copy.
std::string Variant(const char* source, std::initializer_list<const char*> defines) {
  // The defines go after the first line, which a GLSL ES source must give to its #version.
  const char* body = std::strchr(source, '\n');
  // The split relies on a #version at the very first character and a line break after it, so a raw
  // string opening with a blank line fails here. Builds with NDEBUG do not check this.
  assert(body && std::strncmp(source, "#version", 8) == 0);
  std::string out(source, static_cast<size_t>(body - source + 1));
  for (const char* d : defines) out.append("#define ").append(d).append("\n");
  return out.append(body + 1);
}

}  // namespace sw::render::shaders
