#include "platform/window/DebugOverlay.h"

#include <gtest/gtest.h>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"

namespace wb {
namespace {

class Gauge : public Behaviour {
 public:
  int score = 137;
  float speed = 2.5f;
  std::string title = "go";
  SceneObject* panel = nullptr;
  const char* className() const override { return "Gauge"; }
  void reflect(Reflection& r) override {
    r.field("score", score);
    r.field("speed", speed);
    r.field("title", title);
    r.ref("panel", panel);
  }
};

struct Overlay : ::testing::Test {
  Overlay() {
    EngineConfig c;
    c.store = std::make_unique<MemorySettingsStore>();
    engine = std::make_unique<Engine>(std::move(c));
  }
  std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
  }
  std::unique_ptr<Engine> engine;
};

TEST_F(Overlay, ShowsFrameTimeAndEveryBehavioursRegisteredFields) {
  engine->scenes().add("S", [](Scene& s) {
    SceneObject& panel = s.create("PausePanel");
    panel.setActive(false);
    s.create("Hud").add<Gauge>().panel = &panel;
  });
  engine->startScene("S");
  std::vector<std::string> lines = DebugOverlay::lines(engine->scene(), 16.25, 61.5);
  EXPECT_EQ(lines[0], "16.25 ms  62 fps  scene \"S\"");
  std::string all = joined(lines);
  EXPECT_NE(all.find("Gauge on Hud"), std::string::npos) << all;
  EXPECT_NE(all.find("score=137"), std::string::npos) << all;
  EXPECT_NE(all.find("speed=2.5"), std::string::npos) << all;
  EXPECT_NE(all.find("title=\"go\""), std::string::npos) << all;
  EXPECT_NE(all.find("panel=PausePanel (off)"), std::string::npos) << all;
}

TEST_F(Overlay, StopsAtTheLineLimitAndCountsTheRest) {
  engine->scenes().add("S", [](Scene& s) {
    for (int i = 0; i < 30; ++i) s.create("G" + std::to_string(i)).add<Gauge>();
  });
  engine->startScene("S");
  std::vector<std::string> lines = DebugOverlay::lines(engine->scene(), 1, 1, 12);
  EXPECT_LE(lines.size(), 12u);
  EXPECT_NE(lines.back().find("more behaviours"), std::string::npos) << lines.back();
}

}  // namespace
}  // namespace wb
