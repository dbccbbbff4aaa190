#include "platform/window/SceneRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/window/RenderFixture.h"

namespace wb {
namespace {

const Color kRed = Color::rgb(230, 30, 30);
const Color kBlue = Color::rgb(30, 60, 230);

// A camera at the origin looking along +Z (60 degree vertical field of view) and unlit,
// fog-free materials, so a pixel's colour is exactly its object's.
struct SceneRender : RenderFixture {
  Camera* camera = nullptr;
  void build(std::function<void(Scene&)> more) {
    start([&, more](Scene& s) {
      camera = &s.create("Camera").add<Camera>();
      camera->fieldOfView = 60;
      more(s);
    });
  }
  static MeshRenderer& mesh(Scene& s, const std::string& name, Primitive p, Color c, Vec3 at,
                            SceneObject* parent = nullptr) {
    SceneObject& o = s.create(name, parent);
    o.localPosition = at;
    auto& m = o.add<MeshRenderer>();
    m.primitive = p;
    m.material->color = c;
    m.material->unlit = true;
    return m;
  }
  // Where a point lands on a width x height screen through a camera at the origin looking
  // along +Z: the pinhole projection, written out independently of the renderer.
  static Vec2 project(Vec3 p, float fovDegrees, int width, int height) {
    float t = std::tan(fovDegrees * 0.5f * kDegToRad);
    float aspect = static_cast<float>(width) / static_cast<float>(height);
    float ndcX = p.x / (p.z * t * aspect), ndcY = p.y / (p.z * t);
    return {(ndcX * 0.5f + 0.5f) * static_cast<float>(width),
            (0.5f - ndcY * 0.5f) * static_cast<float>(height)};
  }
};

TEST_F(SceneRender, ObjectInFrontOfTheCameraIsDrawnWhereTheProjectionPutsIt) {
  const Vec3 at{2, 1, 10};
  build([&](Scene& s) { mesh(s, "Box", Primitive::Box, kRed, at); });
  Pixels px = render(1280, 720);
  Vec2 centre = project(at, 60, 1280, 720);
  EXPECT_TRUE(Pixels::near(px.at(centre.x, centre.y), kRed))
      << printColor(px.at(centre.x, centre.y));
  // A 1 m box at 10 m spans about 62 pixels of 720: just past its edge is background.
  Vec2 right = project(at + Vec3{0.5f, 0, -0.5f}, 60, 1280, 720);
  EXPECT_FALSE(Pixels::near(px.at(right.x + 6, centre.y), kRed));
  EXPECT_TRUE(Pixels::near(px.at(right.x - 6, centre.y), kRed));
  Vec2 mirrored = project({-at.x, at.y, at.z}, 60, 1280, 720);
  EXPECT_FALSE(Pixels::near(px.at(mirrored.x, mirrored.y), kRed)) << "not on the other side";
}

TEST_F(SceneRender, ObjectUnderAnInactiveParentIsNotDrawn) {
  SceneObject* group = nullptr;
  build([&](Scene& s) {
    group = &s.create("Group");
    mesh(s, "Box", Primitive::Box, kRed, {0, 0, 5}, group);
  });
  EXPECT_TRUE(Pixels::near(render(640, 360).at(320, 180), kRed));
  group->setActive(false);
  EXPECT_FALSE(Pixels::near(render(640, 360).at(320, 180), kRed));
}

TEST_F(SceneRender, NearerObjectHidesTheOneBehindInEitherDrawOrder) {
  for (bool nearFirst : {true, false}) {
    build([&](Scene& s) {
      if (nearFirst) mesh(s, "Near", Primitive::Sphere, kBlue, {0, 0, 4});
      mesh(s, "Far", Primitive::Box, kRed, {0, 0, 8}).object().localScale = {3, 3, 3};
      if (!nearFirst) mesh(s, "Near", Primitive::Sphere, kBlue, {0, 0, 4});
    });
    Pixels px = render(640, 360);
    EXPECT_TRUE(Pixels::near(px.at(320, 180), kBlue)) << "near first: " << nearFirst;
    EXPECT_TRUE(Pixels::near(px.at(320, 180 - 60), kRed)) << "the far box around it";
  }
}

// Meshes are drawn in batches of one primitive and winding: each one must still get its own
// place and colour, a mirrored one must keep its outside faces, and one reaching into view
// from past the screen's edge must not be culled.
TEST_F(SceneRender, EveryMeshOfABatchKeepsItsOwnPlaceAndColourAndEdgeMeshesAreKept) {
  struct Placed {
    Primitive primitive;
    Vec3 at;
    Color color;
    Vec3 scale;
  };
  const Placed kMeshes[] = {
      {Primitive::Box, {-3, 1, 10}, kRed, {1, 1, 1}},
      {Primitive::Sphere, {-1, 1, 10}, kBlue, {1, 1, 1}},
      {Primitive::Box, {1, 1, 10}, Color::rgb(40, 200, 60), {1, 1, 1}},
      {Primitive::Sphere, {3, 1, 10}, Color::rgb(230, 200, 40), {1, 1, 1}},
      {Primitive::Box, {-3, -1, 10}, Color::rgb(200, 60, 220), {-1, 1, 1}},  // mirrored
      {Primitive::Cylinder, {1, -1.5f, 10}, Color::rgb(40, 210, 220), {1, 0.5f, 1}},
  };
  build([&](Scene& s) {
    for (const Placed& m : kMeshes)
      mesh(s, "Mesh", m.primitive, m.color, m.at).object().localScale = m.scale;
    // Its centre is off the left edge; its right end shows.
    mesh(s, "Long", Primitive::Box, kRed, {-12, -2.5f, 10}).object().localScale = {6, 0.5f, 1};
  });
  Pixels px = render(1280, 720);
  for (const Placed& m : kMeshes) {
    Vec2 p = project(m.at, 60, 1280, 720);
    EXPECT_TRUE(Pixels::near(px.at(p.x, p.y), m.color))
        << "mesh at x " << m.at.x << ", y " << m.at.y << ": " << printColor(px.at(p.x, p.y));
  }
  Vec2 edge = project({-9.5f, -2.5f, 9.5f}, 60, 1280, 720);
  ASSERT_GT(edge.x, 4);
  EXPECT_TRUE(Pixels::near(px.at(edge.x - 3, edge.y), kRed)) << printColor(px.at(3, edge.y));
}

// At a lower render scale the scene fills the whole frame as before, only softer: at half
// the resolution and at a share that maps no pixel onto a whole one.
TEST_F(SceneRender, SceneAtAReducedResolutionStillFillsTheFrameInPlace) {
  const Vec3 at{2, 1, 10};
  build([&](Scene& s) { mesh(s, "Box", Primitive::Box, kRed, at); });
  for (float scale : {0.5f, 0.7f}) {
    SCOPED_TRACE(scale);
    gl->frame()->setRenderScale(scale);
    Pixels px = render(640, 360);
    gl->frame()->setRenderScale(1);
    Vec2 centre = project(at, 60, 640, 360);
    Vec2 right = project(at + Vec3{0.5f, 0, -0.5f}, 60, 640, 360);
    EXPECT_TRUE(Pixels::near(px.at(centre.x, centre.y), kRed))
        << printColor(px.at(centre.x, centre.y));
    EXPECT_TRUE(Pixels::near(px.at(right.x - 4, centre.y), kRed));
    EXPECT_FALSE(Pixels::near(px.at(right.x + 4, centre.y), kRed));
    EXPECT_FALSE(Pixels::near(px.at(640 - centre.x, centre.y), kRed)) << "not mirrored";
    EXPECT_FALSE(Pixels::near(px.at(centre.x, 360 - centre.y), kRed)) << "not upside down";
    EXPECT_FALSE(Pixels::near(px.at(2, 2), kRed)) << "the corners are the backdrop's";
    EXPECT_FALSE(Pixels::near(px.at(637, 357), kRed));
  }
}

// Each material gets the program variant of its own pattern and lighting: a checker wall
// shows its two tones in 1 m squares, a plain wall beside it one flat colour, and an unlit
// wall keeps its exact colour in a lit scene.
TEST_F(SceneRender, EachMaterialShowsItsOwnPatternAndLighting) {
  const Color grey = Color::rgb(200, 200, 200);
  build([&](Scene& s) {
    SceneObject& sun = s.create("Sun");
    sun.localRotation = Quat::euler(30, 0);  // from behind the camera, above
    Light& l = sun.add<Light>();
    l.fogStart = 1000, l.fogEnd = 2000;
    for (float x : {-4.2f, 0.0f, 4.2f}) {
      MeshRenderer& wall = mesh(s, "Wall", Primitive::Box, grey, {x, 0, 10});
      wall.object().localScale = {4, 4, 0.1f};
      wall.material->unlit = x > 0;
      wall.material->texture = x < 0 ? "checker" : "";
    }
  });
  Pixels px = render(1280, 720);
  auto tones = [&](float x) {
    std::set<int> reds;
    for (float dx = -1.5f; dx <= 1.5f; dx += 0.25f)
      for (float dy = -1.5f; dy <= 1.5f; dy += 0.25f) {
        Vec2 p = project({x + dx + 0.1f, dy + 0.1f, 9.95f}, 60, 1280, 720);
        reds.insert(static_cast<int>(std::lround(px.at(p.x, p.y).r * 50)));
      }
    return reds.size();
  };
  EXPECT_EQ(tones(-4.2f), 2u) << "checker";
  EXPECT_EQ(tones(0), 1u) << "plain";
  Vec2 unlit = project({4.2f, 0, 9.95f}, 60, 1280, 720);
  EXPECT_TRUE(Pixels::near(px.at(unlit.x, unlit.y), grey, 0.01f))
      << printColor(px.at(unlit.x, unlit.y));
  Vec2 lit = project({0, 0, 9.95f}, 60, 1280, 720);
  EXPECT_FALSE(Pixels::near(px.at(lit.x, lit.y), grey, 0.01f)) << "lit by the sun and ambient";
}

TEST_F(SceneRender, InsideFacesAreCulledSoACameraInsideABoxSeesPast) {
  build([&](Scene& s) {
    mesh(s, "Shell", Primitive::Box, kRed, {0, 0, 0}).object().localScale = {4, 4, 4};
    mesh(s, "Beyond", Primitive::Box, kBlue, {0, 0, 10});
  });
  Pixels px = render(640, 360);
  EXPECT_TRUE(Pixels::near(px.at(320, 180), kBlue)) << printColor(px.at(320, 180));
}

TEST_F(SceneRender, FacesTowardsTheLightAreBrighterThanFacesAway) {
  build([&](Scene& s) {
    SceneObject& sun = s.create("Sun");
    sun.localRotation = Quat::lookRotation(Vec3{-1, -1, 0}.normalized());  // from +X, above
    Light& l = sun.add<Light>();
    l.fogStart = 1000, l.fogEnd = 2000;
    MeshRenderer& m = mesh(s, "Box", Primitive::Box, Color::rgb(200, 200, 200), {0, 0, 6});
    m.material->unlit = false;
    m.object().localRotation = Quat::euler(0, 45);  // two faces towards the camera
  });
  Pixels px = render(640, 360);
  Vec2 leftFace = project({-0.3f, 0, 6}, 60, 640, 360);
  Vec2 rightFace = project({0.3f, 0, 6}, 60, 640, 360);
  Color l = px.at(leftFace.x, leftFace.y), r = px.at(rightFace.x, rightFace.y);
  EXPECT_GT(r.r, l.r + 0.15f) << "lit " << printColor(r) << " vs shaded " << printColor(l);
}

// A lit ground `scale` times the plane's size round the origin under a sun straight overhead,
// seen from `height` up and as far back at 45 degrees.
void sunOverGround(Scene& s, Camera& camera, float height, float scale) {
  camera.object().localPosition = {0, height, -height};
  camera.object().localRotation = Quat::euler(45, 0);
  SceneObject& sun = s.create("Sun");
  sun.localRotation = Quat::euler(90, 0);
  Light& l = sun.add<Light>();
  l.fogStart = 1000, l.fogEnd = 2000;
  MeshRenderer& ground =
      SceneRender::mesh(s, "Ground", Primitive::Plane, Color::rgb(200, 200, 200), {});
  ground.material->unlit = false;
  ground.object().localScale = {scale, 1, scale};
}

// Screen pixel of a world point through the renderer's own camera matrices.
Vec2 toScreen(const Mat4& vp, Vec3 p, int width, int height) {
  float c[4];
  for (int r = 0; r < 4; ++r)
    c[r] = vp.at(r, 0) * p.x + vp.at(r, 1) * p.y + vp.at(r, 2) * p.z + vp.at(r, 3);
  return {(c[0] / c[3] * 0.5f + 0.5f) * static_cast<float>(width),
          (0.5f - c[1] / c[3] * 0.5f) * static_cast<float>(height)};
}

TEST_F(SceneRender, CastersShadowTheGroundBelowThemUnlessTheyDoNotCastShadows) {
  MeshRenderer* box = nullptr;
  build([&](Scene& s) {
    sunOverGround(s, *camera, 6, 1);
    box = &mesh(s, "Box", Primitive::Box, kRed, {0, 1.5f, 0});
  });
  auto groundBrightness = [&](Vec3 p) {
    Pixels px = render(640, 360);
    Vec2 at = toScreen(SceneRenderer::viewProjection(*camera, {640, 360}), p, 640, 360);
    return px.at(at.x, at.y).g;
  };
  float underBox = groundBrightness({0, 0, 0}), open = groundBrightness({3, 0, 0});
  EXPECT_LT(underBox, open - 0.2f) << "shadow " << underBox << " vs sunlit " << open;
  box->castShadow = false;
  EXPECT_NEAR(groundBrightness({0, 0, 0}), open, 0.02f);
  // The map is kept while nothing moves; a caster that moves takes its shadow along.
  box->castShadow = true;
  EXPECT_LT(groundBrightness({0, 0, 0}), open - 0.2f);
  box->object().localPosition = {3, 1.5f, 0};
  EXPECT_NEAR(groundBrightness({0, 0, 0}), open, 0.02f);
  EXPECT_LT(groundBrightness({3, 0, 0}), open - 0.2f);
  // The player's shadows off: no caster shadows anything, and on again the shadow is back.
  gl->frame()->setShadows(false);
  EXPECT_NEAR(groundBrightness({3, 0, 0}), open, 0.02f);
  gl->frame()->setShadows(true);
  EXPECT_LT(groundBrightness({3, 0, 0}), open - 0.2f);
}

// What stands still is drawn once into a cached map and what moves over a copy of it each
// frame: a walker's shadow goes with it and leaves none behind, a crate standing still keeps
// its shadow throughout, and when the crate moves at last or the walker goes, the cached map
// gives up what it held.
TEST_F(SceneRender, ShadowsOfStillAndMovingCastersFollowThemFrameAfterFrame) {
  MeshRenderer *crate = nullptr, *walker = nullptr;
  build([&](Scene& s) {
    sunOverGround(s, *camera, 8, 4);
    crate = &mesh(s, "Crate", Primitive::Box, kRed, {-3, 1.5f, 0});
    walker = &mesh(s, "Walker", Primitive::Box, kBlue, {1, 1.5f, 0});
  });
  Pixels px;
  auto shaded = [&](Vec3 p) {
    const Mat4 viewProj = SceneRenderer::viewProjection(*camera, {640, 360});
    const Vec2 at = toScreen(viewProj, p, 640, 360),
               open = toScreen(viewProj, {0, 0, -3}, 640, 360);
    return px.at(at.x, at.y).g < px.at(open.x, open.y).g - 0.2f;
  };
  // Past the second it takes the crate to count as standing still.
  for (int frame = 0; frame < 90; ++frame) {
    walker->object().localPosition = {1 + 0.05f * static_cast<float>(frame), 1.5f, 0};
    px = render(640, 360);
    if (frame % 15 != 14) continue;
    SCOPED_TRACE(frame);
    EXPECT_TRUE(shaded({-3, 0, 0})) << "under the crate";
    EXPECT_TRUE(shaded({1 + 0.05f * static_cast<float>(frame), 0, 0})) << "under the walker";
    EXPECT_FALSE(shaded({1 + 0.05f * static_cast<float>(frame) - 1.2f, 0, 0})) << "behind it";
  }
  crate->object().localPosition = {-3, 1.5f, 3};
  px = render(640, 360);
  EXPECT_FALSE(shaded({-3, 0, 0})) << "where the crate stood";
  EXPECT_TRUE(shaded({-3, 0, 3})) << "under the crate moved";
  walker->object().setActive(false);
  for (int frame = 0; frame < 90; ++frame) px = render(640, 360);
  EXPECT_FALSE(shaded({5.45f, 0, 0})) << "where the walker stopped";
  EXPECT_TRUE(shaded({-3, 0, 3})) << "under the crate, settled again";
}

// The window draws frame after frame with one context: the sky must survive the state the
// previous frame and the shadow pass leave behind, not only show on a first frame.
TEST_F(SceneRender, SkyShowsOnEveryFrameOfALitSceneNotOnlyTheFirst) {
  build([&](Scene& s) {
    camera->clearColor = Color::rgb(230, 140, 90);
    s.create("Sun").add<Light>();
    mesh(s, "Box", Primitive::Box, kRed, {0, -2, 8}).material->unlit = false;
  });
  const Color backdrop = Color::rgb(15, 18, 28);  // what shows where nothing is drawn
  Color first = render(320, 180).at(160, 10);
  EXPECT_FALSE(Pixels::near(first, backdrop, 0.08f)) << printColor(first);
  for (int frame = 2; frame <= 3; ++frame) {
    Color later = render(320, 180).at(160, 10);
    EXPECT_TRUE(Pixels::near(later, first)) << "frame " << frame << ": " << printColor(later);
  }
}

TEST_F(SceneRender, OrthographicCameraShowsTwiceItsSizeInWorldUnitsTopToBottom) {
  SpriteRenderer* sprite = nullptr;
  build([&](Scene& s) {
    camera->orthographic = true;
    camera->orthographicSize = 5;
    SceneObject& o = s.create("Sprite");
    o.localPosition = {0, 0, 10};
    sprite = &o.add<SpriteRenderer>();
    sprite->sprite.size = {500, 250};  // 5 x 2.5 units: half the view's 10 units high
    sprite->color = kRed;
  });
  Pixels px = render(1280, 720);
  // 2.5 of 10 units high is 180 pixels; 5 units wide is 360 pixels at 72 pixels a unit.
  EXPECT_TRUE(Pixels::near(px.at(640 - 175, 360), kRed));
  EXPECT_FALSE(Pixels::near(px.at(640 - 185, 360), kRed));
  EXPECT_TRUE(Pixels::near(px.at(640, 360 + 85), kRed));
  EXPECT_FALSE(Pixels::near(px.at(640, 360 + 95), kRed));
}

// A box with an outline on a blue wall: a band of the outline's colour a couple of pixels
// wide just outside its edge at any distance, none over the box itself, and none where a
// nearer object hides the box's edge.
TEST_F(SceneRender, OutlineBandsTheSilhouetteAtAnyDistanceAndHidesBehindNearerObjects) {
  const Color kOutline = Color::rgb(255, 226, 80);
  for (float distance : {6.0f, 30.0f}) {
    build([&](Scene& s) {
      mesh(s, "Wall", Primitive::Box, kBlue, {0, 0, 60}).object().localScale = {200, 200, 1};
      mesh(s, "Box", Primitive::Box, kRed, {0, 0, distance}).material->outline = kOutline;
      // Hides the box's left edge.
      mesh(s, "Cover", Primitive::Box, Color::rgb(30, 200, 60), {-0.5f, 0, distance - 1})
          .object()
          .localScale = {0.4f, 3, 0.1f};
    });
    Pixels px = render(1280, 720);
    const Vec2 centre = project({0, 0, distance}, 60, 1280, 720);
    const Vec2 right = project({0.5f, 0, distance - 0.5f}, 60, 1280, 720);  // front face
    EXPECT_TRUE(Pixels::near(px.at(centre.x, centre.y), kRed)) << "at " << distance;
    EXPECT_TRUE(Pixels::near(px.at(right.x - 3, centre.y), kRed)) << "at " << distance;
    EXPECT_TRUE(Pixels::near(px.at(right.x + 1, centre.y), kOutline, 0.1f))
        << "at " << distance << ": " << printColor(px.at(right.x + 1, centre.y));
    EXPECT_TRUE(Pixels::near(px.at(right.x + 8, centre.y), kBlue)) << "at " << distance;
    const Vec2 left = project({-0.5f, 0, distance - 1}, 60, 1280, 720);
    EXPECT_FALSE(Pixels::near(px.at(left.x, centre.y), kOutline, 0.1f)) << "at " << distance;
  }
}

TEST_F(SceneRender, NoMainCameraDrawsNoWorld) {
  build([&](Scene& s) {
    camera->isMain = false;
    mesh(s, "Box", Primitive::Box, kRed, {0, 0, 5});
  });
  EXPECT_FALSE(Pixels::near(render(320, 180).at(160, 90), kRed));
}

TEST(MainCamera, IsTheActiveEnabledMainCameraOfHighestDepth) {
  Engine engine(RenderFixture::config());
  Camera *low = nullptr, *high = nullptr, *notMain = nullptr;
  SceneObject* highObject = nullptr;
  engine.scenes().add("S", [&](Scene& s) {
    low = &s.create("Low").add<Camera>();
    highObject = &s.create("High");
    high = &highObject->add<Camera>();
    high->depth = 2;
    notMain = &s.create("Overlay").add<Camera>();
    notMain->depth = 5;
    notMain->isMain = false;
  });
  engine.startScene("S");
  EXPECT_EQ(Camera::main(engine.scene()), high);
  highObject->setActive(false);
  EXPECT_EQ(Camera::main(engine.scene()), low);
  low->setEnabled(false);
  EXPECT_EQ(Camera::main(engine.scene()), nullptr);
}

}  // namespace
}  // namespace wb
