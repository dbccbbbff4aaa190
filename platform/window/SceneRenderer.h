#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Math.h"
#include "platform/window/Frustum.h"
#include "platform/window/GlApi.h"
#include "platform/window/GlProgram.h"
#include "platform/window/Mat4.h"
#include "platform/window/ShadowFit.h"

namespace wb {

class Scene;
class SceneObject;
class Camera;
class SpriteBatch;

// Draws the 3D part of a scene through its main camera: the flat-shaded primitives of every
// mesh renderer on an active object in view (opaque front to back, a gradient sky in the
// pixels they leave open, then translucent back to front), lit by the scene's directional
// light with ambient, distance fog and soft shadows from a depth map of what the camera can
// see shadows on, with a flat outline round the meshes whose material asks for one, then the world
// sprites back to front. It clears the bound framebuffer itself; with no main camera it only
// clears to the backdrop colour.
class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool init(GlslDialect dialect, std::string& error);
  void draw(const Scene& scene, Vec2 screen, SpriteBatch& sprites);
  // With shadows off the sun's depth map is neither drawn nor sampled.
  void setShadows(bool on) { shadowsWanted_ = on; }

  // World-to-clip of a camera for a screen of that size (what the renderer uses).
  static Mat4 viewProjection(const Camera& camera, Vec2 screen);
  static Mat4 worldMatrix(const SceneObject& object);
  // Draw calls of the last draw(), the sun's pass included when it was redrawn.
  int drawCalls() const { return drawCalls_; }
  // Whether the context shades on the processor: checked by init().
  bool softwareRasterizer() const { return softwareRasterizer_; }

 private:
  struct MeshBuffer {
    GLuint vao = 0, vbo = 0;
    GLsizei count = 0;
    Bounds bounds;  // of the unit primitive
  };
  struct Item {
    const MeshRenderer* mesh;
    Mat4 model;
    float depth;
    Bounds bounds;    // in the world
    bool mirrored;    // turns its triangles inside out
    bool slab;        // large and flat (isSlab): a floor most else stands on
    int pattern;      // of its surface (meshPattern)
    int variant = 0;  // of the mesh program (meshVariant), once its lighting is known
  };
  // A run of items drawn by one instanced call: one primitive, one winding, one variant of
  // the mesh program.
  struct Run {
    Primitive primitive;
    bool mirrored;
    int variant;
    GLsizei first, count;  // in the frame's instance buffer
  };
  // The per-frame uniform block the 3D programs share (std140).
  struct FrameBlock {
    float viewProj[16], shadowViewProj[16];
    float lightDir[4], lightColor[4], ambient[4], groundAmbient[4], fogColor[4], fogRange[4],
        cameraPos[4];
  };
  void drawSky(const Camera& camera, const Mat4& viewProj, Vec3 lightDir, Color horizon);
  static int meshVariant(int pattern, MeshLighting lighting) {
    return pattern * 3 + static_cast<int>(lighting);
  }
  // Appends the items' instances to the frame's list and returns their runs (consecutive
  // items of one primitive and winding share a run, and of one variant where `byVariant`).
  std::vector<Run> addRuns(const std::vector<const Item*>& items, bool byVariant);
  void uploadInstances();
  // Draws with the program in use, or with each run's variant of the mesh program.
  void drawRuns(const std::vector<Run>& runs, bool meshVariants = false);
  // The outlines of the runs, for a camera and screen.
  void drawOutlines(const std::vector<Run>& runs, const Camera& camera, Vec2 screen);
  // A depth texture the sun's view renders into.
  struct DepthMap {
    GLuint fbo = 0, texture = 0;
    bool make();
    void destroy();
  };
  bool shadowsWanted_ = true;
  static std::vector<const Item*> shadowCasters(const std::vector<Item>& opaque);
  // Whether each caster's placement has stayed the same for a while: those go into the
  // cached map of what stands still, the others over a copy of it on each frame they move.
  std::vector<bool> settled(const std::vector<const Item*>& casters);
  // What the sun's maps need this frame: the runs to draw into each (none where a map is kept)
  // and the map to sample.
  struct ShadowPlan {
    std::vector<Run> settled, moving;
    bool drawSettled = false, drawLive = false;
    const DepthMap* sampled = nullptr;
  };
  ShadowPlan planShadowMaps(std::vector<const Item*> settled, std::vector<const Item*> moving,
                            const Mat4& lightViewProj);
  void drawShadowMaps(const ShadowPlan& plan, const Mat4& lightViewProj);
  // What a map drawn from the sun depends on: its view and each caster's shape and place.
  static std::vector<float> depthSignature(const Mat4& lightViewProj,
                                           const std::vector<const Item*>& casters);

  std::array<GlProgram, kMeshPatterns * 3> meshPrograms_;
  GlProgram skyProgram_, shadowProgram_, outlineProgram_;
  GLuint skyVao_ = 0, instanceVbo_ = 0, frameUbo_ = 0;
  // What stands still, drawn once for a box of the sun's view; and that with the moving
  // casters drawn over it.
  DepthMap settledMap_, liveMap_;
  bool shadowMaps_ = false;
  ShadowFit shadowFit_;
  struct Motion {
    Mat4 model;
    int stillFrames;
    unsigned seen;
  };
  std::unordered_map<const MeshRenderer*, Motion> motion_;
  unsigned frame_ = 0;
  std::array<MeshBuffer, 5> meshes_{};
  std::vector<float> instances_;  // this frame's, kInstanceFloats each
  // The sun's view and the casters each map was drawn for.
  std::vector<float> settledSignature_, liveSignature_;
  int drawCalls_ = 0;
  bool softwareRasterizer_ = false;
};

}  // namespace wb
