/*
 * Draws a scene through its main camera: meshes, sky, outlines and world sprites, with a sun depth
 * map behind the shadows. init() has to succeed first, as draw() relies on the programs, buffers
 * and primitive meshes it makes. In draw(), mesh renderers become Items, which are culled and
 * sorted, and addRuns() turns them into Runs that point into one shared float list, instances_.
 * That list is uploaded once, after the last addRuns() and before the first drawRuns(). The two
 * shadow maps outlive the frame: motion_ separates still casters from moving ones, and the stored
 * signatures tell whether a map has to be redrawn.
 */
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
#include "platform/window/RenderScalePolicy.h"
#include "platform/window/SpriteBatch.h"
#include "platform/window/SpriteShapes.h"

namespace wb {
namespace {

// init() builds one mesh for each entry and stores it in meshes_ at the enum's value. That array
// has five slots, so a new primitive needs an entry here and room there.
constexpr Primitive kPrimitives[] = {Primitive::Box, Primitive::Sphere, Primitive::Capsule,
                                     Primitive::Cylinder, Primitive::Plane};
// Floats per instance: the model matrix, colour, outline colour, pattern and parameters.
constexpr std::size_t kInstanceFloats = 32;
// The uniform buffer binding point where the programs' "Frame" block and the buffer bound in
// draw() meet.
constexpr GLuint kFrameBinding = 0;
// Side in texels of both maps. They share it because the live map starts as a one-to-one copy of
// the settled one.
constexpr int kShadowMapSize = ShadowFit::kMapSize;
// Frames a caster keeps its placement before it counts as standing still: a second, so one
// that only pauses does not send the cached map back and forth.
constexpr int kSettleFrames = 60;
// A large flat slab no caster stands below (a floor) only receives: its shadow would fall on
// nothing. Parts smaller than this cast shadows no bigger than a texel or two.
constexpr float kSlabMinSide = 10;
// Greatest height as a share of the shorter horizontal side: an eighth, so a 40 by 16 slab may be
// up to 2 high.
constexpr float kSlabFlatness = 0.125f;
// How far, in world units, a slab's top may rise above the lowest underside of the other meshes
// and still count as having nothing below it.
constexpr float kStandingTolerance = 0.1f;
// Compared with the longest side of a mesh's world bounds.
constexpr float kSmallestCaster = 0.2f;
// Outline width in pixels: thin on a small screen, a little wider on a tall one.
constexpr float kOutlineMinPixels = 1.5f;
// A screen 1080 high gives 2.7 pixels; at 600 and below the minimum of 1.5 takes over.
constexpr float kOutlinePixelsPerHeight = 1 / 400.0f;
// With no light in the scene the sun stands high behind the viewer's left shoulder.
const Vec3 kDefaultLightDir = Vec3{0.35f, -0.8f, 0.45f}.normalized();

// Linear from a at t = 0 to b at t = 1. The result is opaque whatever alpha the inputs have.
Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Judges the world bounds with y as height: 20 by 16 and 2 high passes (16 * 0.125 = 2), 2.5 high
// does not. A tilted floor has taller bounds and can stop counting as a slab.
bool isSlab(const Bounds& b) {
  Vec3 size = b.size();
  float side = std::min(size.x, size.z);
  return side >= kSlabMinSide && size.y <= side * kSlabFlatness;
}

// Expands the rotation and scale part along its first row. Only the sign matters to draw(): a
// scale of (-1, 1, 1) gives -1 and means mirrored, while (-1, -1, 1) gives 1, as two flips cancel
// out.
float determinant3(const Mat4& m) {
  auto a = [&](int r, int c) { return m.at(r, c); };
  return a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) -
         a(0, 1) * (a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)) +
         a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
}

// The far plane is a parameter so that draw() can ask for a shorter slice of the same view when it
// fits the shadows.
Mat4 projection(const Camera& camera, float aspect, float farClip) {
  return camera.orthographic
             ? Mat4::orthographic(camera.orthographicSize, aspect, camera.nearClip, farClip)
             : Mat4::perspective(camera.fieldOfView, aspect, camera.nearClip, farClip);
}

// Fills one four-float slot of the uniform block; taking the array by reference makes the compiler
// check its length.
void put(float (&out)[4], float x, float y, float z, float w) {
  out[0] = x, out[1] = y, out[2] = z, out[3] = w;
}

}  // namespace

// Needs the GL context current if init() ran. The names start at zero, so an init() that stopped
// halfway leaves only what it had made to be deleted.
SceneRenderer::~SceneRenderer() {
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (frameUbo_) glDeleteBuffers(1, &frameUbo_);
  for (auto& m : meshes_) {
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
  }
  if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
  settledMap_.destroy();
  liveMap_.destroy();
}

// Zeroing the names makes a second call harmless: init() may already have dropped the maps before
// the destructor gets here.
void SceneRenderer::DepthMap::destroy() {
  if (fbo) glDeleteFramebuffers(1, &fbo);
  if (texture) glDeleteTextures(1, &texture);
  fbo = texture = 0;
}

// Returns false when the framebuffer is incomplete, but keeps the names it generated, so the
// caller has to call destroy(). The framebuffer binding is put back; the active unit's 2D texture
// binding is left at zero.
bool SceneRenderer::DepthMap::make() {
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Allocates storage without data. Both maps must have the same depth format, or the depth blit
  // in drawShadowMaps() would be an error.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A lookup now yields the result of comparing a reference depth with the stored one (lit when
  // less or equal) rather than the depth itself, so the shader must read it through a shadow
  // sampler.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  // There is no colour attachment, so drawing and reading colour are both switched off; some
  // desktop GL versions call the framebuffer incomplete otherwise. ES has no single-buffer
  // glDrawBuffer, hence the array form.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return complete;
}

// Takes two passes, since the lowest underside must be known before a slab can be judged. The
// result points into `opaque`, which must not grow or move while the pointers are in use.
std::vector<const SceneRenderer::Item*> SceneRenderer::shadowCasters(
    const std::vector<Item>& opaque) {
  // With nothing but slabs in the scene this stays huge, so none of them casts.
  float lowestStanding = 1e30f;
  for (const Item& it : opaque)
    if (!it.slab) lowestStanding = std::min(lowestStanding, it.bounds.min.y);
  std::vector<const Item*> casters;
  for (const Item& it : opaque) {
    if (!it.mesh->castShadow) continue;
    Vec3 size = it.bounds.size();
    // Goes by the longest side, so a pole 0.05 thick and 3 high still casts.
    if (std::max({size.x, size.y, size.z}) < kSmallestCaster) continue;
    // With boxes standing at 0, a floor whose top is at 0 is skipped and a roof at 5 stays. If
    // some mesh reaches down to -1, the floor casts too, as 0 is above -0.9.
    if (it.slab && it.bounds.max.y <= lowestStanding + kStandingTolerance) continue;
    casters.push_back(&it);
  }
  return casters;
}

// Stops at the first program that fails to build and returns false. Missing shadow maps are no
// failure.
bool SceneRenderer::init(GlslDialect dialect, std::string& error) {
  const GLubyte* renderer = glGetString(GL_RENDERER);
  softwareRasterizer_ =
      renderer && RenderScalePolicy::isSoftwareRasterizer(reinterpret_cast<const char*>(renderer));
  // One program for each pair of pattern and lighting, so the shader need not branch on them. The
  // slot is pattern * 3 + lighting: pattern 2 with lighting value 1 lands in slot 7.
  for (int pattern = 0; pattern < kMeshPatterns; ++pattern)
    for (MeshLighting l : {MeshLighting::Unlit, MeshLighting::Lit, MeshLighting::Shadowed}) {
      GlProgram& p = meshPrograms_[static_cast<std::size_t>(meshVariant(pattern, l))];
      if (!p.build(*shaderSource("mesh"), dialect, error, meshDefines(pattern, l))) return false;
      p.bindBlock("Frame", kFrameBinding);
      // A uniform is written to the program in use, so use() precedes set(). The value is texture
      // unit 1, where draw() binds the sun's map.
      p.use();
      p.set("uShadowMap", 1);
    }
  if (!skyProgram_.build(*shaderSource("sky"), dialect, error)) return false;
  if (!shadowProgram_.build(*shaderSource("shadow"), dialect, error)) return false;
  if (!outlineProgram_.build(*shaderSource("outline"), dialect, error)) return false;
  // Drawing goes on without shadows where depth textures cannot be rendered to.
  shadowMaps_ = settledMap_.make() && liveMap_.make();
  // Both or neither: the live map is built from the settled one. If the first make() fails the
  // second is not tried, and destroying its zero names does nothing.
  if (!shadowMaps_) settledMap_.destroy(), liveMap_.destroy();
  // The sky has no vertex buffer, but a core profile still needs a vertex array bound to draw.
  glGenVertexArrays(1, &skyVao_);
  glGenBuffers(1, &instanceVbo_);
  glGenBuffers(1, &frameUbo_);
  glBindBuffer(GL_UNIFORM_BUFFER, frameUbo_);
  // Reserves the block's storage once; draw() overwrites the contents each frame.
  glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
  glBindBuffer(GL_UNIFORM_BUFFER, 0);
  outlineProgram_.bindBlock("Frame", kFrameBinding);
  for (Primitive p : kPrimitives) {
    PrimitiveMesh mesh = PrimitiveMesh::build(p);
    MeshBuffer& b = meshes_[static_cast<std::size_t>(p)];
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    // The vertex array records these attribute pointers together with the buffer bound when they
    // are set, so the binding order here matters.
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
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Attributes 2 to 9 (32 / 4 = 8 columns) advance once per instance instead of once per vertex.
    // Their pointers are left to drawRuns(), as they change with each run.
    for (GLuint column = 0; column < kInstanceFloats / 4; ++column) {
      glEnableVertexAttribArray(2 + column);
      glVertexAttribDivisor(2 + column, 1);
    }
    b.count = static_cast<GLsizei>(mesh.vertices.size());
    // Seeds the box with a real vertex, so the origin is not included by accident. The mesh must
    // have at least one vertex.
    b.bounds = {mesh.vertices[0].position, mesh.vertices[0].position};
    for (const auto& v : mesh.vertices) b.bounds.include(v.position);
  }
  glBindVertexArray(0);
  return true;
}

// Call it once a frame: each call advances the frame number and the still counts. The flags match
// `casters` by index. A caster first seen in call 1 and never moved settles in call 61, and any
// change in its matrix, however small, starts the count again.
std::vector<bool> SceneRenderer::settled(const std::vector<const Item*>& casters) {
  ++frame_;
  std::vector<bool> out;
  out.reserve(casters.size());
  for (const Item* it : casters) {
    auto [entry, added] = motion_.try_emplace(it->mesh, Motion{it->model, 0, frame_});
    Motion& m = entry->second;
    if (!added && m.model.m == it->model.m) {
      // Capped at the threshold, so the count cannot overflow in a long session.
      m.stillFrames = std::min(m.stillFrames + 1, kSettleFrames);
    } else {
      m.model = it->model;
      m.stillFrames = 0;
    }
    // The sweep below drops entries without this frame's mark.
    m.seen = frame_;
    out.push_back(m.stillFrames >= kSettleFrames);
  }
  // Meshes gone from the scene leave, so a new one at a freed address starts afresh.
  std::erase_if(motion_, [this](const auto& entry) { return entry.second.seen != frame_; });
  return out;
}

// Flattens the view and casters into numbers that can be compared: 16 floats, then 17 per caster,
// so ten casters give 186. Order counts, so a mere reshuffle of the casters also causes a redraw.
std::vector<float> SceneRenderer::depthSignature(const Mat4& lightViewProj,
                                                 const std::vector<const Item*>& casters) {
  std::vector<float> signature(lightViewProj.m.begin(), lightViewProj.m.end());
  for (const Item* it : casters) {
    signature.push_back(static_cast<float>(it->mesh->primitive));
    signature.insert(signature.end(), it->model.m.begin(), it->model.m.end());
  }
  return signature;
}

// Appends to instances_, so it belongs between the clear and the upload in draw(). It stores the
// new signatures straight away, so the plan has to be drawn in the same frame, or later frames
// would take a stale map for a current one. The lists come by value because they are sorted here,
// after their signatures are taken.
SceneRenderer::ShadowPlan SceneRenderer::planShadowMaps(std::vector<const Item*> settled,
                                                        std::vector<const Item*> moving,
                                                        const Mat4& lightViewProj) {
  ShadowPlan plan;
  std::vector<float> settledSignature = depthSignature(lightViewProj, settled);
  plan.drawSettled = settledSignature != settledSignature_;
  if (plan.drawSettled) settledSignature_ = std::move(settledSignature);
  plan.sampled = &settledMap_;
  if (!moving.empty()) {
    std::vector<float> liveSignature = depthSignature(lightViewProj, moving);
    // The live map contains a copy of the settled one, so redrawing that makes it stale even when
    // the moving casters are unchanged.
    plan.drawLive = plan.drawSettled || liveSignature != liveSignature_;
    if (plan.drawLive) liveSignature_ = std::move(liveSignature);
    plan.sampled = &liveMap_;
  } else {
    // Forces a redraw when something moves again. The settled map may change meanwhile, and a
    // mover back at its old placement would otherwise match the old signature and bring back an
    // outdated live map.
    liveSignature_.clear();
  }
  // Nearest the sun first, so the depth test turns away what lies behind.
  const Vec3 towardsLight{lightViewProj.at(2, 0), lightViewProj.at(2, 1), lightViewProj.at(2, 2)};
  // Primitive and winding come first to keep runs long, and depth orders only within them. min +
  // max is twice the centre, which sorts the same as the centre.
  auto inOrder = [towardsLight](const Item* a, const Item* b) {
    if (a->mesh->primitive != b->mesh->primitive) return a->mesh->primitive < b->mesh->primitive;
    if (a->mirrored != b->mirrored) return a->mirrored < b->mirrored;
    return towardsLight.dot(a->bounds.min + a->bounds.max) <
           towardsLight.dot(b->bounds.min + b->bounds.max);
  };
  if (plan.drawSettled) {
    std::sort(settled.begin(), settled.end(), inOrder);
    plan.settled = addRuns(settled, false);
  }
  if (plan.drawLive) {
    std::sort(moving.begin(), moving.end(), inOrder);
    plan.moving = addRuns(moving, false);
  }
  return plan;
}

// Needs the instances uploaded. Puts back the framebuffer and viewport but not the depth function,
// so draw() sets its own state afterwards.
void SceneRenderer::drawShadowMaps(const ShadowPlan& plan, const Mat4& lightViewProj) {
  if (!plan.drawSettled && !plan.drawLive) return;
  GLint previous = 0, viewport[4] = {};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // glClear obeys the depth mask, so it has to be on before the clear below.
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  // The maps keep the casters' far sides, so lit faces never shadow themselves.
  glCullFace(GL_FRONT);
  shadowProgram_.use();
  shadowProgram_.set("uViewProj", lightViewProj);
  if (plan.drawSettled) {
    glBindFramebuffer(GL_FRAMEBUFFER, settledMap_.fbo);
    glClear(GL_DEPTH_BUFFER_BIT);
    drawRuns(plan.settled);
  }
  if (plan.drawLive) {
    // Starts the live map from the still casters' depths, then draws only the moving ones over
    // them. The copy covers the whole map, so no clear is needed; depth can only be blitted with
    // nearest filtering.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, settledMap_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, liveMap_.fbo);
    glBlitFramebuffer(0, 0, kShadowMapSize, kShadowMapSize, 0, 0, kShadowMapSize, kShadowMapSize,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, liveMap_.fbo);
    drawRuns(plan.moving);
  }
  glCullFace(GL_BACK);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

// Only neighbours merge, so callers sort first: box, box, sphere, box on an empty list gives runs
// starting at 0, 2 and 3 with counts 2, 1 and 1.
std::vector<SceneRenderer::Run> SceneRenderer::addRuns(const std::vector<const Item*>& items,
                                                       bool byVariant) {
  std::vector<Run> runs;
  for (const Item* it : items) {
    // Counted over the whole frame's list, not this call's items, so runs from different calls can
    // share one buffer.
    const GLsizei index = static_cast<GLsizei>(instances_.size() / kInstanceFloats);
    if (runs.empty() || runs.back().primitive != it->mesh->primitive ||
        runs.back().mirrored != it->mirrored || (byVariant && runs.back().variant != it->variant))
      runs.push_back({it->mesh->primitive, it->mirrored, it->variant, index, 0});
    ++runs.back().count;
    // Not checked for null: draw() leaves out renderers without a material.
    const Material& mat = *it->mesh->material;
    auto tiling = mat.vector("_Tiling"), offset = mat.vector("_Offset");
    // Four groups of four that follow the matrix and reach the shaders as attributes 6 to 9:
    // colour, outline, tiling with offset, and parameters. Order and count must agree with the
    // shader inputs; the two zeros keep the last group full.
    const float instance[kInstanceFloats - 16] = {mat.color.r,
                                                  mat.color.g,
                                                  mat.color.b,
                                                  mat.color.a,
                                                  mat.outline.r,
                                                  mat.outline.g,
                                                  mat.outline.b,
                                                  mat.outline.a,
                                                  tiling[0],
                                                  tiling[1],
                                                  offset[0],
                                                  offset[1],
                                                  0,
                                                  0,
                                                  mat.vector("_QOffset_a2")[1],
                                                  mat.vector("_QOffset_l2")[1]};
    instances_.insert(instances_.end(), it->model.m.begin(), it->model.m.end());
    instances_.insert(instances_.end(), std::begin(instance), std::end(instance));
  }
  return runs;
}

// Replacing the whole store each frame lets the driver hand out fresh memory instead of waiting
// for draws that still read the old one.
void SceneRenderer::uploadInstances() {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)),
               instances_.data(), GL_STREAM_DRAW);
}

// Without `meshVariants` the caller must already have a program in use. The instance buffer is
// bound first because glVertexAttribPointer captures the current binding.
void SceneRenderer::drawRuns(const std::vector<Run>& runs, bool meshVariants) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  constexpr GLsizei stride = kInstanceFloats * sizeof(float);
  // Matches no variant, so the first run always selects its program; later runs switch only when
  // the variant changes.
  int variant = -1;
  for (const Run& run : runs) {
    if (meshVariants && run.variant != variant) {
      variant = run.variant;
      meshPrograms_[static_cast<std::size_t>(variant)].use();
    }
    const MeshBuffer& b = meshes_[static_cast<std::size_t>(run.primitive)];
    glBindVertexArray(b.vao);
    // GL 3.3 and ES 3.0 have no base instance: the attributes start at the run instead.
    for (GLuint column = 0; column < kInstanceFloats / 4; ++column) {
      // In bytes: for a run starting at instance 3, column 1 begins at (3 * 32 + 4) * 4 = 400.
      const std::size_t offset =
          (static_cast<std::size_t>(run.first) * kInstanceFloats + column * 4) * sizeof(float);
      glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offset));
    }
    // A mirrored object turns its triangles inside out; flip the winding to keep culling right.
    glFrontFace(run.mirrored ? GL_CCW : GL_CW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, b.count, run.count);
    ++drawCalls_;
  }
  glBindVertexArray(0);
  glFrontFace(GL_CW);
}

// Walks up to the root; the parent's matrix stands on the left, so the object's own transform
// applies first. Nothing is cached, so the cost grows with the depth of the hierarchy.
Mat4 SceneRenderer::worldMatrix(const SceneObject& o) {
  Mat4 local = Mat4::trs(o.localPosition, o.localRotation, o.localScale);
  return o.parent() ? worldMatrix(*o.parent()) * local : local;
}

Mat4 SceneRenderer::viewProjection(const Camera& camera, Vec2 screen) {
  // A screen of zero height, such as a minimised window, gets a square aspect instead of a
  // division by zero.
  float aspect = screen.y > 0 ? screen.x / screen.y : 1;
  const SceneObject& o = camera.object();
  return projection(camera, aspect, camera.farClip) * Mat4::view(o.position(), o.rotation());
}

// Belongs after the plain opaque meshes, whose depth rejects the covered sky pixels, and before
// anything blended. The view-projection must be invertible, as its inverse goes to the shader.
void SceneRenderer::drawSky(const Camera& camera, const Mat4& viewProj, Vec3 lightDir,
                            Color horizon) {
  Color zenith = mix(camera.clearColor, Color::rgb(40, 90, 170), 0.35f);
  Color ground = mix(horizon, Color::rgb(60, 64, 72), 0.5f);
  // At the far plane behind the opaque meshes: only the pixels they left open are shaded.
  glEnable(GL_DEPTH_TEST);
  // Cleared depth equals the far plane, so a strict "less" would reject the sky everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  skyProgram_.use();
  skyProgram_.set("uInvViewProj", viewProj.inverted());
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
  // The outlined meshes drawn later write depth and expect culling to be on.
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

// Takes the same runs that draw() then draws as meshes, so their instances are stored once and
// used twice.
void SceneRenderer::drawOutlines(const std::vector<Run>& runs, const Camera& camera, Vec2 screen) {
  if (runs.empty()) return;
  const float height = std::max(screen.y, 1.0f);
  // World size of one pixel: constant for an orthographic camera, per unit of distance for a
  // perspective one. Orthographic size 5 on 1000 pixels gives 0.01; a 90 degree view gives 0.002,
  // or 0.02 at distance 10. uOrtho tells the shader which case holds.
  const float pixelWorld = camera.orthographic
                               ? 2 * camera.orthographicSize / height
                               : 2 * std::tan(camera.fieldOfView * 0.5f * kDegToRad) / height;
  outlineProgram_.use();
  outlineProgram_.set("uWidth", std::max(kOutlineMinPixels, height * kOutlinePixelsPerHeight));
  outlineProgram_.set("uPixelWorld", pixelWorld);
  outlineProgram_.set("uOrtho", camera.orthographic ? 1 : 0);
  // If outlines wrote depth, they could hide parts of the meshes drawn over them next.
  glDepthMask(GL_FALSE);
  drawRuns(runs);
  glDepthMask(GL_TRUE);
}

// Up to uploadInstances() the work is gathering, sorting and recording; the draws follow. With no
// main camera it returns early and leaves the shadow caches as they were.
void SceneRenderer::draw(const Scene& scene, Vec2 screen, SpriteBatch& sprites) {
  drawCalls_ = 0;
  Camera* camera = Camera::main(scene);
  if (!camera) {
    glClearColor(0.06f, 0.07f, 0.11f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  // The first enabled light found is the sun; any others are ignored.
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
  const bool shadows = light && shadowMaps_ && shadowsWanted_;
  std::vector<Item> opaque, translucent;
  // Starts at the eye, so the box is valid even with no meshes.
  Bounds world{eye, eye};
  for (const MeshRenderer* m : scene.findAll<MeshRenderer>()) {
    if (!m->enabled() || !m->material) continue;
    const Material& mat = *m->material;
    Mat4 model = worldMatrix(m->object());
    Bounds bounds =
        Bounds::transformed(meshes_[static_cast<std::size_t>(m->primitive)].bounds, model);
    // Done before any culling: a mesh out of view can still throw a shadow into it.
    world.include(bounds);
    // Depth is measured along the view direction, not as straight distance, and is negative behind
    // the camera.
    Item it{m,
            model,
            (m->object().position() - eye).dot(forward),
            bounds,
            determinant3(model) < 0,
            isSlab(bounds),
            meshPattern(mat.texture)};
    (mat.color.a < 1 ? translucent : opaque).push_back(it);
  }
  if (shadows) {
    const float aspect = screen.y > 0 ? screen.x / screen.y : 1;
    // Shadows are fitted to the near part of the view only, which spends the map's texels where
    // they show most.
    const float reach = std::min(camera->farClip, ShadowFit::kShadowDistance);
    const Mat4 slice = projection(*camera, aspect, reach) *
                       Mat4::view(camera->object().position(), camera->object().rotation());
    shadowFit_.update(lightDir, slice, world, eye);
  }
  // With shadows off the frustum made from this is never consulted, because `shadows` is tested
  // first.
  const Mat4 lightViewProj = shadows ? shadowFit_.viewProjection() : Mat4{};
  // Outside the sun's map every point is lit: what lies wholly beyond it skips the lookup.
  const Frustum sunView(lightViewProj);
  // Has to follow the shadow fit, which decides Shadowed or Lit, and precede the sorting and
  // addRuns(), which group by variant.
  for (std::vector<Item>* items : {&opaque, &translucent})
    for (Item& it : *items) {
      const MeshLighting lighting = it.mesh->material->unlit ? MeshLighting::Unlit
                                    : shadows && sunView.intersects(it.bounds)
                                        ? MeshLighting::Shadowed
                                        : MeshLighting::Lit;
      it.variant = meshVariant(it.pattern, lighting);
    }

  std::vector<const Item*> settledCasters, movingCasters;
  if (shadows) {
    const std::vector<const Item*> casters = shadowCasters(opaque);
    // Asks about all casters before the cull below, so one outside the sun's view keeps its still
    // count.
    const std::vector<bool> still = settled(casters);
    for (std::size_t i = 0; i < casters.size(); ++i)
      if (sunView.intersects(casters[i]->bounds))
        (still[i] ? settledCasters : movingCasters).push_back(casters[i]);
  }
  Frustum view(viewProj);
  auto unseen = [&](const Item& it) { return !view.intersects(it.bounds); };
  auto byKind = [](const Item* a, const Item* b) {
    // A floor goes after what stands on it, which hides much of it.
    if (a->slab != b->slab) return b->slab;
    // Variant, primitive and winding are what split runs, so they outrank depth: some overdraw is
    // accepted for fewer draw calls.
    if (a->variant != b->variant) return a->variant < b->variant;
    if (a->mesh->primitive != b->mesh->primitive) return a->mesh->primitive < b->mesh->primitive;
    if (a->mirrored != b->mirrored) return a->mirrored < b->mirrored;
    return a->depth < b->depth;  // front to back: nearer meshes hide what is behind them
  };
  // Outlined meshes go last among the opaque ones, over their own outlines.
  std::vector<const Item*> plain, outlined, blended;
  for (const Item& it : opaque)
    if (!unseen(it)) (it.mesh->material->outline.a > 0 ? outlined : plain).push_back(&it);
  for (const Item& it : translucent)
    if (!unseen(it)) blended.push_back(&it);
  std::sort(plain.begin(), plain.end(), byKind);
  std::sort(outlined.begin(), outlined.end(), byKind);
  // Blending depends on order, so depth alone decides here and runs form only where neighbours
  // happen to match. The stable sort keeps equal depths in scene order, which avoids flicker.
  std::stable_sort(blended.begin(), blended.end(),
                   [](const Item* a, const Item* b) { return a->depth > b->depth; });
  instances_.clear();
  const std::vector<Run> plainRuns = addRuns(plain, true), outlinedRuns = addRuns(outlined, true),
                         blendedRuns = addRuns(blended, true);
  // The shadow runs go into the same instance list, so planning must come before the upload.
  const ShadowPlan shadowPlan =
      shadows ? planShadowMaps(std::move(settledCasters), std::move(movingCasters), lightViewProj)
              : ShadowPlan{};
  uploadInstances();

  // The sun's pass goes first, so the screen's pass runs start to end without waiting on it.
  if (shadows) drawShadowMaps(shadowPlan, lightViewProj);
  // The sky fills every pixel the meshes leave open. A tiling GPU wants the clear, which
  // spares it loading the old frame; a software rasterizer would only write each pixel twice.
  glClearColor(0.06f, 0.07f, 0.11f, 1);
  // Depth is cleared either way, as the meshes and the sky are tested against it.
  glClear(softwareRasterizer_ ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  Color lc = light ? light->color * light->intensity : Color{1, 0.97f, 0.9f, 1};
  Color amb = light ? light->ambient : Color::rgb(90, 100, 120);
  Color groundAmb = amb * 0.55f;
  FrameBlock block{};
  std::copy(viewProj.m.begin(), viewProj.m.end(), block.viewProj);
  std::copy(lightViewProj.m.begin(), lightViewProj.m.end(), block.shadowViewProj);
  // The fourth component tells the shaders whether there is a shadow map to sample.
  put(block.lightDir, lightDir.x, lightDir.y, lightDir.z, shadows ? 1 : 0);
  put(block.lightColor, lc.r, lc.g, lc.b, 1);
  put(block.ambient, amb.r, amb.g, amb.b, 1);
  put(block.groundAmbient, groundAmb.r, groundAmb.g, groundAmb.b, 1);
  put(block.fogColor, horizon.r, horizon.g, horizon.b, 1);
  // Without a light, fog begins a million units away, which in practice turns it off.
  const float fogStart = light ? light->fogStart : 1e6f, fogEnd = light ? light->fogEnd : 2e6f;
  // The third value is the reciprocal of the range, sparing the shader a division: 50 to 150 gives
  // 0.01. The lower limit keeps equal or reversed ends from dividing by zero or going negative.
  put(block.fogRange, fogStart, fogEnd, 1 / std::max(fogEnd - fogStart, 0.001f), 0);
  put(block.cameraPos, eye.x, eye.y, eye.z, 1);
  glBindBuffer(GL_UNIFORM_BUFFER, frameUbo_);
  // The block holds only 4x4 matrices and four-float vectors, so its C++ layout matches std140
  // without padding: 2 * 64 + 7 * 16 = 240 bytes.
  glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof block, &block);
  glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBinding, frameUbo_);
  // Unit 1 is the one init() gave to uShadowMap. Unit 0 is made active again for code that binds
  // textures without choosing a unit.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows ? shadowPlan.sampled->texture : 0);
  glActiveTexture(GL_TEXTURE0);

  // Set in full, because the shadow pass changes the depth function only when it runs and the
  // previous frame ended with the depth test off.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  drawRuns(plainRuns, true);
  // The sky goes before the outlines, which write no depth of their own.
  drawSky(*camera, viewProj, lightDir, horizon);
  drawOutlines(outlinedRuns, *camera, screen);
  drawRuns(outlinedRuns, true);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Translucent meshes are hidden by opaque ones but must not hide each other or the sprites after
  // them.
  glDepthMask(GL_FALSE);
  drawRuns(blendedRuns, true);
  // Sprites are flat, so one seen from behind or mirrored would vanish with culling on.
  glDisable(GL_CULL_FACE);

  // World sprites: translucent, back to front, tested against the meshes but not writing depth.
  std::vector<std::pair<float, const SpriteRenderer*>> spriteItems;
  for (const SpriteRenderer* s : scene.findAll<SpriteRenderer>())
    if (s->enabled()) spriteItems.push_back({(s->object().position() - eye).dot(forward), s});
  // The depth is the same measure as for meshes, and again the stable sort keeps ties in scene
  // order.
  std::stable_sort(spriteItems.begin(), spriteItems.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [depth, s] : spriteItems) {
    Vec2 size = s->boundsSize();
    // Centred on the object's origin: a size of 4 by 2 gives a corner at (-2, -1).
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
  // Must come before the depth state changes below, so that whatever the batch still holds is
  // drawn with the test on and writes off.
  sprites.flush();
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace wb
