#include "platform/window/Shaders.h"

namespace wb {
namespace {

// What every 3D program of a frame shares, in one uniform buffer (std140, the layout
// SceneRenderer::FrameBlock mirrors): the camera, the sun, ambient, fog and the shadow map's
// projection.
#define WB_FRAME_BLOCK                          \
  "layout(std140) uniform Frame {\n"            \
  "  mat4 uViewProj;\n"                         \
  "  mat4 uShadowViewProj;\n"                   \
  "  vec4 uLightDir;\n" /* w: 1 with shadows */ \
  "  vec4 uLightColor;\n"                       \
  "  vec4 uAmbient;\n"                          \
  "  vec4 uGroundAmbient;\n"                    \
  "  vec4 uFogColor;\n"                         \
  "  vec4 uFogRange;\n"                         \
  "  vec4 uCameraPos;\n"                        \
  "};\n"

// Per-instance attributes of the 3D programs: the model matrix's columns, then the colour,
// the outline colour, the pattern's tiling and offset, and (texture, unlit, wave phases).
#define WB_INSTANCE_ATTRIBUTES               \
  "layout(location = 2) in vec4 aModel0;\n"  \
  "layout(location = 3) in vec4 aModel1;\n"  \
  "layout(location = 4) in vec4 aModel2;\n"  \
  "layout(location = 5) in vec4 aModel3;\n"  \
  "layout(location = 6) in vec4 aColor;\n"   \
  "layout(location = 7) in vec4 aOutline;\n" \
  "layout(location = 8) in vec4 aPattern;\n" \
  "layout(location = 9) in vec4 aParams;\n"

// Lit, flat-shaded meshes, drawn instanced by primitive. The face normal arrives flat from the
// triangle soup and turns with the model's cofactor matrix (right for mirrored and squashed
// models alike). Procedural textures are planar in world metres along the face's dominant
// axis, so scaled objects keep the pattern's size; "_Tiling" and "_Offset" shift it,
// "_QOffset_a2"/"_QOffset_l2" scroll the wave pattern.
const char* kMeshVertex = WB_FRAME_BLOCK WB_INSTANCE_ATTRIBUTES R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
out vec3 vWorld;
flat out vec3 vNormal;
flat out vec4 vColor;
flat out vec4 vPattern;
flat out vec4 vParams;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec3 c0 = model[0].xyz, c1 = model[1].xyz, c2 = model[2].xyz;
  mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
  float side = dot(c0, cross(c1, c2)) < 0.0 ? -1.0 : 1.0;
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = normalize(cofactor * aNormal) * side;
  vColor = aColor;
  vPattern = aPattern;
  vParams = aParams;
  gl_Position = uViewProj * world;
}
)";

const char* kMeshFragment = WB_FRAME_BLOCK R"(
in vec3 vWorld;
flat in vec3 vNormal;
flat in vec4 vColor;
flat in vec4 vPattern;
flat in vec4 vParams;
uniform highp sampler2DShadow uShadowMap;
layout(location = 0) out vec4 fragColor;

// Share of the light reaching this point: one filtered tap of the sun's depth map (the
// hardware compares and blends the four nearest texels), with a bias that grows on faces
// turned away from the light. Outside the map everything is lit.
float sunlight(float facing) {
  if (uLightDir.w < 0.5) return 1.0;
  vec4 p = uShadowViewProj * vec4(vWorld, 1.0);
  vec3 s = p.xyz / p.w * 0.5 + 0.5;
  if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
  float bias = 0.0003 + 0.0012 * (1.0 - facing);
  return texture(uShadowMap, vec3(s.xy, s.z - bias));
}

float hash(vec2 p) {
  return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

vec2 planarCoord(vec3 p, vec3 n) {
  vec3 a = abs(n);
  if (a.y >= a.x && a.y >= a.z) return p.xz;
  if (a.x >= a.z) return p.zy;
  return p.xy;
}

float pattern(vec2 uv) {
  int kind = int(vParams.x + 0.5);
  if (kind == 1) {  // checker
    vec2 c = floor(uv);
    return mod(c.x + c.y, 2.0) < 0.5 ? 1.0 : 0.82;
  }
  if (kind == 2) {  // grid lines
    vec2 f = abs(fract(uv) - 0.5);
    return max(f.x, f.y) > 0.46 ? 0.7 : 1.0;
  }
  if (kind == 3) {  // stripes
    return fract(uv.x * 0.5) < 0.5 ? 1.0 : 0.85;
  }
  if (kind == 4) {  // blocky noise
    return 0.9 + 0.1 * hash(floor(uv * 2.0));
  }
  if (kind == 5) {  // scrolling waves
    float w1 = sin((uv.x + vParams.z * 6.2832) * 1.3 + uv.y * 0.4);
    float w2 = sin((uv.y - vParams.w * 6.2832) * 1.7 - uv.x * 0.3);
    return 0.88 + 0.06 * w1 + 0.06 * w2;
  }
  return 1.0;
}

void main() {
  vec3 n = normalize(vNormal);
  vec2 tiling = vPattern.xy == vec2(0.0) ? vec2(1.0) : vPattern.xy;
  vec3 base = vColor.rgb * pattern(planarCoord(vWorld, n) * tiling + vPattern.zw);
  vec3 lit = base;
  if (vParams.y < 0.5) {
    float facing = max(dot(n, -uLightDir.xyz), 0.0);
    float diffuse = facing > 0.0 ? facing * sunlight(facing) : 0.0;
    vec3 ambient = mix(uGroundAmbient.rgb, uAmbient.rgb, n.y * 0.5 + 0.5);
    lit = base * (ambient + uLightColor.rgb * diffuse);
  }
  float dist = length(vWorld - uCameraPos.xyz);
  float fog = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
  fragColor = vec4(mix(lit, uFogColor.rgb, fog), vColor.a);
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
// colour up to the zenith, the ground colour below, and a soft glow around the sun.
const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform bool uOrtho;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 nearP = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 farP = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(farP.xyz / farP.w - nearP.xyz / nearP.w);
  float h = uOrtho ? vNdc.y * 0.5 + 0.1 : dir.y;
  vec3 sky = mix(uHorizon, uZenith, pow(clamp(h, 0.0, 1.0), 0.6));
  vec3 ground = mix(uHorizon, uGround, clamp(-h * 6.0, 0.0, 1.0));
  vec3 c = h >= 0.0 ? sky : ground;
  if (!uOrtho) {
    float sun = max(dot(dir, -uSunDir), 0.0);
    c += uSunColor * (pow(sun, 256.0) * 0.8 + pow(sun, 12.0) * 0.18);
  }
  fragColor = vec4(c, 1.0);
}
)";

// Flat 2D and world sprites. Mode 0: a rounded rectangle from its signed distance (local
// pixel position, half size, corner radius, edge softness); 1: an alpha mask (glyphs);
// 2: a baked signed-distance shape (sprites), crisp at any size; 3: a gradient that darkens
// towards the top (a sky backdrop); 4: a shade, solid over its left third and fading smoothly
// to clear at its right edge; 5: a solid fill (the inside of a rounded rectangle).
const char* kUiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in float aMode;
uniform mat4 uProj;
out vec2 vLocal;
out vec4 vColor;
flat out vec4 vShape;
flat out float vMode;
void main() {
  vLocal = aLocal;
  vColor = aColor;
  vShape = aShape;
  vMode = aMode;
  gl_Position = uProj * vec4(aPosition, 1.0);
}
)";

const char* kUiFragment = R"(
in vec2 vLocal;
in vec4 vColor;
flat in vec4 vShape;
flat in float vMode;
uniform sampler2D uTex;
layout(location = 0) out vec4 fragColor;

float roundedBox(vec2 p, vec2 halfSize, float r) {
  vec2 q = abs(p) - halfSize + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
  if (vMode > 4.5) {
    fragColor = vColor;
    return;
  }
  float alpha = 1.0;
  vec3 rgb = vColor.rgb;
  if (vMode < 0.5) {
    float r = min(vShape.z, min(vShape.x, vShape.y));
    float d = roundedBox(vLocal, vShape.xy, r);
    alpha = clamp(0.5 - d / max(vShape.w, 0.0001), 0.0, 1.0);
  } else if (vMode < 1.5) {
    alpha = texture(uTex, vLocal).r;
  } else if (vMode < 2.5) {
    float s = texture(uTex, vLocal).r;
    float w = max(fwidth(s), 0.0001);
    alpha = smoothstep(0.5 - w, 0.5 + w, s);
  } else if (vMode < 3.5) {
    rgb *= mix(0.7, 1.0, clamp(vLocal.y, 0.0, 1.0));
  } else {
    alpha = 1.0 - smoothstep(0.33, 1.0, vLocal.x);
  }
  fragColor = vec4(rgb, vColor.a * alpha);
}
)";

}  // namespace

const std::vector<ShaderSource>& shaderSources() {
  static const std::vector<ShaderSource> kSources = {
      {"mesh", kMeshVertex, kMeshFragment},
      {"shadow", kShadowVertex, kShadowFragment},
      {"outline", kOutlineVertex, kOutlineFragment},
      {"sky", kSkyVertex, kSkyFragment},
      {"ui", kUiVertex, kUiFragment},
  };
  return kSources;
}

const ShaderSource* shaderSource(const std::string& name) {
  for (const auto& s : shaderSources())
    if (name == s.name) return &s;
  return nullptr;
}

std::string withVersion(const char* body, GlslDialect dialect) {
  std::string head = dialect == GlslDialect::Core330
                         ? "#version 330 core\n"
                         : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  return head + body;
}

}  // namespace wb
