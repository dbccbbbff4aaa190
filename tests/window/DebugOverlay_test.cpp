/*
 * Checks the debug overlay as plain text. lines() takes a scene, the frame figures, a test for
 * whether a line fits and a row limit, and returns the finished lines, so neither window nor font
 * is needed. The scenes carry Gauge behaviours whose reflected fields have known values. The
 * overlay keeps its page between calls: nextPage() and previousPage() move it, and the next
 * lines() call shows the result for the scene it is given.
 */
#include "platform/window/DebugOverlay.h"

#include <gtest/gtest.h>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"

namespace wb {
namespace {

// A behaviour with a number, a fraction, a text and an object reference, to cover how each kind is
// printed. The order in reflect() is the order of the field lines, which the expected texts depend
// on.
class Gauge : public Behaviour {
 public:
  int score = 137;
  float speed = 2.5f;
  std::string title = "go";
  SceneObject* panel = nullptr;
  const char* className() const override { return "Gauge"; }
  void reflect(Reflection& r) override {
    WB_FIELD(r, score);
    WB_FIELD(r, speed);
    WB_FIELD(r, title);
    WB_REF(r, panel);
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
  // A panel of so many characters to a line.
  static DebugOverlay::Fits columns(std::size_t n) {
    // size() counts bytes, so a two-byte accented letter takes two of the n columns.
    return [n](const std::string& line) { return line.size() <= n; };
  }
  std::unique_ptr<Engine> engine;
};

// A scene of a Gauge on "Hud", then a Gauge on "Off" that is switched off.
void gauges(Scene& s) {
  SceneObject& panel = s.create("PausePanel");
  panel.setActive(false);
  s.create("Hud").add<Gauge>().panel = &panel;
  SceneObject& off = s.create("Off");
  off.add<Gauge>();
  off.setActive(false);
}

TEST_F(Overlay, AHeadThenOneBehaviourWithAFieldALineThenTheKeys) {
  engine->scenes().add("S", gauges);
  engine->startScene("S");
  DebugOverlay overlay;
  // The figures are milliseconds, frames per second and draws; 61.5 is shown as 62. The
  // switched-off Gauge is not live but still gets a page, hence 1 live of 2 and page 1/2.
  std::vector<std::string> lines =
      overlay.lines(engine->scene(), {16.25, 61.5, 42}, columns(40), 20);
  const std::vector<std::string> expected = {
      "16.25 ms  62 fps  42 draws",
      "scene \"S\"",
      "1 live of 2  page 1/2",
      "Gauge on Hud",
      " score=137",
      " speed=2.5",
      " title=\"go\"",
      " panel=PausePanel (off)",
      "F4 PgDn next, PgUp back",
  };
  EXPECT_EQ(lines, expected) << joined(lines);
}

TEST_F(Overlay, PagesWrapAroundBothWaysAndALongBehaviourTakesSeveralPages) {
  engine->scenes().add("S", gauges);
  engine->startScene("S");
  DebugOverlay overlay;
  // Seven rows leave two for fields: each Gauge's four fields take two pages.
  struct Step {
    void (DebugOverlay::*turn)();
    const char* page;
    const char* title;
    const char* firstField;
  };
  // A null turn reads the starting page without moving. The same overlay runs through all steps,
  // so each one builds on the page before it, and their order matters.
  const Step steps[] = {
      {nullptr, "page 1/4", "Gauge on Hud 1/2", " score=137"},
      {&DebugOverlay::nextPage, "page 2/4", "Gauge on Hud 2/2", " title=\"go\""},
      {&DebugOverlay::nextPage, "page 3/4", "Gauge on Off (off) 1/2", " score=137"},
      {&DebugOverlay::nextPage, "page 4/4", "Gauge on Off (off) 2/2", " title=\"go\""},
      {&DebugOverlay::nextPage, "page 1/4", "Gauge on Hud 1/2", " score=137"},
      {&DebugOverlay::previousPage, "page 4/4", "Gauge on Off (off) 2/2", " title=\"go\""},
  };
  for (const Step& step : steps) {
    if (step.turn) (overlay.*step.turn)();
    std::vector<std::string> lines = overlay.lines(engine->scene(), {}, columns(40), 7);
    // Three head lines, a title, two fields and the keys make 7. This has to be an ASSERT, as the
    // checks below index into the lines.
    ASSERT_EQ(lines.size(), 7u) << joined(lines);
    EXPECT_NE(lines[2].find(step.page), std::string::npos) << joined(lines);
    EXPECT_EQ(lines[3], step.title) << joined(lines);
    EXPECT_EQ(lines[4], step.firstField) << joined(lines);
  }
}

TEST_F(Overlay, ALongValueWrapsThenIsCutAndEveryLineFitsThePanel) {
  engine->scenes().add("Many", [](Scene& s) {
    for (int i = 0; i < 30; ++i)
      s.create("G" + std::to_string(i)).add<Gauge>().title = std::string(80, 'x');
  });
  engine->startScene("Many");
  DebugOverlay overlay;
  // Turns made before the first lines() call must count too: 29 of them lead from page 1 to page
  // 30.
  for (int i = 0; i < 29; ++i) overlay.nextPage();
  std::vector<std::string> lines = overlay.lines(engine->scene(), {}, columns(24), 12);
  EXPECT_LE(lines.size(), 12u);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 24u) << line;
  ASSERT_GE(lines.size(), 10u) << joined(lines);
  // Each Gauge needs 3 head lines, a title, 2 short fields, 3 lines of text, the panel and the
  // keys: 11 of the 12 rows, so one page.
  EXPECT_EQ(lines[3], "Gauge on G29") << "page 30 of 30 gauges of one page each";
  // The prefix takes 8 of 24 columns and leaves 16. The next line has 20 after its indent of 4,
  // and the last has 17, as the dots take 3.
  EXPECT_EQ(lines[6], " title=\"" + std::string(16, 'x'));
  EXPECT_EQ(lines[7], "    " + std::string(20, 'x'));
  EXPECT_EQ(lines[8], "    " + std::string(17, 'x') + "...") << "three lines at most";
  EXPECT_EQ(lines[9], " panel=none");

  // A break or a cut never splits a character.
  std::string accents;
  for (int i = 0; i < 40; ++i) accents += "\xC3\xA9";
  engine->scene().findFirst<Gauge>()->title = accents;
  auto letters = [](int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += "\xC3\xA9";
    return out;
  };
  // A new overlay starts at page 1 again, where the first Gauge is; the old one stood on page 30.
  overlay = DebugOverlay{};
  lines = overlay.lines(engine->scene(), {}, columns(24), 12);
  // 16 free bytes hold 8 two-byte letters and 20 hold 10. The last line has 17 free, so it stops
  // at 8 letters rather than cut the ninth in half.
  EXPECT_EQ(lines[6], " title=\"" + letters(8));
  EXPECT_EQ(lines[7], "    " + letters(10));
  EXPECT_EQ(lines[8], "    " + letters(8) + "...");
}

TEST_F(Overlay, ThePageStaysInRangeWhenTheSceneChanges) {
  engine->scenes().add("S", gauges);
  engine->scenes().add("One", [](Scene& s) { s.create("Hud").add<Gauge>(); });
  engine->startScene("S");
  DebugOverlay overlay;
  overlay.nextPage();
  overlay.lines(engine->scene(), {}, columns(40), 20);
  engine->loadScene("One");
  engine->frame(1.0 / 60);
  // The overlay still stands on page 2 from the old scene, while the new one has a single page.
  std::vector<std::string> lines = overlay.lines(engine->scene(), {}, columns(40), 20);
  EXPECT_NE(lines[2].find("page 1/1"), std::string::npos) << joined(lines);
}

}  // namespace
}  // namespace wb
