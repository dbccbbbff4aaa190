#include "platform/scenario/ScenarioDriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/SoundSource.h"
#include "platform/headless/HeadlessLoop.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "scenes/UiKit.h"
#include "tests/platform/RunGame.h"

namespace wb {
namespace {

// Every kind of field and operation a scenario can reach.
class Probe : public Behaviour {
 public:
  int score = 0;
  float ratio = 0.5f;
  bool armed = true;
  std::string title = "Level 1";
  TextLabel* label = nullptr;
  Button* go = nullptr;
  Slider* bar = nullptr;
  SceneObject* cover = nullptr;
  std::vector<SceneObject*> items;
  SoundSource* audio = nullptr;
  SoundClip beep{"beep", {}, 44100};

  const char* className() const override { return "Probe"; }
  // These names are what scripts write after "Probe". A reference opens the properties of the
  // object it points to, as in label.text or cover.active, and the list gives items.count and
  // items[0] onwards.
  void reflect(Reflection& r) override {
    WB_FIELD(r, score);
    WB_FIELD(r, ratio);
    WB_FIELD(r, armed);
    WB_FIELD(r, title);
    WB_REF(r, label);
    WB_REF(r, go);
    WB_REF(r, bar);
    WB_REF(r, cover);
    WB_REFS(r, items);
    WB_OP(r, Bump);
    r.opText("Rename", [this](const std::string& t) { title = t; });
  }
  // One call leaves three traces, a score, a sound and a log line, so a script can check it in
  // three ways. It uses audio without a null test, so the scene builder must set that first.
  void Bump() {
    ++score;
    audio->playOneShot(beep);
    log().line("Bumped to " + std::to_string(score));
  }
};

// Builds a widget for each state a click can meet: usable, locked, hidden and covered. Paths such
// as "Canvas/Go" in the scripts come from the names given here.
void buildProbeScene(Scene& scene) {
  SceneObject& canvas = ui::canvas(scene, "Canvas");
  SceneObject& holder = scene.create("Probe");
  Probe& p = holder.add<Probe>();
  p.audio = &holder.add<SoundSource>();
  p.label = ui::label(canvas, "Label", "hello world", ui::Place::center(0, -300, 800, 100))
                .get<TextLabel>();
  // The callback holds a reference to the probe, which belongs to the same scene as the button, so
  // one doesn't outlive the scene of the other.
  p.go = ui::button(canvas, "Go", "GO", ui::Place::center(0, 0, 300, 120), [&p] {
           p.Bump();
         }).get<Button>();
  ui::button(canvas, "Locked", "LOCKED", ui::Place::center(400, 0, 300, 120))
      .get<Button>()
      ->interactable = false;
  // Its caption is a child that was not switched off itself, yet scripts see "Canvas/Hidden/Text"
  // as inactive through its parent.
  ui::button(canvas, "Hidden", "HIDDEN", ui::Place::center(-400, 0, 300, 120)).setActive(false);
  p.bar = &ui::slider(canvas, "Bar", ui::Place::center(0, 300, 800, 40), 0, 100);
  // Added after the buttons, so once shown it lies over "Canvas/Go" and blocks clicks and drags.
  // It starts inactive to leave the button free for the other tests.
  p.cover = &ui::dialog(canvas, "Cover", "BUSY");
  p.cover->setActive(false);
  p.items = {&scene.create("ItemA"), &scene.create("ItemB")};
  p.items[1]->setActive(false);
}

// A driver on a fresh engine with the probe scene registered; `run` returns the exit code
// and keeps what the driver printed.
struct Driver : ::testing::Test {
  // The in-memory store keeps the tests away from saved progress. The loop and the driver are
  // constructed from the members above them, so the order of declaration matters.
  Engine engine{[] {
    EngineConfig c;
    c.store = std::make_unique<MemorySettingsStore>();
    return c;
  }()};
  HeadlessLoop loop{engine};
  std::ostringstream out;
  ScenarioDriver driver{engine, loop, out};

  Driver() { engine.scenes().add("ProbeScene", buildProbeScene); }
  int run(const std::string& text) {
    out.str("");
    return driver.runText("t.scenario", "load \"ProbeScene\"\n" + text);
  }
};

TEST_F(Driver, PassingScenarioCountsExpectationsAndExitsZero) {
  // Order matters inside the script: the first part reads the scene as built, then the click and
  // the call each bump the score, giving score 2, two beeps and "Bumped to 2". The widgets, store
  // and time scale are changed after that, each followed by its own check.
  int code = run(R"(# every core expectation, holding
expect scene "ProbeScene"
expect field Probe score == 0
expect field Probe ratio == 0.50001     # floats within 1e-4
expect field Probe ratio < 0.6
expect field Probe armed == true
expect field Probe title == "Level 1"
expect field Probe label.text == "hello world"
expect field Probe go.interactable == true
expect field Probe go.text == "GO"      # a button's caption, from its child label
expect field Probe bar.max == 100
expect field Probe cover.active == false
expect field Probe items.count == 2
expect field Probe items[1].active == false
expect field Probe cover == "Canvas/Cover"
expect text "Canvas/Label" "hello world"
expect active "Canvas/Go"
expect inactive "Canvas/Hidden/Text"
click "Canvas/Go"
call Probe Bump
call Probe Rename "Level 2"
expect field Probe score >= 2
expect field Probe title != "Level 1"
expect sound beep 2
expect sound beep >= 1
expect log "Bumped to 2"
set field Probe bar.value 250
expect field Probe bar.value == 100      # sliders clamp
set field Probe label.text "bye"
expect text "Canvas/Label" "bye"
store int Level 3
store str GameOver "Level Complete"
expect store int Level 3
expect store str GameOver "Level Complete"
timescale 0
expect timescale 0
key Escape down
frames 1
until field Probe score == 2 within 0
)");
  // The 28 passes are 27 expect lines and the closing until, which counts as one expectation. With
  // "within 0" it has no time to wait, so it must hold at once. Commands such as click, set and
  // store add nothing to the count.
  EXPECT_EQ(code, 0) << out.str();
  EXPECT_NE(out.str().find("28 passed, 0 failed"), std::string::npos) << out.str();
}

// Each case holds one fault, and the same driver runs them all, so the counts must start again
// with each run. The faults range from failed expectations to bad arguments and unknown names, and
// each of them must end in exit code 1.
TEST_F(Driver, EveryFaultIsReportedWithFileAndLineAndFailsTheRun) {
  struct Case {
    const char* line;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"expect field Probe score == 3", "t.scenario:2: expected Probe.score == 3, got 0"},
      {"expect field Probe title == \"Level 9\"",
       "t.scenario:2: expected Probe.title == \"Level 9\", got \"Level 1\""},
      {"expect scene \"Menu\"", "t.scenario:2: expected scene \"Menu\", got \"ProbeScene\""},
      {"expect text \"Canvas/Label\" \"bye\"",
       "expected text \"bye\" at \"Canvas/Label\", got \"hello world\""},
      {"expect active \"Canvas/Hidden\"", "expected \"Canvas/Hidden\" active, got inactive"},
      {"expect store int Level 2", "expected store int Level 2, got 0"},
      {"expect sound beep 1", "expected sound beep played 1 times, got 0"},
      {"expect log \"Bumped\"", "expected a log line containing \"Bumped\""},
      {"expect app quit", "expected the app to quit"},
      {"expect app rumble >= 1", "expected app rumble >= 1 times, got 0"},
      {"expect app rumble some", "expect app rumble wants a whole count, got \"some\""},
      {"until field Probe score == 5 within 0.5",
       "expected Probe.score == 5, got 0 (waited 0.5 s)"},
      {"jump 3", "t.scenario:2: unknown command \"jump 3\""},
      {"expect colour red", "unknown command \"expect colour red\""},
      {"click \"Canvas/Nope\"", "cannot click: no object at \"Canvas/Nope\""},
      {"click \"Canvas/Hidden\"", "cannot click: \"Canvas/Hidden\" is hidden"},
      {"click \"Canvas/Locked\"", "cannot click: \"Canvas/Locked\" is not interactable"},
      {"click \"Canvas/Label\"", "cannot click: \"Canvas/Label\" is not a button"},
      {"tap -5 10", "cannot tap at -5 10: the point is off the screen"},
      {"tap 5", "usage: tap X Y"},
      {"tap left top", "tap wants two numbers of screen pixels"},
      {"drag \"Canvas/Nope\" 10 0", "cannot drag: no object at \"Canvas/Nope\""},
      {"drag \"Canvas/Hidden\" 10 0", "cannot drag: \"Canvas/Hidden\" is hidden"},
      {"set field Probe cover.active true\ndrag \"Canvas/Go\" 10 0",
       "t.scenario:3: cannot drag: \"Canvas/Go\" is covered by \"Canvas/Cover"},
      {"set field Probe cover.active true\nclick \"Canvas/Go\"",
       "t.scenario:3: cannot click: \"Canvas/Go\" is covered by \"Canvas/Cover"},
      {"expect active \"Canvas/Nope\"", "no object at \"Canvas/Nope\" in scene \"ProbeScene\""},
      {"expect field Ghost score == 1", "no behaviour Ghost in scene \"ProbeScene\""},
      {"expect field Probe scroe == 1", "no field \"scroe\" on Probe"},
      {"expect field Probe label.colour == 1", "\"Canvas/Label\" has no property \"colour\""},
      {"expect field Probe score ~ 1", "no comparison \"~\""},
      {"expect field Probe score == lots", "Probe.score wants a number, got \"lots\""},
      {"expect field Probe title < \"b\"", "only == and != compare texts"},
      {"call Probe Explode", "no operation \"Explode\" on Probe"},
      {"call Probe Rename", "Probe.Rename wants a text argument"},
      {"call Probe Bump \"x\"", "Probe.Bump takes no argument"},
      {"set field Probe score many", "Probe.score wants a whole number, got \"many\""},
      {"set field Probe armed maybe", "Probe.armed wants true or false, got \"maybe\""},
      {"set field Probe ratio 1e300", "Probe.ratio does not take \"1e300\""},
      {"set field Probe go yes", "Probe.go is a reference"},
      {"frames many", "frames wants a whole number from 0"},
      {"seconds -1", "seconds wants a number from 0 to 3600, got \"-1\""},
      {"seconds 1e9", "seconds wants a number from 0 to 3600, got \"1e9\""},
      {"frames 1000000000", "frames wants a whole number from 0 to 216000"},
      {"timescale 1e300", "timescale wants a number from 0 to 100"},
      {"until scene \"Menu\" within 1e12", "until wants seconds from 0 to 3600"},
      {"store int Level 3000000000", "store int wants a whole number from -2147483648"},
      {"key Hyper down", "no key named \"Hyper\""},
      {"key Escape sideways", "key wants down or up"},
      {"load \"Nowhere\"", "no scene named \"Nowhere\""},
      {"until scene \"Menu\"", "usage: until EXPECTATION... within SECONDS"},
      {"until frames 3 within 2", "until wants an expectation"},
      {"expect scene", "usage: expect scene \"NAME\""},
      {"expect text \"Canvas/Label\" \"unterminated", "t.scenario:2: unterminated quote"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(run(std::string(c.line) + "\n"), 1);
    EXPECT_NE(out.str().find(c.message), std::string::npos) << out.str();
    // The closing summary must be printed even if the fault was an unknown command or a syntax
    // error.
    EXPECT_NE(out.str().find(" failed\n"), std::string::npos);
    // Exactly one: the load and any preparing line must have worked, and the fault must not be
    // counted twice.
    EXPECT_EQ(driver.failed(), 1) << out.str();
  }
}

TEST_F(Driver, RunGoesOnAfterAFailureAndCountsBoth) {
  EXPECT_EQ(run("expect field Probe score == 1\ncall Probe Bump\nexpect field Probe score == 1\n"),
            1);
  EXPECT_NE(out.str().find("t.scenario:2:"), std::string::npos);
  // Equality with npos means absent: the line that passes prints no message.
  EXPECT_EQ(out.str().find("t.scenario:4:"), std::string::npos);
  EXPECT_NE(out.str().find("1 passed, 1 failed"), std::string::npos) << out.str();
}

TEST_F(Driver, UntilWaitsFramesForTheExpectationAndNoLonger) {
  engine.scenes().add("Late", [](Scene& s) { s.create("x"); });
  // A script without expectations returns 0 through runText; the rule that a scenario must check
  // something shows up in the runs of the game binary below.
  EXPECT_EQ(run("call Probe Bump\n"), 0);
  // Read after the first run, so the frames that run used are left out of the difference.
  std::int64_t before = loop.framesRun();
  // A load asked inside the game takes effect at the next frame: until sees it after one.
  engine.loadScene("Late");
  // Calls the driver directly, because the helper would put its own load in front and compete with
  // the one just requested.
  EXPECT_EQ(driver.runText("t.scenario", "until scene \"Late\" within 5\n"), 0);
  // Five seconds is the limit, not the wait: one frame brings the scene in and the expectation
  // then ends the wait.
  EXPECT_EQ(loop.framesRun() - before, 1);
}

// A handler returns an empty text for success or a message for a fault, and the driver puts the
// file and line in front. An expectation is registered with its "expect" prefix, and until accepts
// it as well, written without that word.
TEST_F(Driver, AddedCommandsRunAndTheirErrorsFailTheRun) {
  int fired = 0;
  driver.addCommand("fire", [&](ScenarioContext&, const ScenarioDriver::Args& a) {
    // The count is checked before a[0] is read, so a bare "fire" returns the usage text instead of
    // reading past the arguments.
    if (auto e = ScenarioDriver::checkArgs(a, 1, 1, "fire N"); !e.empty()) return e;
    fired += std::stoi(a[0]);
    // Spelled as a std::string because the return statements of a lambda without a declared return
    // type must agree on one type.
    return std::string();
  });
  driver.addExpectation("expect fired", [&](ScenarioContext&, const ScenarioDriver::Args& a) {
    // The literal converts to std::string here, since the other arm of the conditional is one.
    return std::to_string(fired) == a[0] ? "" : "expected fired " + a[0];
  });
  EXPECT_EQ(run("fire 3\nexpect fired 3\nuntil fired 3 within 1\n"), 0) << out.str();
  EXPECT_EQ(run("fire\n"), 1);
  EXPECT_NE(out.str().find("t.scenario:2: usage: fire N"), std::string::npos) << out.str();
}

TEST_F(Driver, PrintCommandsShowTreeStoreFieldsLogAndSounds) {
  // Each print command follows actions that give it something to show: a stored level, a score, a
  // log line and a played sound.
  EXPECT_EQ(run("store int Level 3\ncall Probe Bump\nprint tree\nprint store\nprint fields "
                "Probe\nprint log\nprint sounds\nprint commands\n"),
            0);
  // Looks for fragments anywhere in the output, so the order of the sections isn't fixed by this
  // test. An object reference prints as its path, with a note when the object is inactive, and a
  // text operation shows its argument in brackets.
  for (const char* fragment :
       {"scene \"ProbeScene\"", "    Label  text \"hello world\"", "Probe  Probe", "int Level 3",
        "score = 1", "cover = \"Canvas/Cover\" (inactive)", "Rename(text)", "Bumped to 1", "beep 1",
        "  expect field\n", "  until EXPECTATION"})
    EXPECT_NE(out.str().find(fragment), std::string::npos) << fragment << "\n" << out.str();
}

// A test that taps a real screen finds the button where a scenario's click would press it.
TEST_F(Driver, PrintRectGivesTheWidgetsScreenRectangle) {
  EXPECT_EQ(run("print rect \"Canvas/Go\"\n"), 0) << out.str();
  const std::string printed = out.str();
  float x = 0, y = 0, w = 0, h = 0, sw = 0, sh = 0;
  // A result of 6 means that all six numbers were read. The assertion stops the test otherwise, as
  // the comparisons below would run on leftover zeros.
  ASSERT_EQ(std::sscanf(printed.c_str(), "rect \"Canvas/Go\" %f %f %f %f of %f x %f", &x, &y, &w,
                        &h, &sw, &sh),
            6)
      << printed;
  EXPECT_EQ(sw, engine.screenSize().x);
  EXPECT_EQ(sh, engine.screenSize().y);
  // x and y are the corner with the smallest coordinates, so adding half the size gives the
  // middle. The half pixel allows for rounding.
  EXPECT_NEAR(x + w / 2, sw / 2, 0.5f);  // centred, as the button is placed
  EXPECT_NEAR(y + h / 2, sh / 2, 0.5f);
  // The button was placed as 300 by 120, so swapped width and height would show here.
  EXPECT_GT(w, h);

  EXPECT_EQ(run("print rect \"Canvas/Hidden\"\nprint rect \"Canvas/Nope\"\nprint rect\n"), 1);
  for (const char* fragment :
       {"t.scenario:2: \"Canvas/Hidden\" is not on a shown canvas",
        "t.scenario:3: no object at \"Canvas/Nope\"", "t.scenario:4: usage: print rect PATH"})
    EXPECT_NE(out.str().find(fragment), std::string::npos) << fragment << "\n" << out.str();
}

TEST(ScenarioBinary, FailingScenarioFileExitsOneWithFileAndLine) {
  const std::string path = ::testing::TempDir() + "wb_failing.scenario";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the game opens it.
  std::ofstream(path) << "load \"DemoSecond\"\n"
                         "expect scene \"DemoSecond\"\n"
                         "# a comment\n"
                         "expect text \"Canvas/Panel/Count\" \"7\"\n"
                         "explode now\n";
  GameRun run = runGame("--headless --scenario " + path);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find(path + ":4: expected text \"7\" at \"Canvas/Panel/Count\", got \"0\""),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find(path + ":5: unknown command \"explode now\""), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("1 passed, 2 failed"), std::string::npos) << run.output;
}

// Covers four ways a path can fail: it doesn't exist, it's a directory, it's a device that never
// ends, or it's larger than the limit. Exit code 2 tells these from a scenario that ran and
// failed.
TEST(ScenarioBinary, UnreadableScenarioFilesAreErrors) {
  const std::string big = ::testing::TempDir() + "wb_big.scenario";
  // One comment line fills the limit exactly and the line after it goes over. The whole file must
  // be refused, not cut at the limit and run as a comment.
  std::ofstream(big) << std::string(ScenarioDriver::kMaxFileBytes, '#') << "\nexpect scene \"\"\n";
  for (const std::string& path : {std::string("/nonexistent/none.scenario"), ::testing::TempDir(),
                                  std::string("/dev/zero"), big}) {
    SCOPED_TRACE(path);
    GameRun run = runGame("--headless --scenario " + path);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("cannot read the scenario file"), std::string::npos) << run.output;
  }
}

// An empty file, one with comments alone and one with actions alone all contain no expectation.
// They must fail, or a scenario that lost its checks would look like a pass.
TEST(ScenarioBinary, ScenarioThatChecksNothingFails) {
  struct Case {
    const char* name;
    const char* text;
  };
  for (const Case& c :
       {Case{"wb_empty.scenario", ""}, Case{"wb_comments.scenario", "# only a comment\n\n"},
        Case{"wb_actions.scenario", "load \"DemoSecond\"\nframes 2\n"}}) {
    SCOPED_TRACE(c.name);
    const std::string path = ::testing::TempDir() + c.name;
    std::ofstream(path) << c.text;
    GameRun run = runGame("--headless --scenario " + path);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // The message names the file without a line number, since the fault belongs to the scenario as
    // a whole.
    EXPECT_NE(run.output.find(path + ": the scenario checks nothing"), std::string::npos)
        << run.output;
  }
}

}  // namespace
}  // namespace wb
