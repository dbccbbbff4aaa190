#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Math.h"
#include "platform/window/GlApi.h"
#include "platform/window/GlProgram.h"
#include "platform/window/Mat4.h"

namespace wb {

class Scene;
class SceneObject;
class Camera;
class SpriteBatch;

// Draws the 3D part of a scene through its main camera: a gradient sky, the flat-shaded
// primitives of every mesh renderer on an active object (opaque first, then translucent back
// to front), lit by the scene's directional light with ambient, distance fog and soft shadows
// from a depth map of the area around the camera, with a flat outline round the meshes whose
// material asks for one, then the world sprites back to front. With no
// main camera it only clears to the backdrop colour.
class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool init(GlslDialect dialect, std::string& error);
  void draw(const Scene& scene, Vec2 screen, SpriteBatch& sprites);
  // Draw calls of the last draw, the world sprites' batches not counted.
  int drawCalls() const { return drawCalls_; }

  // World-to-clip of a camera for a screen of that size (what the renderer uses).
  static Mat4 viewProjection(const Camera& camera, Vec2 screen);
  static Mat4 worldMatrix(const SceneObject& object);

 private:
  struct MeshBuffer {
    GLuint vao = 0, vbo = 0;
    GLsizei count = 0;
  };
  struct Item {
    const MeshRenderer* mesh;
    Mat4 model;
    float depth;
  };
  void drawSky(const Camera& camera, const Mat4& viewProj, Vec3 lightDir, Color horizon);
  void drawMesh(const MeshRenderer& mesh, const Mat4& model);
  // The outlines of `outlined`, for a camera and screen, with the mesh program in use after.
  void drawOutlines(const std::vector<Item>& outlined, const Camera& camera, const Mat4& viewProj,
                    Vec2 screen);
  bool initShadowMap();
  // Renders the casters' depth from the sun around the camera; false when there is no map.
  bool drawShadowMap(const std::vector<Item>& opaque, Vec3 lightDir, const Camera& camera,
                     Mat4& lightViewProj);

  GlProgram meshProgram_, skyProgram_, shadowProgram_, outlineProgram_;
  GLuint skyVao_ = 0;
  GLuint shadowFbo_ = 0, shadowTexture_ = 0;
  std::array<MeshBuffer, 5> meshes_{};
  int drawCalls_ = 0;
};

}  // namespace wb
