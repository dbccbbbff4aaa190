#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Math.h"
#include "platform/window/Frustum.h"
#include "platform/window/GlApi.h"
#include "platform/window/GlProgram.h"
#include "platform/window/Mat4.h"

namespace wb {

class Scene;
class SceneObject;
class Camera;
class SpriteBatch;

// Draws the 3D part of a scene through its main camera: the flat-shaded primitives of every
// mesh renderer on an active object in view (opaque front to back, a gradient sky in the
// pixels they leave open, then translucent back to front), lit by the scene's directional
// light with ambient, distance fog and soft shadows from a depth map of the area ahead of the
// camera, with a flat outline round the meshes whose material asks for one, then the world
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

  // World-to-clip of a camera for a screen of that size (what the renderer uses).
  static Mat4 viewProjection(const Camera& camera, Vec2 screen);
  static Mat4 worldMatrix(const SceneObject& object);
  // Draw calls of the last draw(), the sun's pass included when it was redrawn.
  int drawCalls() const { return drawCalls_; }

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
    Bounds bounds;  // in the world
  };
  void drawSky(const Camera& camera, const Mat4& viewProj, Vec3 lightDir, Color horizon);
  void drawMesh(const MeshRenderer& mesh, const Mat4& model);
  void drawPrimitive(Primitive p);
  // The outlines of `outlined`, for a camera and screen, with the mesh program in use after.
  void drawOutlines(const std::vector<Item>& outlined, const Camera& camera, const Mat4& viewProj,
                    Vec2 screen);
  bool initShadowMap();
  // Renders the casters' depth from the sun around the camera; false when there is no map.
  static std::vector<const Item*> shadowCasters(const std::vector<Item>& opaque);
  bool drawShadowMap(const std::vector<Item>& opaque, Vec3 lightDir, const Camera& camera,
                     Mat4& lightViewProj);

  GlProgram meshProgram_, skyProgram_, shadowProgram_, outlineProgram_;
  GLuint skyVao_ = 0;
  GLuint shadowFbo_ = 0, shadowTexture_ = 0;
  std::array<MeshBuffer, 5> meshes_{};
  std::vector<float> shadowSignature_;  // the sun's view and casters the map was drawn for
  int drawCalls_ = 0;
};

}  // namespace wb
