#include "platform/window/Shaders.h"

namespace wb {
namespace {

// What every 3D program of a frame shares, in one uniform buffer (std140, the layout
// SceneRenderer::FrameBlock mirrors): the camera, the sun, ambient, fog and the shadow map's
// projection.
#define WB_FRAME_BLOCK                             \
  "layout(std140) uniform Frame {\n"               \
  "  mat4 uViewProj;\n"                            \
  "  mat4 uShadowViewProj;\n"                      \
  "  vec4 uLightDir;\n" /* w: 1 with shadows */    \
  "  vec4 uLightColor;\n"                          \
  "  vec4 uAmbient;\n"                             \
  "  vec4 uGroundAmbient;\n"                       \
  "  vec4 uFogColor;\n"                            \
  "  vec4 uFogRange;\n" /* start, end, 1 / span */ \
  "  vec4 uCameraPos;\n"                           \
  "};\n"

// Per-instance attributes of the 3D programs: the model matrix's columns, then the colour,
// the outline colour, the pattern's tiling and offset, and the wave phases (in z and w).
#define WB_INSTANCE_ATTRIBUTES               \
  "layout(location = 2) in vec4 aModel0;\n"  \
  "layout(location = 3) in vec4 aModel1;\n"  \
  "layout(location = 4) in vec4 aModel2;\n"  \
  "layout(location = 5) in vec4 aModel3;\n"  \
  "layout(location = 6) in vec4 aColor;\n"   \
  "layout(location = 7) in vec4 aOutline;\n" \
  "layout(location = 8) in vec4 aPattern;\n" \
  "layout(location = 9) in vec4 aParams;\n"

// Lit, flat-shaded meshes, drawn instanced by primitive, in variants: WB_PATTERN picks the
// procedural texture (0 none, 1 checker, 2 grid, 3 stripes, 4 noise, 5 waves), WB_LIT lights the
// surface and WB_SHADOWED also looks it up in the sun's depth map. A variant holds only the code
// it runs, as a software rasterizer shades both sides of every branch. The face normal arrives
// flat from the triangle soup and turns with the model's cofactor matrix (right for mirrored and
// squashed models alike), so all that depends on it alone is worked out per vertex: the light
// on the face, the pattern's plane and the shadow bias. Patterns are planar in world metres
// along the face's dominant axis, so scaled objects keep the pattern's size; "_Tiling" and
// "_Offset" shift it, "_QOffset_a2"/"_QOffset_l2" scroll the waves. The pattern and shadow
// coordinates are affine in the world position, so interpolating them is exact.
const char* kMeshVertex = WB_FRAME_BLOCK WB_INSTANCE_ATTRIBUTES R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
out vec3 vView;
out vec2 vUv;
flat out vec4 vColor;
#ifdef WB_LIT
flat out vec3 vAmbient;
flat out vec3 vDiffuse;
#endif
#ifdef WB_SHADOWED
out vec3 vShadow;
#endif
#if WB_PATTERN == 5
flat out vec2 vPhase;
#endif
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec3 c0 = model[0].xyz, c1 = model[1].xyz, c2 = model[2].xyz;
  mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
  float side = dot(c0, cross(c1, c2)) < 0.0 ? -1.0 : 1.0;
  vec3 n = normalize(cofactor * aNormal) * side;
  vec4 world = model * vec4(aPosition, 1.0);
  vView = world.xyz - uCameraPos.xyz;
  vec3 a = abs(n);
  vec2 planar = a.y >= a.x && a.y >= a.z ? world.xz : a.x >= a.z ? world.zy : world.xy;
  vec2 tiling = aPattern.xy == vec2(0.0) ? vec2(1.0) : aPattern.xy;
  vUv = planar * tiling + aPattern.zw;
  vColor = aColor;
#ifdef WB_LIT
  float facing = max(dot(n, -uLightDir.xyz), 0.0);
  vAmbient = mix(uGroundAmbient.rgb, uAmbient.rgb, n.y * 0.5 + 0.5);
  vDiffuse = uLightColor.rgb * facing;
#endif
#ifdef WB_SHADOWED
  // The sun's projection is orthographic: w stays 1. The bias grows on faces turned away.
  vShadow = (uShadowViewProj * world).xyz * 0.5 + 0.5;
  vShadow.z -= 0.0003 + 0.0012 * (1.0 - facing);
#endif
#if WB_PATTERN == 5
  vPhase = aParams.zw * 6.2832;
#endif
  gl_Position = uViewProj * world;
}
)";

const char* kMeshFragment = WB_FRAME_BLOCK R"(
in vec3 vView;
in vec2 vUv;
flat in vec4 vColor;
#ifdef WB_LIT
flat in vec3 vAmbient;
flat in vec3 vDiffuse;
#endif
#ifdef WB_SHADOWED
in vec3 vShadow;
uniform highp sampler2DShadow uShadowMap;
#endif
#if WB_PATTERN == 5
flat in vec2 vPhase;
#endif
layout(location = 0) out vec4 fragColor;

#ifdef WB_SHADOWED
// Share of the light reaching this point: one filtered tap of the sun's depth map (the
// hardware compares and blends the four nearest texels). Outside the map everything is lit.
float sunlight() {
  vec3 s = vShadow;
  if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
  return texture(uShadowMap, s);
}
#endif

float pattern(vec2 uv) {
#if WB_PATTERN == 1  // checker
  vec2 c = floor(uv);
  return mod(c.x + c.y, 2.0) < 0.5 ? 1.0 : 0.82;
#elif WB_PATTERN == 2  // grid lines
  vec2 f = abs(fract(uv) - 0.5);
  return max(f.x, f.y) > 0.46 ? 0.7 : 1.0;
#elif WB_PATTERN == 3  // stripes
  return fract(uv.x * 0.5) < 0.5 ? 1.0 : 0.85;
#elif WB_PATTERN == 4  // blocky noise
  vec2 p = floor(uv * 2.0);
  return 0.9 + 0.1 * fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
#elif WB_PATTERN == 5  // scrolling waves
  float w1 = sin((uv.x + vPhase.x) * 1.3 + uv.y * 0.4);
  float w2 = sin((uv.y - vPhase.y) * 1.7 - uv.x * 0.3);
  return 0.88 + 0.06 * w1 + 0.06 * w2;
#else
  return 1.0;
#endif
}

void main() {
  vec3 c = vColor.rgb * pattern(vUv);
#if defined(WB_SHADOWED)
  c *= vAmbient + vDiffuse * sunlight();
#elif defined(WB_LIT)
  c *= vAmbient + vDiffuse;
#endif
  float fog = clamp((length(vView) - uFogRange.x) * uFogRange.z, 0.0, 1.0);
  fragColor = vec4(mix(c, uFogColor.rgb, fog), vColor.a);
}
)";

// The outline of a mesh: the unit primitive grown by `uWidth` pixels' worth of world units on
// every side at the object's distance, in one flat colour. Drawn before its mesh without
// writing depth, so the mesh covers the middle and a band of that width stays round the
// silhouette, in front of whatever lies behind and under whatever stands in front.
const char* kOutlineVertex = WB_FRAME_BLOCK WB_INSTANCE_ATTRIBUTES R"(
layout(location = 0) in vec3 aPosition;
uniform float uWidth;
uniform float uPixelWorld;
uniform bool uOrtho;
flat out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec3 scale = vec3(length(model[0].xyz), length(model[1].xyz), length(model[2].xyz));
  vec4 centre = uViewProj * model * vec4(0.0, 0.0, 0.0, 1.0);
  float grow = uWidth * uPixelWorld * (uOrtho ? 1.0 : max(centre.w, 0.0));
  vec3 grown = aPosition * (1.0 + 2.0 * grow / max(scale, vec3(0.0001)));
  vColor = aOutline;
  gl_Position = uViewProj * model * vec4(grown, 1.0);
}
)";

const char* kOutlineFragment = R"(
flat in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

// Depth only, from the sun: the shadow map.
const char* kShadowVertex = WB_INSTANCE_ATTRIBUTES R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;
void main() {
  gl_Position = uViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

const char* kShadowFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = vec4(1.0);
}
)";

// A full-screen triangle at the far plane, drawn after the opaque meshes: a sky from the horizon
// colour up to the zenith, the ground colour below, and a soft glow around the sun. The near
// and far points of each pixel's ray are linear across the screen, so the vertices carry them.
const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec2 vNdc;
out vec4 vNear;
out vec4 vFar;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  vNear = uInvViewProj * vec4(p, -1.0, 1.0);
  vFar = uInvViewProj * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
in vec2 vNdc;
in vec4 vNear;
in vec4 vFar;
uniform bool uOrtho;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 dir = normalize(vFar.xyz / vFar.w - vNear.xyz / vNear.w);
  float h = uOrtho ? vNdc.y * 0.5 + 0.1 : dir.y;
  vec3 sky = mix(uHorizon, uZenith, pow(clamp(h, 0.0, 1.0), 0.6));
  vec3 ground = mix(uHorizon, uGround, clamp(-h * 6.0, 0.0, 1.0));
  vec3 c = h >= 0.0 ? sky : ground;
  if (!uOrtho) {
    // The glow's powers 256 and 12 by squaring, cheaper than pow() per pixel.
    float s4 = max(dot(dir, -uSunDir), 0.0);
    s4 *= s4;
    s4 *= s4;
    float s8 = s4 * s4;
    float s256 = s8 * s8;
    s256 *= s256;
    s256 *= s256;
    s256 *= s256;
    s256 *= s256;
    c += uSunColor * (s256 * 0.8 + s8 * s4 * 0.18);
  }
  fragColor = vec4(c, 1.0);
}
)";

// The scene drawn at a reduced resolution, stretched over the whole target by one full-screen
// triangle and the texture's linear filter. The texel goes out as it is: a shader that only
// samples is one a software rasterizer runs on its fast path (a swizzle or a constant takes it
// off, and the stretch then costs half as much again).
const char* kStretchVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kStretchFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = texture(uScene, vUv);
}
)";

// Flat 2D and world sprites, one variant per kind of quad (WB_MODE), as a software rasterizer
// shades every side of a branch: 0: a rounded rectangle from its signed distance (local pixel
// position, half size, corner radius, edge softness); 1: an alpha mask (glyphs); 2: a baked
// signed-distance shape (sprites), crisp at any size; 3: a gradient that darkens towards the
// top (a sky backdrop); 4: a shade, solid over its left third and fading smoothly to clear at
// its right edge; 5: a solid fill (the inside of a rounded rectangle).
const char* kUiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
uniform mat4 uProj;
out vec2 vLocal;
out vec4 vColor;
flat out vec4 vShape;
void main() {
  vLocal = aLocal;
  vColor = aColor;
  vShape = aShape;
  gl_Position = uProj * vec4(aPosition, 1.0);
}
)";

const char* kUiFragment = R"(
in vec2 vLocal;
in vec4 vColor;
flat in vec4 vShape;
uniform sampler2D uTex;
layout(location = 0) out vec4 fragColor;

void main() {
#if WB_MODE == 0
  float r = min(vShape.z, min(vShape.x, vShape.y));
  vec2 q = abs(vLocal) - vShape.xy + r;
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
  fragColor = vec4(vColor.rgb, vColor.a * clamp(0.5 - d / max(vShape.w, 0.0001), 0.0, 1.0));
#elif WB_MODE == 1
  fragColor = vec4(vColor.rgb, vColor.a * texture(uTex, vLocal).r);
#elif WB_MODE == 2
  float s = texture(uTex, vLocal).r;
  float w = max(fwidth(s), 0.0001);
  fragColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - w, 0.5 + w, s));
#elif WB_MODE == 3
  fragColor = vec4(vColor.rgb * mix(0.7, 1.0, clamp(vLocal.y, 0.0, 1.0)), vColor.a);
#elif WB_MODE == 4
  fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.33, 1.0, vLocal.x)));
#else
  fragColor = vColor;
#endif
}
)";

std::vector<std::string> uiVariants() {
  std::vector<std::string> all;
  for (int mode = 0; mode < kUiModes; ++mode)
    all.push_back("#define WB_MODE " + std::to_string(mode) + "\n");
  return all;
}

std::vector<std::string> meshVariants() {
  std::vector<std::string> all;
  for (int pattern = 0; pattern < kMeshPatterns; ++pattern)
    for (MeshLighting l : {MeshLighting::Unlit, MeshLighting::Lit, MeshLighting::Shadowed})
      all.push_back(meshDefines(pattern, l));
  return all;
}

}  // namespace

std::string meshDefines(int pattern, MeshLighting lighting) {
  std::string d = "#define WB_PATTERN " + std::to_string(pattern) + "\n";
  if (lighting != MeshLighting::Unlit) d += "#define WB_LIT\n";
  if (lighting == MeshLighting::Shadowed) d += "#define WB_SHADOWED\n";
  return d;
}

int meshPattern(const std::string& texture) {
  static const char* const kNames[kMeshPatterns - 1] = {"checker", "grid", "stripes", "noise",
                                                        "waves"};
  for (int i = 0; i < kMeshPatterns - 1; ++i)
    if (texture == kNames[i]) return i + 1;
  return 0;
}

const std::vector<ShaderSource>& shaderSources() {
  static const std::vector<ShaderSource> kSources = {
      {"mesh", kMeshVertex, kMeshFragment, meshVariants()},
      {"shadow", kShadowVertex, kShadowFragment},
      {"outline", kOutlineVertex, kOutlineFragment},
      {"sky", kSkyVertex, kSkyFragment},
      {"stretch", kStretchVertex, kStretchFragment},
      {"ui", kUiVertex, kUiFragment, uiVariants()},
  };
  return kSources;
}

const ShaderSource* shaderSource(const std::string& name) {
  for (const auto& s : shaderSources())
    if (name == s.name) return &s;
  return nullptr;
}

std::string withVersion(const char* body, GlslDialect dialect, const std::string& defines) {
  std::string head = dialect == GlslDialect::Core330
                         ? "#version 330 core\n"
                         : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  return head + defines + body;
}

}  // namespace wb
