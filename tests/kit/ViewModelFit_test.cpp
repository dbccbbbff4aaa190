/*
 * Projects the parts of the held weapons onto the screen as outlines and checks that they stay off
 * the controls and the ammunition panel. The tests set a screen size and call the fit's Update
 * directly, then measure the weapon through the camera and the UI through UiLayout, so both sides
 * are in pixels of the same screen. Whether the screen has been touched is part of the input state
 * and changes the sideways offset, so mouse results must be taken before noteTouch.
 */
#include "platform/kit/ViewModelFit.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/kit/FpsPlayerRig.h"
#include "platform/kit/PlayerControlsBuilder.h"
#include "platform/kit/PlayerHudBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "tests/kit/KitFixture.h"

namespace wb {
namespace {

using Outline = std::vector<Vec2>;

struct Screen {
  float width, height;
  const char* name;
};
const Screen kScreens[] = {{1280, 720, "16:9"}, {2400, 1080, "20:9"}, {1024, 768, "4:3"}};

// The player with the game's HUD and on-screen controls, each on a canvas of its own as a
// level lays them out, and a look at where each weapon in hand lands on screen.
struct ViewModelFitTest : KitFixture {
  FpsPlayerRig rig;
  SceneObject* controls = nullptr;

  void SetUp() override {
    KitFixture::SetUp();
    rig = buildFpsPlayer(*scene, {});
    SceneObject& hud = scene->create("HudCanvas");
    hud.add<Canvas>().sortOrder = 1;
    hud.add<RectTransform>().fill();
    buildPlayerHud(*scene, hud, rig);
    controls = &scene->create("PlayerControlCanvas");
    controls->add<Canvas>().sortOrder = 2;
    controls->add<RectTransform>().fill();
    buildPlayerControls(*scene, *controls, rig);
  }

  // The outline on screen (a convex polygon, in pixels) of every visible part of `weapon`:
  // its boxes and tubes, cut at the near plane.
  std::vector<Outline> partsOnScreen(const SceneObject& weapon, Vec2 screen) const {
    std::vector<Outline> out;
    // Corners are moved into the camera's space, where z is the distance ahead and x and y are
    // offsets from the view's centre.
    const Vec3 eye = rig.cameraObject->position();
    const Quat toEye = rig.cameraObject->rotation().inverse();
    // The field of view is vertical; the horizontal extent follows from it by the aspect.
    const float tanHalf = std::tan(rig.camera->fieldOfView * 0.5f * kDegToRad);
    const float aspect = screen.x / screen.y, near = rig.camera->nearClip;
    // The lambda receives itself as `self` in order to recurse. An inactive object returns before
    // its children are visited, so its whole subtree is left out.
    auto walk = [&](const SceneObject& o, auto&& self) -> void {
      if (!o.activeSelf()) return;
      if (const auto* mesh = o.get<MeshRenderer>()) {
        // A cylinder's mesh is two units tall, the others one. A tube is measured by the box
        // around it, so its outline can only come out too large, never too small.
        const float halfY = mesh->primitive == Primitive::Cylinder ? 1.0f : 0.5f;
        std::vector<Vec3> corners;
        // The bits of i choose the side on x, y and z: i = 5 (binary 101) is the corner (0.5,
        // -halfY, 0.5).
        for (int i = 0; i < 8; ++i)
          corners.push_back(toEye * (o.transformPoint({i & 1 ? 0.5f : -0.5f, i & 2 ? halfY : -halfY,
                                                       i & 4 ? 0.5f : -0.5f}) -
                                     eye));
        Outline seen;
        // Dividing by depth gives -1 to 1 across the view, which is then mapped to pixels. A point
        // straight ahead lands at (640, 360) on a 1280 x 720 screen, and y is flipped because
        // screen y grows downward. The depth must not be zero, which the near plane cut ensures.
        auto project = [&](Vec3 p) {
          seen.push_back({(p.x / (p.z * tanHalf * aspect) * 0.5f + 0.5f) * screen.x,
                          (0.5f - p.y / (p.z * tanHalf) * 0.5f) * screen.y});
        };
        for (int a = 0; a < 8; ++a) {
          if (corners[a].z >= near) project(corners[a]);
          for (int bit : {1, 2, 4}) {  // each edge once, cut where it crosses the near plane
            // Setting a bit that is already set gives a itself and is skipped: corner 1 leads to 3
            // and 5, so the twelve edges come up once.
            const int b = a | bit;
            if (b == a) continue;
            const Vec3 p = corners[a], q = corners[b];
            // The ends lie on different sides, so their depths differ and the division is defined.
            // With near 0.1 and depths 0 and 0.4 the cut is a quarter of the way along.
            if ((p.z < near) != (q.z < near)) project(p + (q - p) * ((near - p.z) / (q.z - p.z)));
          }
        }
        // A part wholly before the near plane leaves no points and is dropped. Points beyond the
        // screen's edges are kept.
        if (!seen.empty()) out.push_back(seen);
      }
      for (const auto& child : o.children()) self(*child, self);
    };
    walk(weapon, walk);
    return out;
  }

  Rect rectOf(const std::string& path) const {
    SceneObject* o = scene->findPath(path);
    EXPECT_NE(o, nullptr) << path;
    // A missing object fails the expectation above, and the empty rectangle lets the test carry
    // on.
    return o ? UiLayout::rectOf(*o, engine.screenSize()).value_or(Rect{}) : Rect{};
  }
};

// Whether the convex hull of `points` meets the rectangle: no separating axis among the
// rectangle's two and the hull's edge normals.
bool overlap(const Outline& points, const Rect& r) {
  const Outline box = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  // Projects both shapes onto the axis and tells whether the intervals stay apart. Merely touching
  // counts as apart: 0 to 10 and 10 to 20 are separate.
  auto separates = [&](Vec2 axis) {
    auto span = [&](const Outline& ps) {
      float lo = 1e30f, hi = -1e30f;
      for (Vec2 p : ps)
        lo = std::min(lo, p.x * axis.x + p.y * axis.y),
        hi = std::max(hi, p.x * axis.x + p.y * axis.y);
      return std::pair{lo, hi};
    };
    auto [a0, a1] = span(points);
    auto [b0, b1] = span(box);
    return a1 <= b0 || b1 <= a0;
  };
  if (separates({1, 0}) || separates({0, 1})) return false;
  // The points are in no hull order, so the edges are not known. Pairs that are no edge do no
  // harm, since a gap along any axis proves the shapes apart.
  for (std::size_t i = 0; i < points.size(); ++i)
    for (std::size_t j = i + 1; j < points.size(); ++j) {
      // Every pair's normal covers the hull's edges among them.
      const Vec2 d{points[j].x - points[i].x, points[j].y - points[i].y};
      // Two equal points would give a zero axis, on which both spans are 0 to 0 and would wrongly
      // count as separate.
      if ((d.x != 0 || d.y != 0) && separates({-d.y, d.x})) return false;
    }
  return true;
}

TEST_F(ViewModelFitTest, EveryShopWeaponInHandStaysClearOfTheControlsAtEveryAspect) {
  const std::string panel = "PlayerControlCanvas/PlayerControls/";
  engine.input().noteTouch();  // the controls show from the first touch on
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    engine.setScreenSize({s.width, s.height});
    // Update is called without stepping a frame: the manager's start switches off weapons not in
    // hand, and an inactive weapon would show no parts.
    rig.viewModelFit->Update();
    const Rect controlsToClear[] = {rectOf(panel + "RELOAD"), rectOf(panel + "USE"),
                                    rectOf(panel + "FIRE")};
    ASSERT_GT(rig.weaponObjects.size(), 1u) << "no shop weapon in the rig";
    // Slot 0 holds the fallback, so the shop weapons begin at 1.
    for (std::size_t slot = 1; slot < rig.weaponObjects.size(); ++slot) {
      const SceneObject& weapon = *rig.weaponObjects[slot];
      const std::vector<Outline> parts = partsOnScreen(weapon, engine.screenSize());
      EXPECT_FALSE(parts.empty()) << weapon.name() << " shows no part on screen";
      for (const Outline& part : parts)
        for (const Rect& control : controlsToClear)
          EXPECT_FALSE(overlap(part, control)) << weapon.name();
    }
  }
}

TEST_F(ViewModelFitTest, TheFirstShopWeaponLeavesTheAmmunitionPanelClear) {
  ASSERT_GT(rig.weaponObjects.size(), 1u) << "no shop weapon in the rig";
  // The untouched pass comes first because nothing here takes a noted touch back.
  for (bool touched : {false, true}) {
    if (touched) engine.input().noteTouch();
    for (const Screen& s : kScreens) {
      SCOPED_TRACE(std::string(s.name) + (touched ? " touched" : " mouse"));
      engine.setScreenSize({s.width, s.height});
      rig.viewModelFit->Update();
      const Rect ammo = rectOf("HudCanvas/KitHud/Ammo");
      const std::vector<Outline> parts = partsOnScreen(*rig.weaponObjects[1], engine.screenSize());
      ASSERT_FALSE(parts.empty()) << "the first shop weapon shows no part on screen";
      for (const Outline& part : parts) EXPECT_FALSE(overlap(part, ammo));
    }
  }
}

TEST_F(ViewModelFitTest, AMousePlayerHoldsTheWeaponFurtherRightUntilTheScreenIsTouched) {
  std::vector<float> withMouse;
  // offsetFor answers for a given size, so the screen itself need not change.
  for (const Screen& s : kScreens)
    withMouse.push_back(rig.viewModelFit->offsetFor({s.width, s.height}));
  engine.input().noteTouch();
  for (std::size_t i = 0; i < std::size(kScreens); ++i)
    EXPECT_GT(withMouse[i], rig.viewModelFit->offsetFor({kScreens[i].width, kScreens[i].height}))
        << kScreens[i].name;
}

TEST_F(ViewModelFitTest, WithoutAScreenSizeTheMountKeepsItsPlace) {
  const float before = rig.viewModelFit->object().localPosition.x;
  // With zero height the aspect has no usable value, so Update must leave the mount alone.
  engine.setScreenSize({0, 0});
  rig.viewModelFit->Update();
  EXPECT_EQ(rig.viewModelFit->object().localPosition.x, before);
}

}  // namespace
}  // namespace wb
