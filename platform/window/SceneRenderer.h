#pragma once

#include <array>
#include <string>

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
// to front), lit by the scene's directional light with ambient and distance fog, then the
// world sprites back to front. With no main camera it only clears to the backdrop colour.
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

 private:
  struct MeshBuffer {
    GLuint vao = 0, vbo = 0;
    GLsizei count = 0;
  };
  void drawSky(const Camera& camera, const Mat4& viewProj, Vec3 lightDir, Color horizon);
  void drawMesh(const MeshRenderer& mesh, const Mat4& model);

  GlProgram meshProgram_, skyProgram_;
  GLuint skyVao_ = 0;
  std::array<MeshBuffer, 5> meshes_{};
};

}  // namespace wb
