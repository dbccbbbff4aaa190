#pragma once

#include "platform/kit/FpsPlayer.h"
#include "platform/kit/FpsPlayerRig.h"
#include "platform/kit/PlayerHudBuilder.h"
#include "platform/ui/Canvas.h"
#include "tests/kit/KitFixture.h"

namespace wb {

// The kit's player on a floor at the origin facing +Z, with its HUD on a canvas, one frame in
// and the reports of that frame taken.
struct PlayerFixture : KitFixture {
  FpsPlayerRig rig;
  FpsPlayer* player = nullptr;

  void SetUp() override {
    KitFixture::SetUp();
    floor();
    rig = buildFpsPlayer(*scene, {{0, 1, 0}, {}});
    SceneObject& canvas = scene->create("Canvas");
    canvas.add<Canvas>();
    buildPlayerHud(*scene, canvas, rig);
    player = rig.player;
    frames(1);
    reports.take();
  }
};

}  // namespace wb
