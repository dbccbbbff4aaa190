/*
 * Assembles the driving scene: it loads the content, picks the stored level, builds the world, the
 * cars and the interface, and wires them to one GamePlayScript. That script is the hub: buttons
 * call its methods, while the clock, camera, speedometer and finish line hold its address. Pedals
 * bypass it and write to a VehicleControls that every car shares. The order of construction
 * matters, because each step hands on pointers to objects made before it, such as the start
 * points, the skip dialog and the pause menu.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/StoreKeys.h"
#include "foundation/StoredInt.h"
#include "foundation/ViewAngleCamera.h"
#include "level/BackKeyPause.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/SoundSource.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventRelay.h"
#include "platform/ui/TextLabel.h"
#include "platform/vehicle/VehicleControls.h"
#include "scenes/SettingsScreenBuilder.h"
#include "scenes/UiKit.h"
#include "scenes/VehicleContent.h"
#include "scenes/VehicleModels.h"
#include "scenes/VehicleScenes.h"
#include "vehiclerun/ChaseCamera.h"
#include "vehiclerun/FinishLine.h"
#include "vehiclerun/GamePlayScript.h"
#include "vehiclerun/RunCountdown.h"
#include "vehiclerun/Speedometer.h"

namespace wb {
namespace {

using ui::Place;
namespace palette = ui::palette;
using Pedal = VehicleControls::Pedal;

constexpr int kRunPoints = 150;

// The object must carry a TextLabel, since the result of get() is dereferenced without a test.
TextLabel& text(SceneObject& o) {
  return *o.get<TextLabel>();
}

// A control held down while a finger (or the mouse) stays on it.
void pedal(SceneObject& parent, const std::string& name, const std::string& caption,
           const std::string& sprite, const Place& place, VehicleControls& controls, Pedal p,
           Color color) {
  // Half the width as corner radius turns a square place into a circle; the 240 by 280 gas pedal
  // becomes a rounded upright shape instead.
  SceneObject& o = ui::panel(parent, name, place, color.withAlpha(0.82f), place.size.x * 0.5f);
  PointerEventRelay& relay = o.add<PointerEventRelay>();
  // The handler runs long after this function returns, so it copies p and refers to controls,
  // which has to live as long as the button.
  relay.onPointerDown = [&controls, p](const PointerEvent&) { controls.setHeld(p, true); };
  relay.onPointerUp = [&controls, p](const PointerEvent&) { controls.setHeld(p, false); };
  if (!sprite.empty()) {
    // The icon takes 55% of the shorter side, so a 210 by 210 button gets one of 115.5.
    const float icon = std::min(place.size.x, place.size.y) * 0.55f;
    ui::image(o, "Icon", sprite, Place::center(0, 0, icon, icon));
  } else {
    ui::label(o, "Text", caption, Place::fill(), 44, palette::kText, TextAlign::Center, true);
  }
}

void buildControls(SceneObject& canvas, GamePlayScript& run, VehicleControls& controls) {
  SceneObject& panel = ui::node(canvas, "ControllerButtons", Place::fill());
  // Gives the run one handle on the whole pedal group, so the five buttons can be shown or hidden
  // together.
  run.controllerButtonsPanel = &panel;
  pedal(panel, "SteerLeft", "", "arrow_left", Place::at(ui::kBottomLeft, 170, -170, 210, 210),
        controls, Pedal::Left, palette::kNeutral);
  pedal(panel, "SteerRight", "", "arrow_right", Place::at(ui::kBottomLeft, 420, -170, 210, 210),
        controls, Pedal::Right, palette::kNeutral);
  // Reverse sits over the brake, clear of the speed gauge in the middle at 4:3 too.
  pedal(panel, "Reverse", "REV", "", Place::at(ui::kBottomRight, -410, -360, 170, 170), controls,
        Pedal::Reverse, palette::kNeutral);
  pedal(panel, "Brake", "BRAKE", "", Place::at(ui::kBottomRight, -410, -150, 200, 200), controls,
        Pedal::Brake, palette::kDanger);
  pedal(panel, "Gas", "GAS", "", Place::at(ui::kBottomRight, -170, -190, 240, 280), controls,
        Pedal::Throttle, palette::kGood);
}

void buildHud(SceneObject& canvas, GamePlayScript& run, RunCountdown& clock, Speedometer& speed,
              int level) {
  // The labels made here hold starting text. Those that change during a run are handed to the
  // clock, the run or the speedometer, which must exist before this call.
  SceneObject& hud = ui::node(canvas, "Hud", Place::fill());
  SceneObject& timer = ui::panel(hud, "Timer", Place::at(ui::kTopLeft, 60, 40, 360, 170),
                                 palette::kHudChip, 28, false);
  ui::label(timer, "Level", "RUN " + std::to_string(level), Place::at(ui::kTop, 0, 30, 320, 40), 32,
            palette::kAccent, TextAlign::Center, true);
  clock.countdownText = &text(ui::label(timer, "Countdown", "0:00", Place::center(0, 18, 320, 100),
                                        84, palette::kText, TextAlign::Center, true));

  // The chips stack with gaps of 15: the timer ends at 40 + 170 = 210 and this one starts at 225,
  // ends at 295, and the reward follows at 310.
  SceneObject& limit = ui::panel(hud, "Limit", Place::at(ui::kTopLeft, 60, 225, 360, 70),
                                 palette::kHudChip, 22, false);
  ui::label(limit, "Caption", "LIMIT", Place::at(ui::kLeft, 30, 0, 140, 60), 30, palette::kMuted,
            TextAlign::Left, true);
  run.timeRemaning = &text(ui::label(limit, "Time", "", Place::at(ui::kRight, -30, 0, 200, 60), 36,
                                     palette::kText, TextAlign::Right, true));

  SceneObject& reward = ui::panel(hud, "Reward", Place::at(ui::kTopLeft, 60, 310, 360, 70),
                                  palette::kHudChip, 22, false);
  ui::image(reward, "Coin", "coin", Place::at(ui::kLeft, 40, 0, 44, 44), palette::kGold);
  // Right-aligned text ending at 110 + 130 = 240 meets the left-aligned points starting at 242, so
  // the two labels read as one line.
  ui::label(reward, "Earned", "$ 0", Place::at(ui::kLeft, 110, 0, 130, 60), 36, palette::kGold,
            TextAlign::Right, true);
  run.totalpoints = &text(ui::label(reward, "Points", "", Place::at(ui::kLeft, 242, 0, 120, 60), 36,
                                    palette::kText, TextAlign::Left, true));
  // Looks the label up by the name given above; renaming it there without changing it here would
  // leave a null pointer to dereference.
  run.scoreshow = reward.findChild("Earned")->get<TextLabel>();

  SceneObject& gauge = ui::panel(hud, "Speed", Place::at(ui::kBottom, 0, -90, 260, 130),
                                 palette::kHudChip, 30, false);
  speed.speedText = &text(ui::label(gauge, "Value", "0", Place::center(0, -20, 240, 80), 72,
                                    palette::kText, TextAlign::Center, true));
  ui::label(gauge, "Unit", "KM/H", Place::at(ui::kBottom, 0, -12, 200, 36), 26, palette::kMuted,
            TextAlign::Center, true);
}

void buildTopButtons(SceneObject& canvas, GamePlayScript& run, SceneObject& skipDialog) {
  // No settings button: the run's settings operation changes nothing, and a control that does
  // nothing when tapped only puzzles the player.
  SceneObject& bar = ui::node(canvas, "TopButtons", Place::at(ui::kTopRight, -40, 40, 660, 130));
  ui::iconButton(bar, "Reset", "restart", Place::at(ui::kLeft, 200, 0, 110, 110),
                 [&run] { run.ResetCar1(); });
  // The run keeps a pointer to this button as well as receiving its click. The click opens the
  // dialog first and then informs the run.
  run.skipintrobtn = &ui::button(
      bar, "Skip", "SKIP", Place::at(ui::kLeft, 340, 0, 170, 110),
      [&run, &skipDialog] {
        skipDialog.setActive(true);
        run.skipLevelButtonClick();
      },
      ui::ButtonStyle::Secondary, 40);
  ui::iconButton(
      bar, "Pause", "pause", Place::at(ui::kLeft, 540, 0, 110, 110), [&run] { run.PauseButton(); },
      ui::ButtonStyle::Primary);
}

// The objective, pause and skip dialogs and the loading panel; returns the skip dialog.
SceneObject& buildDialogs(SceneObject& canvas, GamePlayScript& run, float seconds) {
  // Unlike the pause and skip dialogs, this one is not switched off after it is built, so the
  // player meets it before driving. The cast drops any fraction of the seconds: 90.9 is shown as
  // 90.
  SceneObject& objective = ui::dialog(canvas, "ObjectiveDialog", "REACH THE FINISH", {1100, 640});
  SceneObject& card = ui::card(objective);
  ui::label(
      card, "Body",
      "Drive to the chequered line in " + std::to_string(static_cast<int>(seconds)) + " seconds.",
      Place::center(0, -60, 1000, 70), 44, palette::kText);
  ui::label(card, "Keys", "W / S drive and reverse   A / D steer   SPACE brakes",
            Place::center(0, 20, 1000, 60), 34, palette::kMuted);
  ui::button(card, "OK", "GO!", Place::at(ui::kBottom, 0, -110, 380, 130), [&run] {
    run.OkObjectiveDialog();
    run.objectiveokbutton();
  });
  run.ObjectiveDialog = &objective;

  SceneObject& pause = ui::dialog(canvas, "PauseMenu", "PAUSED", {900, 840});
  SceneObject& pc = ui::card(pause);
  ui::button(pc, "Resume", "RESUME", Place::center(0, -130, 560, 120),
             [&run] { run.resumeFunction(); });
  ui::button(
      pc, "Restart", "RESTART", Place::center(0, 10, 560, 120), [&run] { run.restart(); },
      ui::ButtonStyle::Secondary);
  // Buttons in this card are 140 apart. The jump from 10 to 290 leaves the slot at 150 free for
  // the settings button that buildRunScene() adds later.
  ui::button(
      pc, "Menu", "GARAGE", Place::center(0, 290, 560, 120), [&run] { run.Menu(); },
      ui::ButtonStyle::Secondary);
  pause.setActive(false);
  run.pauseMenu = &pause;

  SceneObject& skip = ui::dialog(canvas, "SkipDialog", "SKIP THIS RUN?", {1000, 560});
  SceneObject& sc = ui::card(skip);
  ui::label(sc, "Body", "A skipped run pays nothing.", Place::center(0, -20, 900, 70), 44,
            palette::kMuted);
  ui::button(
      sc, "Yes", "SKIP", Place::at(ui::kBottom, -210, -100, 360, 120),
      [&run] { run.skipLevelyesButton(); }, ui::ButtonStyle::Danger);
  // The lambda captures skip, a reference to an object in the scene and not a local copy, so it
  // stays usable after this function returns.
  ui::button(
      sc, "No", "KEEP DRIVING", Place::at(ui::kBottom, 210, -100, 360, 120),
      [&run, &skip] {
        skip.setActive(false);
        run.skipLevelNoButton();
      },
      ui::ButtonStyle::Good, 40);
  skip.setActive(false);

  Slider* bar = nullptr;
  run.Loading = &ui::loadingPanel(canvas, "Loading", bar);
  return skip;
}

}  // namespace

void buildRunScene(Scene& scene) {
  Engine& engine = scene.engine();
  // The content lives only until this function ends. What the scene needs from it, such as seconds
  // and tuning, is copied into components, and no pointer into it may be kept.
  const VehicleRunContent content = VehicleRunContent::load(engine.log());
  // The level shown on the HUD and in the objective; the run itself reads "Level" again.
  const int levelCount = static_cast<int>(content.levels.size());
  // indexFromStored() gives a zero-based index and the HUD counts from one, so stored data that
  // maps to index 2 shows RUN 3 and reads levels[2] below. The level list must not be empty.
  const int level = GamePlayScript::indexFromStored(
                        storedInt(engine.store(), engine.log(), keys::kLevel), levelCount) +
                    1;
  const RunLevel& runLevel = content.levels[static_cast<std::size_t>(level - 1)];

  // Comes before the run is set up, because the start points go to the run and the finish object
  // later receives the FinishLine.
  RunWorld world = buildRunWorld(scene, content);

  SceneObject& follower = scene.create("GamePlay");
  // Nearly everything below stores this component's address or captures it by reference, so it has
  // to stay in place for the life of the scene.
  GamePlayScript& run = follower.add<GamePlayScript>();
  follower.add<SoundSource>();
  run.click = ClipSynth::click("click");
  run.mytime = runLevel.seconds;
  run.scoress = kRunPoints;
  run.loaderspawnobj = world.startPoints;

  SceneObject& cameraObject = scene.create("ChaseCamera", &follower);
  Camera& camera = cameraObject.add<Camera>();
  camera.fieldOfView = 62;
  // 62 degrees at the player's default of 65.
  cameraObject.add<ViewAngleCamera>().offset = -3;
  // Lies beyond the fog's end at 700, so distant scenery has faded out completely before it is
  // clipped.
  camera.farClip = 900;
  camera.clearColor = Color::rgb(150, 190, 230);
  ChaseCamera& chase = cameraObject.add<ChaseCamera>();
  chase.run = &run;
  run.CameraTarget = &cameraObject;

  // One set of controls serves all the cars; the pedals therefore work whichever car is active and
  // need no rewiring when the choice changes.
  VehicleControls& controls = scene.create("VehicleControls").add<VehicleControls>();
  SceneObject& garage = scene.create("Vehicles");
  for (int k = 0; k < VehicleRunContent::kVehicleCount; ++k) {
    const VehicleSpec& spec = content.vehicles[static_cast<std::size_t>(k)];
    vehiclemodel::Model model =
        vehiclemodel::build(scene, &garage, "Vehicle" + std::to_string(k + 1), spec);
    vehiclemodel::makeDrivable(model, spec, controls);
    // Every car starts inactive, so none of them stands in the world until one is switched on.
    model.root->setActive(false);
    // The list follows the order of content.vehicles: entry 0 is Vehicle1, entry 1 is Vehicle2,
    // and so on.
    run.BicycleList.push_back(model.root);
  }
  run.Vehicle = &garage;

  // The component goes on the object that carries the trigger collider across the road.
  world.finish->add<FinishLine>().run = &run;

  SceneObject& clockObject = scene.create("RunCountdown");
  RunCountdown& clock = clockObject.add<RunCountdown>();
  clock.run = &run;
  // Clock and run point at each other, so both have to exist before either link can be set.
  run.clock = &clock;
  Speedometer& speed = clockObject.add<Speedometer>();
  speed.run = &run;

  SceneObject& canvas = ui::canvas(scene, "Canvas");
  // Layers in drawing order: dialogs cover (and take the taps of) everything under them.
  SceneObject& hudLayer = ui::node(canvas, "HudLayer", Place::fill());
  // Both layers are created before anything fills them, which fixes the drawing order. The top
  // buttons can thus be built after the dialogs, whose skip dialog they need, and still lie
  // underneath.
  SceneObject& dialogLayer = ui::node(canvas, "Dialogs", Place::fill());
  buildHud(hudLayer, run, clock, speed, level);
  buildControls(hudLayer, run, controls);
  SceneObject& skip = buildDialogs(dialogLayer, run, runLevel.seconds);
  // Runs after buildDialogs() so that the settings screen, in the same layer, is added later than
  // the pause menu and covers it.
  const PauseSettings settings = buildPauseSettings(scene, dialogLayer, {});
  settingsButton(ui::card(*run.pauseMenu), Place::center(0, 150, 560, 120), *settings.screen);
  buildTopButtons(hudLayer, run, skip);
  // Has to wait for buildDialogs(), which sets run.ObjectiveDialog.
  clock.objectiveDialog = run.ObjectiveDialog;

  // The back key (Escape) pauses a run that is under way, as the pause button does, and a
  // second press resumes it.
  auto& back = scene.create("BackKeyPause").add<BackKeyPause>();
  // Each condition rules out one state: not started, already paused, finished, or a dialog waiting
  // for an answer. Since this needs isPause false and canResume needs it true, one key press
  // cannot qualify for both.
  back.canPause = [&run, &skip] {
    return run.istart && !run.isPause && !run.ended() &&
           !run.ObjectiveDialog->activeInHierarchy() && !skip.activeInHierarchy();
  };
  back.pause = [&run] { run.PauseButton(); };
  back.closeOverlay = closeOnBackKey(settings);
  back.canResume = [&run] { return run.isPause && !run.ended(); };
  back.resume = [&run] { run.resumeFunction(); };
}

}  // namespace wb
