/*
 * Builds the garage: a hall with the vehicles on a turntable, two cameras, and three screens for
 * the menu, the showroom and the choice of run. createScreens() makes empty panels and script
 * objects first, so that later builders can point the scripts at one another's screens through the
 * shared Garage struct. Each screen's builder then adds its behaviour, fills its panel and binds
 * button taps to that behaviour's methods. At the start only the menu's panel, script and camera
 * are active; the vehicle content is read once and used by the showroom, the specification cards
 * and the run buttons.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/ClipSynth.h"
#include "platform/audio/SoundSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventRelay.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "scenes/Scenery.h"
#include "scenes/ShopDialogs.h"
#include "scenes/UiKit.h"
#include "scenes/VehicleContent.h"
#include "scenes/VehicleModels.h"
#include "scenes/VehicleScenes.h"
#include "shop/MouseOrbitScript.h"
#include "shop/ShopPrices.h"
#include "shop/VehicleSelection.h"
#include "vehiclerun/GarageMenuScript.h"
#include "vehiclerun/RunLevelSelection.h"

namespace wb {
namespace {

using ui::Place;
namespace palette = ui::palette;

// Also the position of the object the orbit script targets, so the starting view and later
// orbiting share one centre.
constexpr Vec3 kFocus{0, 0.5f, 0};  // what the showroom camera circles
// Far enough that the car clears the specifications card on a 4:3 screen.
constexpr float kShowroomDistance = 11;

SoundClip click() {
  return ClipSynth::click("click");
}

// Dereferences unchecked: `o` must come from ui::label().
TextLabel& text(SceneObject& o) {
  return *o.get<TextLabel>();
}

// Everything the garage's builders share: the screens (panel and behaviour object each), the
// cameras, the showroom's models and the layer for loading panels.
struct Garage {
  // These point at objects created in the scene, so copying or returning a Garage copies the
  // pointers and not the objects. Each stays null until its builder has run.
  SceneObject* canvas = nullptr;
  SceneObject* overlays = nullptr;
  SceneObject* menuPanel = nullptr;
  SceneObject* menuScript = nullptr;
  SceneObject* shopPanel = nullptr;
  SceneObject* shopScript = nullptr;
  SceneObject* levelPanel = nullptr;
  SceneObject* levelScript = nullptr;
  // Both cameras are filled in by buildCameras(), which must run before the menu and shop copy the
  // pointers into their scripts.
  SceneObject* garageCamera = nullptr;
  SceneObject* showroomCamera = nullptr;
  // In the order of content.vehicles; buildShop() indexes it by the same number.
  std::vector<SceneObject*> models;
};

void buildHall(Scene& scene) {
  SceneObject& lamp = scene.create("Lamp");
  lamp.localRotation = Quat::euler(52, 25);
  Light& light = lamp.add<Light>();
  light.color = Color::rgb(255, 246, 236);
  light.ambient = Color::rgb(120, 124, 142);
  light.fogColor = Color::rgb(34, 36, 46);
  light.fogStart = 40;
  light.fogEnd = 120;

  SceneObject& hall = scene.create("Hall");
  SceneObject& floor =
      prop(scene, hall, "Floor", Primitive::Plane, {0, 0, 0}, {8, 1, 8}, Color::rgb(62, 64, 72));
  // Relies on prop() having given the object a MeshRenderer with a material, as do the `unlit`
  // lines below.
  floor.get<MeshRenderer>()->material->texture = "grid";
  const Color wall = Color::rgb(74, 80, 98);
  prop(scene, hall, "BackWall", Primitive::Box, {0, 6, 18}, {60, 12, 0.5f}, wall);
  prop(scene, hall, "FrontWall", Primitive::Box, {0, 6, -18}, {60, 12, 0.5f}, wall);
  // The side walls are a tenth darker than the front and back ones, which keeps the corners
  // visible in the even ambient light.
  prop(scene, hall, "LeftWall", Primitive::Box, {-20, 6, 0}, {0.5f, 12, 40}, wall * 0.9f);
  prop(scene, hall, "RightWall", Primitive::Box, {20, 6, 0}, {0.5f, 12, 40}, wall * 0.9f);
  prop(scene, hall, "Stripe", Primitive::Box, {0, 2.2f, 17.7f}, {60, 0.5f, 0.1f}, palette::kAccent);
  // Five strips 6 apart, at x = -12, -6, 0, 6 and 12, so the row is centred on the hall.
  for (int i = 0; i < 5; ++i) {
    SceneObject& strip = prop(scene, hall, "LightStrip" + std::to_string(i), Primitive::Box,
                              {-12.0f + 6 * static_cast<float>(i), 10, 17.6f}, {3.6f, 0.25f, 0.2f},
                              Color::rgb(255, 226, 170));
    // Unlit, so the strip shows its full colour and looks like a light source; it adds no light to
    // the hall.
    strip.get<MeshRenderer>()->material->unlit = true;
  }
  prop(scene, hall, "Turntable", Primitive::Cylinder, {0, 0.04f, 0}, {7.5f, 0.04f, 7.5f},
       Color::rgb(104, 108, 122));
  // Wider than the turntable (8.1 against 7.5) and set lower, so only a thin accent rim shows
  // around it.
  SceneObject& ring = prop(scene, hall, "Ring", Primitive::Cylinder, {0, 0.02f, 0},
                           {8.1f, 0.02f, 8.1f}, palette::kAccent);
  ring.get<MeshRenderer>()->material->unlit = true;
  // Runs once for each side. The sign of x picks the name and the toolbox colour, and the
  // toolboxes stand further out, at 9 * 1.3 = 11.7.
  for (float x : {-9.0f, 9.0f}) {
    prop(scene, hall, x < 0 ? "TyreStackL" : "TyreStackR", Primitive::Cylinder, {x, 0.6f, 9},
         {1.4f, 0.6f, 1.4f}, Color::rgb(26, 26, 28));
    prop(scene, hall, x < 0 ? "ToolboxL" : "ToolboxR", Primitive::Box, {x * 1.3f, 0.8f, 13},
         {2.6f, 1.6f, 1.2f}, x < 0 ? palette::kDanger : Color::rgb(60, 110, 200));
  }
}

void buildCameras(Scene& scene, Garage& g) {
  g.garageCamera = &scene.create("GarageCamera");
  // The car stands right of centre, clear of the menu on the left.
  g.garageCamera->localPosition = {-4.5f, 2.8f, -9.5f};
  // The direction is target minus position: (1.1, -2.2, 9.5). Aiming at x = -3.4, left of the car
  // at x = 0, is what moves the car to the right of the picture, so change position and target
  // together.
  g.garageCamera->localRotation =
      Quat::lookRotation(Vec3{-3.4f, 0.6f, 0} - g.garageCamera->localPosition);
  Camera& main = g.garageCamera->add<Camera>();
  main.fieldOfView = 50;
  main.clearColor = Color::rgb(24, 26, 34);

  SceneObject& focus = scene.create("ShowroomFocus");
  focus.localPosition = kFocus;
  g.showroomCamera = &scene.create("ShowroomCamera");
  const Quat view = Quat::euler(16, -20);
  // Steps back from the focus along the view direction, so the camera looks straight at the focus
  // from kShowroomDistance away whatever angles `view` has.
  g.showroomCamera->localPosition = kFocus + view * Vec3{0, 0, -kShowroomDistance};
  g.showroomCamera->localRotation = view;
  Camera& cam = g.showroomCamera->add<Camera>();
  cam.fieldOfView = 40;
  cam.clearColor = Color::rgb(24, 26, 34);
  MouseOrbitScript& orbit = g.showroomCamera->add<MouseOrbitScript>();
  // The orbit gets the same centre and distance as the position set above; if they differed, the
  // starting view and the orbit would not agree. The starting pitch of 16 also lies inside the 4
  // to 40 limits.
  orbit.target = &focus;
  orbit.distance = kShowroomDistance;
  orbit.yMinLimit = 4;
  orbit.yMaxLimit = 40;
  // The pointer axes count pixels: as in the weapon shop, half a degree per pixel across.
  orbit.xSpeed = 25;
  orbit.ySpeed = 12;
  // The garage camera is the one in use at the start; VehicleSelection is given both cameras
  // later.
  g.showroomCamera->setActive(false);
}

// Builds all the vehicles up front at the same spot and shows only the first, so changing vehicle
// is a matter of switching objects on and off.
void buildShowroom(Scene& scene, Garage& g, const VehicleRunContent& content) {
  SceneObject& stand = scene.create("Showroom");
  for (int k = 0; k < VehicleRunContent::kVehicleCount; ++k) {
    const VehicleSpec& spec = content.vehicles[static_cast<std::size_t>(k)];
    vehiclemodel::Model m =
        vehiclemodel::build(scene, &stand, "Vehicle" + std::to_string(k + 1), spec);
    // The 0.08 lifts the wheels onto the turntable, whose centre is at 0.04 with a height scale of
    // 0.04. Change it together with the turntable in buildHall().
    m.root->localPosition = {0, vehiclemodel::restHeight(spec) + 0.08f, 0};
    m.root->localRotation = Quat::euler(0, 210);
    // Must agree with buildShop(), which also starts with the name and card of vehicle 0 shown.
    m.root->setActive(k == 0);
    g.models.push_back(m.root);
  }
}

// Creates the objects without their behaviours. The order of creation on the canvas is the drawing
// order: the drag area lies at the bottom, the page panels above it and the overlays last.
Garage createScreens(Scene& scene) {
  Garage g;
  g.canvas = &ui::canvas(scene, "Canvas");
  // First in the scene, so it is the relay the showroom camera listens to; under every panel.
  SceneObject& drag = ui::panel(*g.canvas, "DragArea", Place::fill(), Color{0, 0, 0, 0}, 0, true);
  drag.add<PointerEventRelay>();
  auto panel = [&](const char* name, bool active) {
    SceneObject& p = ui::node(*g.canvas, name, Place::fill());
    p.setActive(active);
    return &p;
  };
  // Script objects sit in the scene and not on the canvas, apart from the panel they control, so
  // panel and script have to be switched on and off as a pair.
  auto script = [&](const char* name, bool active) {
    SceneObject& o = scene.create(name);
    // Set before any component is added, so the behaviours of the shop and run screens are later
    // added to objects that are already inactive.
    o.setActive(active);
    o.add<SoundSource>();
    return &o;
  };
  g.menuPanel = panel("GarageMenuPanel", true);
  g.shopPanel = panel("VehicleSelectionPanel", false);
  g.levelPanel = panel("RunLevelsPanel", false);
  // Created after the pages so that the loading panels put here cover whichever page is showing.
  g.overlays = &ui::node(*g.canvas, "Overlays", Place::fill());
  g.menuScript = script("GarageMenuScript", true);
  g.shopScript = script("VehicleSelectionScript", false);
  g.levelScript = script("RunLevelSelectionScript", false);
  return g;
}

// Needs the panels, scripts and garage camera in `g` to be set already, as their pointers are
// copied into the script here.
void buildGarageMenu(Garage& g) {
  GarageMenuScript& m = g.menuScript->add<GarageMenuScript>();
  m.click = click();
  m.mainMenuPanel = g.menuPanel;
  m.mainMenuScript = g.menuScript;
  m.shopPanel = g.shopPanel;
  m.shopScript = g.shopScript;
  m.menuCamera = g.garageCamera;

  SceneObject& p = *g.menuPanel;
  ui::sideShade(p, "Shade", 1200, Color::rgb(10, 12, 22, 0.55f));
  ui::label(p, "Title", "GARAGE", Place::at(ui::kTopLeft, 150, 200, 900, 160), 140,
            palette::kAccent, TextAlign::Left, true);
  ui::label(p, "Tagline", "PICK A RIDE. BEAT THE CLOCK.",
            Place::at(ui::kTopLeft, 156, 360, 900, 60), 40, palette::kText, TextAlign::Left);
  // The chip is a display only, so it takes no taps; its radius of 45 is half its height of 90,
  // which gives round ends.
  SceneObject& chip = ui::panel(p, "Money", Place::at(ui::kTopLeft, 150, 440, 360, 90),
                                palette::kHudChip, 45, false);
  ui::image(chip, "Coin", "coin", Place::at(ui::kLeft, 30, 0, 56, 56), palette::kGold);
  // The script keeps the text component itself, so it can change the amount without looking the
  // label up. "0$" is just the starting text.
  m.moneyTxt = &text(ui::label(chip, "Amount", "0$", Place::at(ui::kLeft, 106, 0, 230, 70), 48,
                               palette::kGold, TextAlign::Left, true));
  // `m` names the component in the scene, so the captured reference stays good after this function
  // returns, for as long as that component exists. The other screens' buttons capture their
  // scripts in the same way.
  ui::button(
      p, "Showroom", "SHOWROOM", Place::at(ui::kTopLeft, 150, 580, 700, 160),
      [&m] { m.OpenShop(); }, ui::ButtonStyle::Primary, 72);
  ui::button(
      p, "MainMenu", "MAIN MENU", Place::at(ui::kTopLeft, 150, 770, 420, 120),
      [&m] { m.BackToMainMenu(); }, ui::ButtonStyle::Secondary);
  // Passing the script's own `loadingbar` lets loadingPanel() store the bar's pointer straight
  // into it.
  m.loading = &ui::loadingPanel(*g.overlays, "GarageLoading", m.loadingbar);
}

// One vehicle's specification card: its name, drive and four bars scaled to the garage. It
// hangs under the top bar and ends above the arrows at 20:9.
SceneObject& specCard(SceneObject& parent, const VehicleSpec& v, const VehicleRunContent& all) {
  SceneObject& card = ui::panel(parent, "Specs_" + v.name,
                                Place::at(ui::kTopLeft, 60, 200, 460, 560), palette::kCard);
  ui::label(card, "Title", "SPECS", Place::at(ui::kTop, 0, 36, 400, 70), 52, palette::kAccent,
            TextAlign::Center, true);
  const char* drive = v.drive == VehicleSpec::Drive::All    ? "ALL-WHEEL DRIVE"
                      : v.drive == VehicleSpec::Drive::Rear ? "REAR-WHEEL DRIVE"
                                                            : "FRONT-WHEEL DRIVE";
  ui::label(card, "Drive", drive, Place::at(ui::kTop, 0, 108, 400, 40), 28, palette::kMuted,
            TextAlign::Center, true);
  // Engine force counts once for each driven wheel, so with force 3000 and mass 1200 all-wheel
  // drive gives 10 and two-wheel drive 5. It only ranks the vehicles against each other and is
  // never shown as a number.
  auto acceleration = [](const VehicleSpec& s) {
    const int driven = s.drive == VehicleSpec::Drive::All ? 4 : 2;
    return s.tuning.engineForce * static_cast<float>(driven) / s.mass;
  };
  // The best of each measure over the whole garage, in the same order as `values` and `names`
  // below. The three arrays are matched by index, so a new bar needs an entry in each, and the
  // loop's limit raised.
  float best[4] = {};
  for (const VehicleSpec& s : all.vehicles) {
    best[0] = std::max(best[0], s.tuning.topSpeed);
    best[1] = std::max(best[1], acceleration(s));
    best[2] = std::max(best[2], s.tuning.frictionSlip);
    // Brake force is compared per kilogram, so a heavy vehicle needs more of it to fill the bar.
    best[3] = std::max(best[3], s.tuning.brakeForce / s.mass);
  }
  const float values[4] = {v.tuning.topSpeed, acceleration(v), v.tuning.frictionSlip,
                           v.tuning.brakeForce / v.mass};
  const char* names[4] = {"TOP SPEED", "ACCELERATION", "GRIP", "BRAKES"};
  for (int i = 0; i < 4; ++i) {
    // Rows start at 168, 244, 320 and 396, with the bar 44 below its caption. The last bar ends at
    // 396 + 44 + 18 = 458, just above the top speed text, which begins at 470 on the 560 high
    // card; a fifth row would not fit.
    const float y = 168.0f + 76 * static_cast<float>(i);
    ui::label(card, std::string("Caption") + std::to_string(i), names[i],
              Place::at(ui::kTopLeft, 40, y, 380, 40), 28, palette::kMuted, TextAlign::Left, true);
    Slider& bar = ui::slider(card, std::string("Bar") + std::to_string(i),
                             Place::at(ui::kTopLeft, 40, y + 44, 380, 18), 0, 1);
    // A top speed of 30 against a best of 60 fills half the bar. The floor of 0.08 keeps a weak
    // value visible, and the test on `best` avoids dividing by zero when every vehicle has 0,
    // which the file allows for engine and brake.
    bar.setValue(best[i] > 0 ? std::clamp(values[i] / best[i], 0.08f, 1.0f) : 0);
  }
  // Metres per second times 3.6 is km/h. Rounding comes before the cast, which would otherwise cut
  // 119.88 down to 119.
  ui::label(card, "TopSpeed",
            std::to_string(static_cast<int>(std::lround(v.tuning.topSpeed * 3.6f))) + " KM/H",
            Place::at(ui::kBottom, 0, -30, 400, 60), 44, palette::kAccent, TextAlign::Center, true);
  return card;
}

// Returned hidden, for a script to show. The OK button does nothing but call `ok`, so `ok` has to
// do the hiding.
SceneObject& messageDialog(SceneObject& parent, const std::string& name, const std::string& title,
                           const std::string& body, std::function<void()> ok) {
  SceneObject& d = ui::dialog(parent, name, title, {1000, 560});
  ui::label(ui::card(d), "Body", body, Place::center(0, -20, 900, 70), 44, palette::kMuted);
  ui::button(ui::card(d), "OK", "OK", Place::at(ui::kBottom, 0, -100, 360, 120), std::move(ok));
  d.setActive(false);
  return d;
}

std::string capitals(std::string s) {
  // std::toupper is undefined for negative values other than EOF, and a plain char may be negative
  // for non-ASCII bytes, hence the cast to unsigned char first.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The showroom's screen, laid out as the weapon shop's: Back and the wallet in the top bar,
// the specifications card on the left, the name between the arrows at the bottom, the price
// (locked vehicles only) under it and Buy over Drive at the bottom right.
void buildShop(Scene& scene, Garage& g, const VehicleRunContent& content) {
  // The script gets the panels and scripts of the menu before it and the run page after it, since
  // going back or on means switching those pairs.
  VehicleSelection& s = g.shopScript->add<VehicleSelection>();
  s.click = click();
  s.SettingsClick = ClipSynth::settingsClick("SettingsClick");
  s.vehcicleselectionPanel = g.shopPanel;
  s.vehicleSelectionScript = g.shopScript;
  s.mainMenuPanel = g.menuPanel;
  s.mainMenuScript = g.menuScript;
  s.LevelSelectionPanel = g.levelPanel;
  s.LevelSelectionScript = g.levelScript;
  s.vcam = g.showroomCamera;
  s.mcam = g.garageCamera;
  s.cameraOffset = {0, 1.5f, -6};
  // Six prices to go with kVehicleCount vehicles, in the same order. They are copied into the
  // vector that setPrices() is given, and prices[0] is used again below for the first price text.
  const std::array<int, 6> prices = kVehiclePrices.load(scene.engine().log());
  s.setPrices({prices.begin(), prices.end()});

  SceneObject& p = *g.shopPanel;
  SceneObject& top =
      ui::panel(p, "TopBar", Place::row(0, 0, 170), Color::rgb(10, 12, 22, 0.6f), 0, false);
  // Centred in the room between Back and the wallet, as in the weapon shop.
  ui::label(top, "Title", "SHOWROOM", Place::center(-215, 0, 560, 100), 72, palette::kText,
            TextAlign::Center, true);
  // From the right edge the chip covers 410 to 750, the reward button 180 to 380 and the ad button
  // 50 to 160. On a 1920 wide canvas the chip therefore starts at 1170 and Back ends at 320; their
  // middle, 745, is the title's 960 - 215. Moving one of these means working out the title's
  // offset again.
  SceneObject& chip = ui::panel(top, "Money", Place::at(ui::kRight, -410, 0, 340, 110),
                                palette::kHudChip, 55, false);
  ui::image(chip, "Coin", "coin", Place::at(ui::kLeft, 30, 0, 60, 60), palette::kGold);
  s.totalEarningTxt = &text(ui::label(chip, "Amount", "", Place::at(ui::kLeft, 106, 0, 210, 70), 46,
                                      palette::kGold, TextAlign::Left, true));
  ui::button(
      top, "Reward", "+$50", Place::at(ui::kRight, -180, 0, 200, 110), [&s] { s.GiveReward(); },
      ui::ButtonStyle::Good, 44);
  ui::iconButton(
      top, "Ad", "play", Place::at(ui::kRight, -50, 0, 110, 110), [&s] { s.showAd(); },
      ui::ButtonStyle::Secondary);
  // A child of the page and not of the bar, created after the bar so that it is drawn on top of
  // it. The script keeps the object as well as receiving its taps.
  s.backbutton = &ui::button(
      p, "Back", "BACK", Place::at(ui::kTopLeft, 60, 30, 260, 110), [&s] { s.BackButtonFun(); },
      ui::ButtonStyle::Secondary);

  std::vector<std::string> names;
  // Fills three lists in step, so that one index picks a vehicle's model, name and card.
  // buildShowroom() must have filled g.models first, or the lookup below reads past its end.
  for (int k = 0; k < VehicleRunContent::kVehicleCount; ++k) {
    const VehicleSpec& spec = content.vehicles[static_cast<std::size_t>(k)];
    SceneObject& specs = specCard(p, spec, content);
    SceneObject& name = ui::label(p, "Name_" + spec.name, capitals(spec.name),
                                  Place::at(ui::kBottom, 0, -190, 480, 110), 76, palette::kText,
                                  TextAlign::Center, true);
    // Only the first vehicle's card and name start visible, matching the model shown on the
    // turntable.
    specs.setActive(k == 0);
    name.setActive(k == 0);
    s.vehicleList.push_back(g.models[static_cast<std::size_t>(k)]);
    s.vehicles.push_back(&name);
    s.Car_Specs.push_back(&specs);
    names.push_back(capitals(spec.name));
  }

  SceneObject& price =
      ui::panel(p, "Price", Place::at(ui::kBottom, 0, -60, 320, 100), palette::kHudChip, 50, false);
  // Moved 24 to the right of centre to make room for the lock at the left end of the chip.
  s.vehiclepricetxt =
      &text(ui::label(price, "Amount", std::to_string(prices[0]) + "$",
                      Place::center(24, 0, 220, 70), 46, palette::kGold, TextAlign::Center, true));
  s.lockedImage = &ui::image(price, "Lock", "lock", Place::at(ui::kLeft, 30, 0, 50, 50));
  // The arrow covers 265 to 395 left of centre, and the name between the arrows reaches 240 to
  // each side, which leaves a gap of 25. A wider name label needs both arrows moved.
  s.leftButton = &ui::iconButton(
      p, "Left", "arrow_left", Place::at(ui::kBottom, -330, -190, 130, 130), [&s] { s.LeftFun(); });
  s.rightButton =
      &ui::iconButton(p, "Right", "arrow_right", Place::at(ui::kBottom, 330, -190, 130, 130),
                      [&s] { s.RightFun(); });
  // Buy and Drive both call NextBtnFun(), so the choice between buying and driving is not made by
  // the button. Buy's lower edge is 215 up and Drive's top is 60 + 130 = 190 up, which keeps them
  // 25 apart.
  s.buyBtn = &ui::button(
      p, "Buy", "BUY", Place::at(ui::kBottomRight, -50, -215, 340, 120), [&s] { s.NextBtnFun(); },
      ui::ButtonStyle::Good, 56);
  price.setActive(false);  // the first vehicle is owned
  ui::showWith(*s.buyBtn, price);
  ui::button(
      p, "Next", "DRIVE", Place::at(ui::kBottomRight, -50, -60, 340, 130), [&s] { s.NextBtnFun(); },
      ui::ButtonStyle::Primary, 60);

  // `names` is captured by copy because the vector ends with this function, while `s` lives on in
  // the scene. The index and price are read inside the callback, so they are those of the vehicle
  // selected when it runs and not when the screen was built.
  s.unlockDialog = &ui::buyDialog(
      p, "BUY THIS CAR?", "It is yours to drive for good.",
      [&s, names] {
        const int k = s.activeObjectIdx;
        return ui::itemAndPrice(names, k, s.chargedPrice(k));
      },
      [&s] { s.UnlockYesFun(); }, [&s] { s.UnlockNoBtn(); });
  s.insuficientCash = &messageDialog(p, "InsufficientCash", "NOT ENOUGH MONEY",
                                     "Finish runs to earn $150 each.", [&s] { s.CashOKBtnFun(); });
  // The callback reads s.RewardFailed when OK is tapped, by which time this assignment is done;
  // capturing the pointer's value here would capture it before it was set.
  s.RewardFailed =
      &messageDialog(p, "RewardFailed", "NO REWARD", "The reward is not available right now.",
                     [&s] { s.RewardFailed->setActive(false); });

  // On the overlay layer and not in the shop's panel, so it is drawn over the page and does not
  // depend on that panel being active.
  s.loading = &ui::loadingPanel(*g.overlays, "ShopLoading", s.loadingbar);
}

// The run picker: a card over the dimmed showroom with the runs in a row. The buttons stay
// children of the page, drawn over the card, so their paths are the page's own.
void buildLevelPage(Garage& g, const VehicleRunContent& content) {
  RunLevelSelection& l = g.levelScript->add<RunLevelSelection>();
  l.click = click();
  // The script's count comes from the same list as the buttons below, so the two cannot disagree.
  l.levelCount = static_cast<int>(content.levels.size());
  l.levelSelectionPanel = g.levelPanel;
  l.levelSelectionScript = g.levelScript;
  l.shopPanel = g.shopPanel;
  l.shopScript = g.shopScript;

  SceneObject& p = *g.levelPanel;
  // The shade and the card are plain pictures that take no taps, unlike the dimmer and card of
  // ui::dialog().
  ui::panel(p, "Shade", Place::fill(), palette::kBackdrop, 0, false);
  const int n = l.levelCount;
  const float spacing = 270, size = 240;
  // Each run takes 270, and 90 is added for the margins; below four runs the minimum of 1000
  // applies. Three runs come to 900 and get 1000, four get 1170.
  const float cardWidth = std::max(1000.0f, spacing * static_cast<float>(n) + 90);
  ui::panel(p, "Card", Place::center(0, 20, cardWidth, 560), palette::kCard, 36, false);
  ui::label(p, "Title", "CHOOSE A RUN", Place::center(0, -185, 1200, 110), 88, palette::kText,
            TextAlign::Center, true);
  ui::label(p, "Subtitle", "Reach the finish before the clock runs out: $150 a run.",
            Place::center(0, -95, 1200, 60), 38, palette::kMuted);
  for (int i = 0; i < n; ++i) {
    // Centres the row for odd and even counts: three runs stand at -270, 0 and 270, four at -405,
    // -135, 135 and 405. A spacing of 270 for buttons 240 wide leaves gaps of 30.
    const float x = (static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * spacing;
    const std::string number = std::to_string(i + 1);
    // The number counts from 1 and serves as object name, caption and argument to LoadLevel(). It
    // is captured by copy because the string ends with each pass of the loop.
    SceneObject& b = ui::button(
        p, "Level" + number, number, Place::center(x, 110, size, size),
        [&l, number] { l.LoadLevel(number); }, ui::ButtonStyle::Primary, 110);
    // The cast drops any fraction, so 90.5 seconds shows as "90 SEC".
    ui::label(
        b, "Seconds",
        std::to_string(static_cast<int>(content.levels[static_cast<std::size_t>(i)].seconds)) +
            " SEC",
        Place::at(ui::kBottom, 0, -30, 220, 50), 32, palette::kText, TextAlign::Center, true);
  }
  ui::button(
      p, "Back", "BACK", Place::at(ui::kTopLeft, 60, 30, 260, 110), [&l] { l.BackButton(); },
      ui::ButtonStyle::Secondary);
  l.loading = &ui::loadingPanel(*g.overlays, "RunLevelsLoading", l.loadingbar);
}

}  // namespace

// The order matters. createScreens() comes first because the others read its pointers, the cameras
// come before the menu and shop that store them, and the models before buildShop(), which indexes
// them.
void buildGarageScene(Scene& scene) {
  // Local to this function: the button callbacks keep copies of the names and numbers they need,
  // not references into the content.
  const VehicleRunContent content = VehicleRunContent::load(scene.engine().log());
  Garage g = createScreens(scene);
  buildHall(scene);
  buildCameras(scene, g);
  buildShowroom(scene, g, content);
  buildGarageMenu(g);
  buildShop(scene, g, content);
  buildLevelPage(g, content);
}

}  // namespace wb
