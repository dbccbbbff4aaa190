/*
 * Builds the results screen shown after a run and registers the builders of the three vehicle
 * scenes under their names. buildRunOverScene loads the content once, puts the driven car on a
 * podium, then creates the RunGameOver script before any interface, because the buttons capture a
 * reference to it. As panels and labels are made, their addresses are written into the script's
 * fields, so the script works on objects it did not create. The local helpers keep the outcome
 * banners and the result rows uniform.
 */
#include "scenes/VehicleScenes.h"

#include <string>

#include "foundation/StoreKeys.h"
#include "foundation/StoredInt.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/SoundSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/runtime/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/TextLabel.h"
#include "scenes/SceneCatalog.h"
#include "scenes/Scenery.h"
#include "scenes/UiKit.h"
#include "scenes/VehicleContent.h"
#include "scenes/VehicleModels.h"
#include "vehiclerun/GamePlayScript.h"
#include "vehiclerun/RunGameOver.h"

namespace wb {
namespace {

using ui::Place;
namespace palette = ui::palette;

// Dereferences without a check, so the object must already carry a TextLabel, as the ones made by
// ui::label here do.
TextLabel& text(SceneObject& o) {
  return *o.get<TextLabel>();
}

// The car of the run just driven, on a podium behind the results card.
void buildPodium(Scene& scene, const VehicleRunContent& content) {
  SceneObject& lamp = scene.create("Lamp");
  lamp.localRotation = Quat::euler(50, 140);
  Light& light = lamp.add<Light>();
  light.ambient = Color::rgb(96, 102, 122);
  light.fogColor = Color::rgb(22, 24, 32);
  // The car stands about 9 units from the camera, well short of the fog's start, so it keeps its
  // full colour.
  light.fogStart = 30;
  light.fogEnd = 80;
  SceneObject& stage = scene.create("Podium");
  prop(scene, stage, "Floor", Primitive::Cylinder, {3.2f, 0.1f, 0}, {7, 0.1f, 7},
       Color::rgb(60, 64, 76));
  // The stored choice goes through indexFromStored with the vehicle count before it is used,
  // because the lookup in content.vehicles has no bounds check of its own.
  const int stored = storedInt(scene.engine().store(), scene.engine().log(), keys::kVehicle);
  const int k = GamePlayScript::indexFromStored(stored, VehicleRunContent::kVehicleCount);
  const VehicleSpec& spec = content.vehicles[static_cast<std::size_t>(k)];
  vehiclemodel::Model car = vehiclemodel::build(scene, &stage, "Car", spec);
  // The root is raised by the rest height of this particular vehicle, so the height follows the
  // spec instead of being one constant for all cars.
  car.root->localPosition = {3.2f, 0.2f + vehiclemodel::restHeight(spec), 0};
  car.root->localRotation = Quat::euler(0, -140);
  SceneObject& cam = scene.create("Camera");
  cam.localPosition = {0, 2.4f, -8};
  // The view direction is target minus camera position, (-0.6, -1.5, 8), which aims slightly left
  // and down. The podium at x 3.2 therefore lands about 26 degrees right of centre, clear of the
  // card anchored on the left.
  cam.localRotation = Quat::lookRotation(Vec3{-0.6f, 0.9f, 0} - cam.localPosition);
  Camera& c = cam.add<Camera>();
  c.fieldOfView = 50;
  // Equal to the fog colour, so anything far away fades into the background without a visible
  // edge.
  c.clearColor = Color::rgb(22, 24, 32);
}

// Each banner takes the same place at the top of the card and starts inactive, so one has to be
// switched on before an outcome shows.
SceneObject& outcomePanel(SceneObject& card, const std::string& name, const std::string& title,
                          Color color) {
  SceneObject& p = ui::panel(card, name, Place::at(ui::kTop, 0, 0, 900, 170), color, 36, false);
  ui::label(p, "Title", title, Place::center(0, 0, 860, 120), 84, palette::kText, TextAlign::Center,
            true);
  p.setActive(false);
  return p;
}

// Makes a caption and a value on one line and returns only the value's label, which starts empty
// for the script to fill. The value's object keeps the plain name; the caption's gets "Caption"
// appended.
TextLabel& row(SceneObject& card, const std::string& name, const std::string& caption, float y,
               Color valueColor = palette::kText) {
  ui::label(card, name + "Caption", caption, Place::at(ui::kTopLeft, 130, y, 380, 70), 40,
            palette::kMuted, TextAlign::Left, true);
  return text(ui::label(card, name, "", Place::at(ui::kTopRight, -130, y, 380, 70), 48, valueColor,
                        TextAlign::Right, true));
}

}  // namespace

void buildRunOverScene(Scene& scene) {
  const VehicleRunContent content = VehicleRunContent::load(scene.engine().log());
  buildPodium(scene, content);

  SceneObject& script = scene.create("RunGameOver");
  script.add<SoundSource>();
  RunGameOver& over = script.add<RunGameOver>();
  over.click = ClipSynth::click("click");
  over.levelCount = static_cast<int>(content.levels.size());

  SceneObject& canvas = ui::canvas(scene, "Canvas");
  SceneObject& card =
      ui::panel(canvas, "Card", Place::at(ui::kLeft, 140, 0, 900, 800), palette::kCard, 36);
  over.completePanel = &outcomePanel(card, "Complete", "RUN COMPLETE", palette::kGood);
  over.timeUpPanel = &outcomePanel(card, "TimeUp", "TIME UP", palette::kDanger);
  over.skippedPanel = &outcomePanel(card, "Skipped", "RUN SKIPPED", palette::kNeutral);
  over.levelTxt = &text(ui::label(card, "Level", "", Place::at(ui::kTop, 0, 190, 800, 60), 44,
                                  palette::kAccent, TextAlign::Center, true));
  // Rows are 70 high and 70 apart (260, 330, 400), so a further row would go at 470.
  over.timeTxt = &row(card, "Time", "TIME LEFT", 260);  // what the clock still showed
  over.earningTxt = &row(card, "Earning", "EARNED", 330, palette::kGold);
  over.totalEarningTxt = &row(card, "Money", "MONEY", 400, palette::kGold);

  ui::button(
      card, "Again", "RUN AGAIN", Place::at(ui::kBottom, -215, -170, 390, 120),
      [&over] { over.RunAgain(); }, ui::ButtonStyle::Secondary);
  // The only button whose address the script keeps; the other two need nothing beyond their click
  // handlers.
  over.nextLevelButton =
      &ui::button(card, "Next", "NEXT RUN", Place::at(ui::kBottom, 215, -170, 390, 120),
                  [&over] { over.NextLevel(); });
  ui::button(
      card, "Garage", "GARAGE", Place::at(ui::kBottom, 0, -40, 820, 110),
      [&over] { over.MainMenu(); }, ui::ButtonStyle::Secondary);
  over.loading = &ui::loadingPanel(canvas, "Loading", over.loadingbar);
}

// The builders are handed over as functions and not called here.
void registerVehicleScenes(Engine& engine) {
  engine.scenes().add(sceneNames::kMainMenuSpaced, buildGarageScene);
  engine.scenes().add(sceneNames::kGamePlay, buildRunScene);
  engine.scenes().add(sceneNames::kGameOver, buildRunOverScene);
}

}  // namespace wb
