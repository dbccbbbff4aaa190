/*
 * Builds two small scenes that exercise the runtime: a splash that times itself out and a tap
 * counter with a dialog, a timer and pause. registerDemoScenes hands the two build functions to
 * the engine under names, and the splash later asks for the second scene by that name. Each
 * builder creates the canvas and the script, then wires them by storing widget pointers in the
 * script and capturing the script in button callbacks.
 */
#include <string>

#include "foundation/SceneChecks.h"
#include "platform/audio/SoundSource.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/InstanceSlot.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "scenes/SceneCatalog.h"
#include "scenes/UiKit.h"

namespace wb {
namespace {

// The demo's splash: after `loadDelay` seconds of game time a delayed call by name loads the
// next scene, as the game's own splash does.
class DemoSplashScript : public Behaviour {
 public:
  float loadDelay = 4;
  // Must match a name given to registerDemoScenes, since the scene is looked up by this text.
  std::string nextScene = "DemoSecond";

  const char* className() const override { return "DemoSplashScript"; }
  void reflect(Reflection& r) override {
    WB_FIELD(r, loadDelay);
    WB_FIELD(r, nextScene);
    WB_OP(r, LoadNext);
  }
  void Start() override {
    // The cast drops the fraction for the log only: a delay of 2.5 is logged as 2 s but still
    // waits 2.5.
    log().line("DemoSplash: next scene in " + std::to_string(static_cast<int>(loadDelay)) + " s");
    // The text has to stay equal to the operation registered in reflect; the compiler cannot catch
    // a rename of LoadNext here.
    invoke("LoadNext", loadDelay);
  }
  void LoadNext() {
    log().line("DemoSplash: loading " + nextScene);
    engine().loadScene(nextScene);
  }
};

// The demo's second screen: a tap counter with a click sound, a help dialog that covers the
// counter while open, a once-a-second tick in game time, and pause through the time scale.
class DemoSecondScript : public Behaviour {
 public:
  static inline InstanceSlot<DemoSecondScript> instance;

  int taps = 0;
  int ticks = 0;
  TextLabel* countText = nullptr;
  Button* tapButton = nullptr;
  SceneObject* helpDialog = nullptr;
  SoundSource* audio = nullptr;
  SoundClip clickSound{"clickSound", {}, 44100};

  const char* className() const override { return "DemoSecondScript"; }
  void reflect(Reflection& r) override {
    WB_FIELD(r, taps);
    WB_FIELD(r, ticks);
    WB_REF(r, countText);
    WB_REF(r, tapButton);
    WB_REF(r, helpDialog);
    WB_OP(r, Tap);
    r.op("ShowHelp", [this] { setActiveIfSet(helpDialog, true); });
    r.op("CloseHelp", [this] { setActiveIfSet(helpDialog, false); });
    // Zero stops game time, so the once-a-second tick halts as well until Resume sets the scale
    // back to 1.
    r.op("Pause", [this] { engine().setTimeScale(0); });
    r.op("Resume", [this] { engine().setTimeScale(1); });
    r.op("Quit", [this] { engine().app().quit(); });
    r.opText("OpenLink", [this](const std::string& url) { engine().app().openUrl(url); });
  }
  void Awake() override {
    instance.set(this);
    reportUnsetReferences(*this);
  }
  void Start() override {
    log().line("DemoSecond: ready");
    startRoutine(WaitTick());
  }
  // The count and the log line go on even when the label or the sound source is missing, as both
  // pointers are checked first.
  void Tap() {
    ++taps;
    if (countText) countText->text = std::to_string(taps);
    if (audio) audio->playOneShot(clickSound);
    log().line("Tap " + std::to_string(taps));
  }

 private:
  // Has no exit of its own, so Start must launch it just once; a second copy would add two ticks
  // each second. The wait comes first, making the first tick one second after the start.
  Routine WaitTick() {
    for (;;) {
      co_await WaitSeconds{1};
      ++ticks;
      log().line("Tick " + std::to_string(ticks));
    }
  }
};

void buildDemoSplash(Scene& scene) {
  SceneObject& canvas = ui::canvas(scene, "Canvas");
  ui::panel(canvas, "Backdrop", ui::Place::fill(), ui::palette::kBackdrop, 0, false);
  ui::label(canvas, "Title", "WAVEBREAK", ui::Place::center(0, -60, 1200, 160), 120,
            ui::palette::kAccent, TextAlign::Center, true);
  ui::label(canvas, "Subtitle", "runtime demo", ui::Place::center(0, 80, 1200, 80), 52,
            ui::palette::kMuted);
  scene.create("SplashScript").add<DemoSplashScript>();
}

void buildDemoSecond(Scene& scene) {
  SceneObject& canvas = ui::canvas(scene, "Canvas");
  SceneObject& script = scene.create("DemoScript");
  // The button callbacks below hold this component by reference, so it must live as long as the
  // buttons do.
  auto& demo = script.add<DemoSecondScript>();
  demo.audio = &script.add<SoundSource>();

  SceneObject& panel = ui::panel(canvas, "Panel", ui::Place::center(0, 0, 900, 620));
  ui::label(panel, "Caption", "TAPS", ui::Place::at(ui::kTop, 0, 90, 800, 80), 56,
            ui::palette::kMuted);
  demo.countText = ui::label(panel, "Count", "0", ui::Place::center(0, -40, 800, 160), 140,
                             ui::palette::kText, TextAlign::Center, true)
                       .get<TextLabel>();
  demo.tapButton =
      ui::button(panel, "Tap", "TAP", ui::Place::at(ui::kBottom, -170, -110, 300, 120), [&demo] {
        demo.Tap();
      }).get<Button>();
  // The callback reads helpDialog when pressed, not when built, which is why the pointer can be
  // filled in further down.
  ui::button(
      panel, "Help", "HELP", ui::Place::at(ui::kBottom, 170, -110, 300, 120),
      [&demo] { demo.helpDialog->setActive(true); }, ui::ButtonStyle::Secondary);

  SceneObject& help = ui::dialog(canvas, "HelpDialog", "HOW TO PLAY", {1000, 600});
  ui::label(ui::card(help), "Body", "Tap TAP to count.", ui::Place::center(0, 0, 900, 100), 48,
            ui::palette::kText);
  ui::button(ui::card(help), "Close", "OK", ui::Place::at(ui::kBottom, 0, -100, 320, 120),
             [&help] { help.setActive(false); });
  // Built active and then hidden, so the scene opens on the counter.
  help.setActive(false);
  demo.helpDialog = &help;
}

}  // namespace

void registerDemoScenes(Engine& engine) {
  engine.scenes().add("DemoSplash", buildDemoSplash);
  engine.scenes().add("DemoSecond", buildDemoSecond);
}

}  // namespace wb
