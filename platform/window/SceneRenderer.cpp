#include "platform/window/SceneRenderer.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Scene.h"
#include "platform/window/Frustum.h"
#include "platform/window/PrimitiveMesh.h"
#include "platform/window/SpriteBatch.h"
#include "platform/window/SpriteShapes.h"

namespace wb {
namespace {

constexpr Primitive kPrimitives[] = {Primitive::Box, Primitive::Sphere, Primitive::Capsule,
                                     Primitive::Cylinder, Primitive::Plane};
// Named vectors the mesh shader reads; each draw sets them all, so one material's values
// never leak into the next.
const char* const kShaderVectors[] = {"_Tiling",     "_Offset",     "_QOffset_cp", "_QOffset_a1",
                                      "_QOffset_l1", "_QOffset_a2", "_QOffset_l2"};
// The sun's depth map: its size in texels and the half-size in metres of the square it
// covers around the point ahead of the camera.
constexpr int kShadowMapSize = 1024;
constexpr float kShadowHalfSize = 40;
constexpr float kShadowDepth = 200;
// A large flat slab no caster stands below (a floor) only receives: its shadow would fall on
// nothing. Parts smaller than this cast shadows no bigger than a texel or two.
constexpr float kSlabMinSide = 10;
constexpr float kSlabFlatness = 0.125f;
constexpr float kStandingTolerance = 0.1f;
constexpr float kSmallestCaster = 0.2f;
// Outline width in pixels: thin on a small screen, a little wider on a tall one.
constexpr float kOutlineMinPixels = 1.5f;
constexpr float kOutlinePixelsPerHeight = 1 / 400.0f;
// With no light in the scene the sun stands high behind the viewer's left shoulder.
const Vec3 kDefaultLightDir = Vec3{0.35f, -0.8f, 0.45f}.normalized();

int textureIndex(const std::string& name) {
  static const char* const kNames[] = {"checker", "grid", "stripes", "noise", "waves"};
  for (int i = 0; i < 5; ++i)
    if (name == kNames[i]) return i + 1;
  return 0;
}

Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Cofactor matrix of the upper 3x3 (column-major), the normal transform up to scale.
void normalMatrix(const Mat4& m, float (&out)[9], float& determinant) {
  auto a = [&](int r, int c) { return m.at(r, c); };
  float c[3][3];
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 3; ++col) {
      int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (col + 1) % 3, c2 = (col + 2) % 3;
      c[r][col] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
    }
  determinant = a(0, 0) * c[0][0] + a(0, 1) * c[0][1] + a(0, 2) * c[0][2];
  float s = determinant < 0 ? -1.0f : 1.0f;
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 3; ++col) out[col * 3 + r] = c[r][col] * s;
}

Mat4 inverse(const Mat4& m) {
  // Gauss-Jordan on a copy; the matrices here (view-projections) are never singular.
  float a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) a[r][c] = m.at(r, c), a[r][c + 4] = r == c ? 1.0f : 0.0f;
  for (int c = 0; c < 4; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::abs(a[r][c]) > std::abs(a[pivot][c])) pivot = r;
    std::swap(a[c], a[pivot]);
    float d = a[c][c];
    if (std::abs(d) < 1e-12f) return Mat4{};
    for (float& v : a[c]) v /= d;
    for (int r = 0; r < 4; ++r)
      if (r != c) {
        float f = a[r][c];
        for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
      }
  }
  Mat4 out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out.at(r, c) = a[r][c + 4];
  return out;
}

bool isSlab(const Bounds& b) {
  Vec3 size = b.size();
  float side = std::min(size.x, size.z);
  return side >= kSlabMinSide && size.y <= side * kSlabFlatness;
}

}  // namespace

SceneRenderer::~SceneRenderer() {
  for (auto& m : meshes_) {
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
  }
  if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
}

bool SceneRenderer::initShadowMap() {
  glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return complete;
}

std::vector<const SceneRenderer::Item*> SceneRenderer::shadowCasters(
    const std::vector<Item>& opaque) {
  float lowestStanding = 1e30f;
  for (const Item& it : opaque)
    if (!isSlab(it.bounds)) lowestStanding = std::min(lowestStanding, it.bounds.min.y);
  std::vector<const Item*> casters;
  for (const Item& it : opaque) {
    if (!it.mesh->castShadow) continue;
    Vec3 size = it.bounds.size();
    if (std::max({size.x, size.y, size.z}) < kSmallestCaster) continue;
    if (isSlab(it.bounds) && it.bounds.max.y <= lowestStanding + kStandingTolerance) continue;
    casters.push_back(&it);
  }
  return casters;
}

bool SceneRenderer::drawShadowMap(const std::vector<Item>& opaque, Vec3 lightDir,
                                  const Camera& camera, Mat4& lightViewProj) {
  if (!shadowFbo_) return false;
  const SceneObject& eye = camera.object();
  Vec3 ahead = eye.forward();
  ahead.y = 0;
  Vec3 centre = eye.position() + ahead.normalized() * (kShadowHalfSize * 0.5f);
  Quat sunRotation = Quat::lookRotation(lightDir);
  // Whole-texel steps of the map's centre keep shadow edges still while the camera moves.
  float texel = 2 * kShadowHalfSize / kShadowMapSize;
  Vec3 local = sunRotation.inverse() * centre;
  local.x = std::round(local.x / texel) * texel;
  local.y = std::round(local.y / texel) * texel;
  centre = sunRotation * local;
  lightViewProj = Mat4::orthographic(kShadowHalfSize, 1, 1, kShadowDepth) *
                  Mat4::view(centre - lightDir * (kShadowDepth * 0.5f), sunRotation);

  // The map is kept while neither the sun's view nor any caster in it has moved.
  Frustum sunView(lightViewProj);
  std::vector<const Item*> casters;
  std::vector<float> signature(lightViewProj.m.begin(), lightViewProj.m.end());
  for (const Item* it : shadowCasters(opaque)) {
    if (!sunView.intersects(it->bounds)) continue;
    casters.push_back(it);
    signature.push_back(static_cast<float>(it->mesh->primitive));
    signature.insert(signature.end(), it->model.m.begin(), it->model.m.end());
  }
  if (signature == shadowSignature_) return true;
  shadowSignature_ = std::move(signature);

  GLint previous = 0, viewport[4] = {};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  // The map keeps the casters' far sides, so lit faces never shadow themselves.
  glCullFace(GL_FRONT);
  shadowProgram_.use();
  shadowProgram_.set("uViewProj", lightViewProj);
  for (const Item* it : casters) {
    shadowProgram_.set("uModel", it->model);
    drawPrimitive(it->mesh->primitive);
  }
  glBindVertexArray(0);
  glCullFace(GL_BACK);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  return true;
}

void SceneRenderer::drawPrimitive(Primitive p) {
  const MeshBuffer& b = meshes_[static_cast<std::size_t>(p)];
  glBindVertexArray(b.vao);
  glDrawArrays(GL_TRIANGLES, 0, b.count);
  ++drawCalls_;
}

bool SceneRenderer::init(GlslDialect dialect, std::string& error) {
  if (!meshProgram_.build(*shaderSource("mesh"), dialect, error)) return false;
  if (!skyProgram_.build(*shaderSource("sky"), dialect, error)) return false;
  if (!shadowProgram_.build(*shaderSource("shadow"), dialect, error)) return false;
  if (!outlineProgram_.build(*shaderSource("outline"), dialect, error)) return false;
  if (!initShadowMap()) {
    // Drawing goes on without shadows where depth textures cannot be rendered to.
    glDeleteFramebuffers(1, &shadowFbo_);
    shadowFbo_ = 0;
  }
  glGenVertexArrays(1, &skyVao_);
  for (Primitive p : kPrimitives) {
    PrimitiveMesh mesh = PrimitiveMesh::build(p);
    MeshBuffer& b = meshes_[static_cast<std::size_t>(p)];
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(PrimitiveMesh::Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveMesh::Vertex),
                          reinterpret_cast<const void*>(offsetof(PrimitiveMesh::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveMesh::Vertex),
                          reinterpret_cast<const void*>(offsetof(PrimitiveMesh::Vertex, normal)));
    b.count = static_cast<GLsizei>(mesh.vertices.size());
    b.bounds = {mesh.vertices[0].position, mesh.vertices[0].position};
    for (const auto& v : mesh.vertices) {
      b.bounds.min = {std::min(b.bounds.min.x, v.position.x),
                      std::min(b.bounds.min.y, v.position.y),
                      std::min(b.bounds.min.z, v.position.z)};
      b.bounds.max = {std::max(b.bounds.max.x, v.position.x),
                      std::max(b.bounds.max.y, v.position.y),
                      std::max(b.bounds.max.z, v.position.z)};
    }
  }
  glBindVertexArray(0);
  return true;
}

Mat4 SceneRenderer::worldMatrix(const SceneObject& o) {
  Mat4 local = Mat4::trs(o.localPosition, o.localRotation, o.localScale);
  return o.parent() ? worldMatrix(*o.parent()) * local : local;
}

Mat4 SceneRenderer::viewProjection(const Camera& camera, Vec2 screen) {
  float aspect = screen.y > 0 ? screen.x / screen.y : 1;
  const SceneObject& o = camera.object();
  Mat4 proj =
      camera.orthographic
          ? Mat4::orthographic(camera.orthographicSize, aspect, camera.nearClip, camera.farClip)
          : Mat4::perspective(camera.fieldOfView, aspect, camera.nearClip, camera.farClip);
  return proj * Mat4::view(o.position(), o.rotation());
}

void SceneRenderer::drawSky(const Camera& camera, const Mat4& viewProj, Vec3 lightDir,
                            Color horizon) {
  Color zenith = mix(camera.clearColor, Color::rgb(40, 90, 170), 0.35f);
  Color ground = mix(horizon, Color::rgb(60, 64, 72), 0.5f);
  // At the far plane behind the opaque meshes: only the pixels they left open are shaded.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  skyProgram_.use();
  skyProgram_.set("uInvViewProj", inverse(viewProj));
  skyProgram_.set("uOrtho", camera.orthographic ? 1 : 0);
  skyProgram_.set("uZenith", zenith.r, zenith.g, zenith.b);
  skyProgram_.set("uHorizon", horizon.r, horizon.g, horizon.b);
  skyProgram_.set("uGround", ground.r, ground.g, ground.b);
  skyProgram_.set("uSunDir", lightDir.x, lightDir.y, lightDir.z);
  skyProgram_.set("uSunColor", 1.0f, 0.95f, 0.8f);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

void SceneRenderer::drawMesh(const MeshRenderer& mesh, const Mat4& model) {
  const Material& mat = *mesh.material;
  float normals[9];
  float det = 1;
  normalMatrix(model, normals, det);
  // A mirrored object turns its triangles inside out; flip the winding to keep culling right.
  glFrontFace(det < 0 ? GL_CCW : GL_CW);
  meshProgram_.set("uModel", model);
  meshProgram_.set("uNormalMatrix", normals);
  meshProgram_.set("uColor", mat.color.r, mat.color.g, mat.color.b, mat.color.a);
  meshProgram_.set("uTexture", textureIndex(mat.texture));
  meshProgram_.set("uUnlit", mat.unlit ? 1 : 0);
  for (const char* name : kShaderVectors) {
    auto v = mat.vector(name);
    meshProgram_.set(name, v[0], v[1], v[2], v[3]);
  }
  for (const auto& [name, v] : mat.vectors) meshProgram_.set(name, v[0], v[1], v[2], v[3]);
  drawPrimitive(mesh.primitive);
}

void SceneRenderer::drawOutlines(const std::vector<Item>& outlined, const Camera& camera,
                                 const Mat4& viewProj, Vec2 screen) {
  if (outlined.empty()) return;
  const float height = std::max(screen.y, 1.0f);
  const float pixelWorld = camera.orthographic
                               ? 2 * camera.orthographicSize / height
                               : 2 * std::tan(camera.fieldOfView * 0.5f * kDegToRad) / height;
  outlineProgram_.use();
  outlineProgram_.set("uViewProj", viewProj);
  outlineProgram_.set("uWidth", std::max(kOutlineMinPixels, height * kOutlinePixelsPerHeight));
  outlineProgram_.set("uPixelWorld", pixelWorld);
  outlineProgram_.set("uOrtho", camera.orthographic ? 1 : 0);
  glDepthMask(GL_FALSE);
  for (const Item& it : outlined) {
    float normals[9];
    float det = 1;
    normalMatrix(it.model, normals, det);
    glFrontFace(det < 0 ? GL_CCW : GL_CW);
    const Color c = it.mesh->material->outline;
    outlineProgram_.set("uModel", it.model);
    outlineProgram_.set("uColor", c.r, c.g, c.b, c.a);
    drawPrimitive(it.mesh->primitive);
  }
  glDepthMask(GL_TRUE);
  meshProgram_.use();
}

void SceneRenderer::draw(const Scene& scene, Vec2 screen, SpriteBatch& sprites) {
  drawCalls_ = 0;
  Camera* camera = Camera::main(scene);
  if (!camera) {
    glClearColor(0.06f, 0.07f, 0.11f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  const Light* light = nullptr;
  for (Light* l : scene.findAll<Light>())
    if (l->enabled()) {
      light = l;
      break;
    }
  Vec3 lightDir = light ? light->object().forward().normalized() : kDefaultLightDir;
  Color horizon = light ? light->fogColor : mix(camera->clearColor, Color{1, 1, 1, 1}, 0.35f);
  Mat4 viewProj = viewProjection(*camera, screen);
  Vec3 eye = camera->object().position();
  Vec3 forward = camera->object().forward();
  std::vector<Item> opaque, translucent;
  for (const MeshRenderer* m : scene.findAll<MeshRenderer>()) {
    if (!m->enabled() || !m->material) continue;
    Mat4 model = worldMatrix(m->object());
    Bounds bounds =
        Bounds::transformed(meshes_[static_cast<std::size_t>(m->primitive)].bounds, model);
    Item it{m, model, (m->object().position() - eye).dot(forward), bounds};
    (m->material->color.a < 1 ? translucent : opaque).push_back(it);
  }
  // The sun's pass goes first, so the screen's pass runs start to end without waiting on it.
  Mat4 lightViewProj;
  bool shadows = light && drawShadowMap(opaque, lightDir, *camera, lightViewProj);
  glClearColor(0.06f, 0.07f, 0.11f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  Frustum view(viewProj);
  auto unseen = [&](const Item& it) { return !view.intersects(it.bounds); };
  std::erase_if(opaque, unseen);
  std::erase_if(translucent, unseen);
  // Front to back, so nearer meshes hide the pixels behind them before they are shaded.
  std::sort(opaque.begin(), opaque.end(),
            [](const Item& a, const Item& b) { return a.depth < b.depth; });

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  meshProgram_.use();
  meshProgram_.set("uViewProj", viewProj);
  Color lc = light ? light->color * light->intensity : Color{1, 0.97f, 0.9f, 1};
  Color amb = light ? light->ambient : Color::rgb(90, 100, 120);
  Color groundAmb = amb * 0.55f;
  meshProgram_.set("uLightDir", lightDir.x, lightDir.y, lightDir.z);
  meshProgram_.set("uLightColor", lc.r, lc.g, lc.b);
  meshProgram_.set("uAmbient", amb.r, amb.g, amb.b);
  meshProgram_.set("uGroundAmbient", groundAmb.r, groundAmb.g, groundAmb.b);
  meshProgram_.set("uFogColor", horizon.r, horizon.g, horizon.b);
  meshProgram_.set("uFogRange", light ? light->fogStart : 1e6f, light ? light->fogEnd : 2e6f);
  meshProgram_.set("uCameraPos", eye.x, eye.y, eye.z);
  meshProgram_.set("uShadows", shadows ? 1 : 0);
  meshProgram_.set("uShadowViewProj", lightViewProj);
  meshProgram_.set("uShadowMap", 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows ? shadowTexture_ : 0);
  glActiveTexture(GL_TEXTURE0);

  // Outlined meshes go last among the opaque ones, over their own outlines; the sky goes
  // before the outlines, which write no depth of their own.
  std::vector<Item> outlined;
  for (const Item& it : opaque)
    if (it.mesh->material->outline.a > 0)
      outlined.push_back(it);
    else
      drawMesh(*it.mesh, it.model);
  glFrontFace(GL_CW);
  drawSky(*camera, viewProj, lightDir, horizon);
  drawOutlines(outlined, *camera, viewProj, screen);
  for (const Item& it : outlined) drawMesh(*it.mesh, it.model);
  std::sort(translucent.begin(), translucent.end(),
            [](const Item& a, const Item& b) { return a.depth > b.depth; });
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const Item& it : translucent) drawMesh(*it.mesh, it.model);
  glBindVertexArray(0);
  glFrontFace(GL_CW);
  glDisable(GL_CULL_FACE);

  // World sprites: translucent, back to front, tested against the meshes but not writing depth.
  std::vector<std::pair<float, const SpriteRenderer*>> spriteItems;
  for (const SpriteRenderer* s : scene.findAll<SpriteRenderer>())
    if (s->enabled()) spriteItems.push_back({(s->object().position() - eye).dot(forward), s});
  std::stable_sort(spriteItems.begin(), spriteItems.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [depth, s] : spriteItems) {
    Vec2 size = s->boundsSize();
    Rect r{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    Color c{s->color.r * s->sprite.tint.r, s->color.g * s->sprite.tint.g,
            s->color.b * s->sprite.tint.b, s->color.a * s->sprite.tint.a};
    sprites.begin(viewProj * worldMatrix(s->object()), true);
    // Unknown names are plain rectangles in the world (backgrounds), not rounded cards.
    if (SpriteShapes::known(s->sprite.name) || s->sprite.name == SpriteBatch::kGradientSprite)
      sprites.sprite(r, s->sprite.name, c);
    else
      sprites.roundedRect(r, c, 0, 0.001f * std::max(size.x, size.y));
  }
  sprites.flush();
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace wb
