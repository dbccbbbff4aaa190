/*
 * Puts the whole "MainMenu" scene together and builds the main menu screen with its dialogs and
 * the yard behind it. buildMenuScene creates one MenuScene and passes it through the builders,
 * which read the objects made so far and add their own. Since builders copy pointers out of it
 * into their components, the order of the calls matters. The MenuScene is a local that ends with
 * the build, so click handlers must capture scene objects or components and not the struct. The
 * header and loading panel helpers here also serve the other screens.
 */
#include <string>

#include "foundation/AudioScript.h"
#include "foundation/SceneFlow.h"
#include "foundation/SettingsScreen.h"
#include "foundation/StoreKeys.h"
#include "frontend/ControlLayoutEditor.h"
#include "frontend/ControlsScreen.h"
#include "frontend/MainMenuScript.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/DefaultFocus.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "scenes/ControlLayoutScene.h"
#include "scenes/FrontendMenu.h"
#include "scenes/FrontendScenes.h"
#include "scenes/SceneSounds.h"
#include "scenes/Scenery.h"
#include "scenes/SettingsScreenBuilder.h"
#include "scenes/StoreLinks.h"
#include "scenes/UiKit.h"

namespace wb {
namespace menu {
namespace {

using ui::Place;
namespace palette = ui::palette;

constexpr float kMenuMusicHz = 98;

// A shipping container: a long box with ribs down its sides.
void container(Scene& scene, SceneObject& parent, const std::string& name, Vec3 at, float yaw,
               Color color) {
  SceneObject& c =
      prop(scene, parent, name, Primitive::Box, at, {6, 2.6f, 2.4f}, color, Quat::euler(0, yaw));
  // The ribs are children of the scaled box, so their numbers are fractions of it. They run from x
  // = -0.4 to 0.4, which is -2.4 to 2.4 along the 6 long box, and a depth of 1.04 makes them stand
  // out 0.048 from each long side.
  for (int i = 0; i < 5; ++i)
    prop(scene, c, "Rib" + std::to_string(i), Primitive::Box,
         {-0.4f + 0.2f * static_cast<float>(i), 0, 0}, {0.02f, 0.96f, 1.04f}, color * 0.8f);
}

void buildYard(Scene& scene) {
  SceneObject& sun = scene.create("Sun");
  sun.localRotation = Quat::euler(38, -30);
  Light& light = sun.add<Light>();
  light.color = Color::rgb(255, 214, 170);
  light.ambient = Color::rgb(80, 70, 96);
  // Kept close to the menu camera's clear colour, so distant props fade into the background
  // instead of standing out against it.
  light.fogColor = Color::rgb(226, 140, 96);
  light.fogStart = 30;
  light.fogEnd = 140;

  SceneObject& yard = scene.create("Yard");
  prop(scene, yard, "Ground", Primitive::Plane, {0, 0, 0}, {12, 1, 12}, Color::rgb(92, 84, 78));
  const Color rust = Color::rgb(168, 74, 46), teal = Color::rgb(40, 110, 118),
              sand = Color::rgb(196, 160, 92), navy = Color::rgb(52, 64, 104);
  // Containers are 2.6 high and placed by their centre, so y = 1.3 rests one on the ground.
  // ContainerB at 3.9 = 2.6 + 1.3 stands on top of ContainerA; changing the height in container
  // means changing these too.
  container(scene, yard, "ContainerA", {9, 1.3f, 15}, -15, rust);
  container(scene, yard, "ContainerB", {8.6f, 3.9f, 15.2f}, -10, teal);
  container(scene, yard, "ContainerC", {2, 1.3f, 22}, 5, navy);
  container(scene, yard, "ContainerD", {15, 1.3f, 11}, 70, sand);
  container(scene, yard, "ContainerE", {-6, 1.3f, 28}, 30, teal);
  // A staggered row: x goes 3.2, 4.1, 5.0, 5.9 while z alternates between 9 and 9.4. Even barrels
  // are green and odd ones red.
  for (int i = 0; i < 4; ++i)
    prop(scene, yard, "Barrel" + std::to_string(i), Primitive::Cylinder,
         {3.2f + 0.9f * static_cast<float>(i), 0.6f, 9 + 0.4f * static_cast<float>(i % 2)},
         {0.8f, 0.6f, 0.8f}, i % 2 ? Color::rgb(200, 60, 50) : Color::rgb(60, 120, 70));
  prop(scene, yard, "Crate", Primitive::Box, {7.4f, 0.6f, 8.6f}, {1.2f, 1.2f, 1.2f},
       Color::rgb(150, 110, 64), Quat::euler(0, 20));
  // 8 high and centred at 4, so its foot is at ground level.
  SceneObject& tower = prop(scene, yard, "TowerLegs", Primitive::Box, {-10, 4, 30}, {0.5f, 8, 0.5f},
                            Color::rgb(70, 70, 76));
  // Sized in fractions of the legs it hangs from: 7 * 0.5 = 3.5 wide and 0.3 * 8 = 2.4 high,
  // centred 0.55 * 8 = 4.4 above the middle of the legs. Changing the legs' size reshapes the
  // cabin as well.
  prop(scene, tower, "Cabin", Primitive::Box, {0, 0.55f, 0}, {7, 0.3f, 7},
       Color::rgb(110, 104, 96));
}

// Must run before the builders that copy menu.mCam into their scripts, which are the shop, the
// main menu and the mode selection.
void buildMenuCamera(Scene& scene, MenuScene& menu) {
  menu.mCam = &scene.create("MenuCamera");
  menu.mCam->localPosition = {0, 2.2f, 0};
  menu.mCam->localRotation = Quat::euler(4, 10);
  Camera& cam = menu.mCam->add<Camera>();
  cam.fieldOfView = 55;
  cam.clearColor = Color::rgb(236, 150, 100);
}

// Panels are siblings under the canvas, so the order in which they are created is also the order
// in which they are drawn.
SceneObject& screenPanel(MenuScene& menu, const std::string& name, bool active) {
  SceneObject& panel = ui::node(*menu.canvas, name, Place::fill());
  panel.setActive(active);
  return panel;
}

// The object starts empty; the screen's builder adds the behaviour to it later. It stands in the
// scene by itself, not under the panel, so the two have to be switched separately.
SceneObject& screenScript(Scene& scene, const std::string& name, bool active) {
  SceneObject& o = scene.create(name);
  o.setActive(active);
  return o;
}

// The settings dialog: the two switches with their captions, a close button, and under them the
// ways on to the control layout screen, the whole settings screen and the controls screen.
SceneObject& settingsDialog(SceneObject& parent, MainMenuScript& m, SceneObject& controlsScript) {
  // Built hidden. The two switches are stored in m, so the script can reach them later; the other
  // buttons are wired here and not kept.
  SceneObject& d = ui::dialog(parent, "SettingsDialogue", "SETTINGS", {1120, 700});
  SceneObject& card = ui::card(d);
  // Makes one switch at a sideways offset dx from the middle of the card: a round backing, the
  // icon that takes the press, and a caption below. It captures everything by reference, which is
  // fine as it is only called inside this function.
  auto toggle = [&](const std::string& name, const std::string& caption, float dx,
                    std::function<void()> onClick) -> Button* {
    const Place at = Place::center(dx, -40, 200, 200);
    ui::panel(card, name + "Back", at, palette::kNeutral, 100, false);
    // The switch's own image is its icon, which shows the setting.
    SceneObject& b = ui::image(card, name, "", Place::center(dx, -40, 150, 150));
    // The icon is what the player presses, so it has to receive pointer hits for the button on it
    // to respond.
    b.get<Image>()->raycastTarget = true;
    Button& button = b.add<Button>();
    button.targetGraphic = b.get<Image>();
    button.onClick.push_back(std::move(onClick));
    ui::label(card, name + "Caption", caption, Place::center(dx, 110, 320, 60), 40, palette::kMuted,
              TextAlign::Center, true);
    return &button;
  };
  m.musicBtn = toggle("MusicButton", "MUSIC", -180, [&m] { m.MusicController(); });
  m.soundEffectsBtn =
      toggle("SoundEffectsButton", "SOUND", 180, [&m] { m.SoundEffectsController(); });
  // This leaves the menu for the separate control layout scene, whereas the link on the full
  // settings screen opens an editor inside this scene.
  ui::button(
      card, "ControlLayout", "CONTROL LAYOUT", Place::at(ui::kBottom, -350, -50, 330, 110),
      [&m] {
        AudioScript::Play(m.engine().log(), &AudioScript::PlayClickSound);
        loadNow(m, sceneNames::kControlLayout);
      },
      ui::ButtonStyle::Secondary, 34);
  // The component is looked up at the moment of the press, because buildControlsScreen runs after
  // this dialog is built and a lookup here would come too early.
  ui::button(
      card, "Controls", "CONTROLS", Place::at(ui::kBottom, 350, -50, 330, 110),
      [&controlsScript] { controlsScript.get<ControlsScreen>()->Open(); },
      ui::ButtonStyle::Secondary, 34);
  ui::iconButton(card, "Close", "close", Place::at(ui::kTopRight, -70, 70, 96, 96),
                 [&m] { m.SettingsCloseButton(); });
  d.setActive(false);
  return d;
}

// Built hidden, with both answers handed to the script. The caller must create it after the
// panel's other contents, so that it is drawn over them.
SceneObject& exitDialog(SceneObject& parent, MainMenuScript& m) {
  SceneObject& d = ui::dialog(parent, "ExitDialogue", "LEAVE THE GAME?", {1000, 560});
  SceneObject& card = ui::card(d);
  ui::label(card, "Body", "Your progress is saved.", Place::center(0, -10, 860, 80), 44,
            palette::kMuted);
  ui::button(
      card, "Yes", "QUIT", Place::at(ui::kBottom, -210, -100, 360, 120), [&m] { m.YesButton(); },
      ui::ButtonStyle::Danger);
  // A controller starts on staying, so a stray press of A does not quit.
  ui::button(
      card, "No", "STAY", Place::at(ui::kBottom, 210, -100, 360, 120), [&m] { m.NoButton(); },
      ui::ButtonStyle::Good)
      .add<DefaultFocus>();
  d.setActive(false);
  return d;
}

// Adds the main menu's script, gives it what it needs from the other screens, then lays out the
// panel from back to front: shade, titles, buttons, dialogs.
void buildMainMenu(Scene& scene, MenuScene& menu) {
  MainMenuScript& m = menu.mainMenuScript->add<MainMenuScript>();
  SceneObject& panel = *menu.mainMenuPanel;
  m.MainMenuPanel = &panel;
  m.MMenuScript = menu.mainMenuScript;
  m.WeaponSelectionPanel = menu.weaponSelectionPanel;
  m.WeaponSelectionScript = menu.weaponSelectionScript;
  // These four are copied as they stand now. The showroom camera comes from buildWeaponShop, so
  // that has to run first even though the shop is a later screen for the player.
  m.wCam = menu.wCam;
  m.mCam = menu.mCam;
  m.backgroundMusic = menu.backgroundMusic;
  m.soundEffects = menu.soundEffects;
  // Both lists hold the "on" icon at index 0 and the "off" icon at index 1; keep the two in the
  // same order.
  m.musicSprites = {Sprite{"music_on", {120, 120}, {}}, Sprite{"music_off", {120, 120}, {}}};
  m.soundEffectsSprites = {Sprite{"sound_on", {120, 120}, {}}, Sprite{"sound_off", {120, 120}, {}}};
  // Read once while the scene is built and copied into the script, so the handlers do not depend
  // on this local.
  const StoreLinks links = StoreLinks::load(scene.engine().log());
  m.rateUrl = links.rateUs;
  m.moreGamesUrl = links.moreGames;

  // The left side darkens toward the edge so the title reads over the yard.
  ui::sideShade(panel, "Shade", 1300, Color::rgb(10, 12, 22, 0.6f));
  ui::label(panel, "Title", "WAVEBREAK", Place::at(ui::kTopLeft, 150, 190, 1000, 170), 150,
            palette::kAccent, TextAlign::Left, true);
  ui::label(panel, "Tagline", "HOLD THE LINE. OUTLAST EVERY WAVE.",
            Place::at(ui::kTopLeft, 156, 360, 1000, 60), 40, palette::kText, TextAlign::Left);

  // Buttons are placed from the column's top left corner with gaps of 30 between rows: Play ends
  // at 160 and the next row starts at 190, ends at 310, and the last starts at 340. Two buttons of
  // 380 with 20 between them match Play's width of 780.
  SceneObject& column = ui::node(panel, "Buttons", Place::at(ui::kTopLeft, 150, 470, 740, 470));
  ui::button(
      column, "Play", "PLAY", Place::at(ui::kTopLeft, 0, 0, 780, 160), [&m] { m.PlayButton(); },
      ui::ButtonStyle::Primary, 72);
  ui::button(
      column, "Tutorial", "TUTORIAL", Place::at(ui::kTopLeft, 0, 190, 380, 120),
      [&m] { m.TutorialButton(); }, ui::ButtonStyle::Secondary);
  // The garage of the timed vehicle run is a scene of its own, loaded behind the loading bar.
  ui::button(
      column, "Garage", "GARAGE", Place::at(ui::kTopLeft, 400, 190, 380, 120),
      [&m] {
        AudioScript::Play(m.engine().log(), &AudioScript::PlayClickSound);
        // Loading and loadingbar are not set yet when this handler is made. It reads them through
        // m on the press, by which time the last line of this function has filled them in. The
        // panel is shown before the routine starts, so it is up while the scene loads.
        m.Loading->setActive(true);
        m.startRoutine(loadWithProgress(m, sceneNames::kMainMenuSpaced, m.loadingbar));
      },
      ui::ButtonStyle::Secondary);
  ui::button(
      column, "RateUs", "RATE US", Place::at(ui::kTopLeft, 0, 340, 380, 120),
      [&m] { m.RateUsButton(); }, ui::ButtonStyle::Secondary);
  ui::button(
      column, "MoreGames", "MORE GAMES", Place::at(ui::kTopLeft, 400, 340, 380, 120),
      [&m] { m.MoreAppsButton(); }, ui::ButtonStyle::Secondary);

  ui::iconButton(panel, "Settings", "gear", Place::at(ui::kTopRight, -100, 100, 130, 130),
                 [&m] { m.SettingsButton(); });
  // The settings screen opens over the dialog and under the exit dialog, which the back key may
  // bring up over anything.
  m.settingsDialogue = &settingsDialog(panel, m, *menu.controlsScript);
  // The editor belongs to the menu scene and is only captured by reference below, to be opened
  // from the settings screen.
  ControlLayoutEditor& layout = buildControlLayoutEditor(scene, "Layout", 10);
  // Names the object itself so that the handler below captures it and not menu, which no longer
  // exists once the scene is built.
  SceneObject& controlsScript = *menu.controlsScript;
  SettingsScreen& more = buildSettingsScreen(
      panel, {[&controlsScript] { controlsScript.get<ControlsScreen>()->Open(); },
              [&layout] { layout.Open(); }});
  // Added to the dialog's card only now, because its handler needs the settings screen, and that
  // has to be made after the dialog to lie over it. At 330 wide it fits between the two buttons at
  // -350 and 350 with 20 to spare on each side.
  ui::button(
      ui::card(*m.settingsDialogue), "MoreSettings", "MORE SETTINGS",
      Place::at(ui::kBottom, 0, -50, 330, 110), [&more] { more.Open(); },
      ui::ButtonStyle::Secondary, 34);
  m.ExitDialogue = &exitDialog(panel, m);
  m.Loading = &screenLoading(menu, "MainMenuLoading", m.loadingbar);
}

}  // namespace

// Offsets are taken from the middle of the 200 high band: the title's box spans 32 to 132 from the
// top and the subtitle's 125 to 175, so a larger title means moving the subtitle too.
void header(SceneObject& panel, const std::string& title, const std::string& subtitle) {
  SceneObject& bar = ui::panel(panel, "Header", Place::row(0, 0, kHeaderHeight),
                               Color::rgb(10, 12, 22, 0.7f), 0, false);
  ui::label(bar, "Title", title, Place::center(0, -18, 1200, 100), 84, palette::kText,
            TextAlign::Center, true);
  ui::label(bar, "Subtitle", subtitle, Place::center(0, 50, 1200, 50), 36, palette::kMuted);
}

// bar is an output: the caller's own pointer is passed on by reference to receive the slider. The
// panel hangs from menu.overlays, so createScreens must have run.
SceneObject& screenLoading(MenuScene& menu, const std::string& name, Slider*& bar) {
  return ui::loadingPanel(*menu.overlays, name, bar);
}

// Only the canvas, overlays, panels and script objects are set here. Cameras, showroom and sounds
// are still null in the returned struct and the level counts are 0, until later builders fill
// them.
MenuScene createScreens(Scene& scene) {
  MenuScene menu;
  menu.canvas = &ui::canvas(scene, "Canvas");
  menu.mainMenuPanel = &screenPanel(menu, "MainMenuPanel", true);
  menu.weaponSelectionPanel = &screenPanel(menu, "WeaponSelectionPanel", false);
  menu.modeSelectionPanel = &screenPanel(menu, "ModeSelectionPanel", false);
  // Array index k goes with the object name k + 1, for the panels here and for the scripts below.
  for (int k = 0; k < 3; ++k)
    menu.levelPanels[static_cast<std::size_t>(k)] =
        &screenPanel(menu, "LevelSelectionPanel" + std::to_string(k + 1), false);
  menu.controlsPanel = &screenPanel(menu, "ControlsPanel", false);
  // Created after the last screen panel, so that what it holds is drawn above them all. A new
  // screen panel belongs before this line.
  menu.overlays = &ui::node(*menu.canvas, "Overlays", Place::fill());

  // The active flags must match those of the panels above: a screen whose panel and script differ
  // would show without its behaviour, or run without being seen.
  menu.mainMenuScript = &screenScript(scene, "MainMenuScript", true);
  menu.weaponSelectionScript = &screenScript(scene, "WeaponSelectionScript", false);
  menu.modeSelectionScript = &screenScript(scene, "ModeSelectionScript", false);
  for (int k = 0; k < 3; ++k)
    menu.levelScripts[static_cast<std::size_t>(k)] =
        &screenScript(scene, "LevelSelectionScript" + std::to_string(k + 1), false);
  menu.controlsScript = &screenScript(scene, "ControlsScript", false);
  return menu;
}

// Sets menu.mCam but not menu.wCam, which is still null afterwards; buildWeaponShop makes that
// camera along with the showroom.
void buildMenuWorld(Scene& scene, MenuScene& menu) {
  buildYard(scene);
  buildMenuCamera(scene, menu);
}

}  // namespace menu

// The order is fixed by what each step reads: the screens come first, the sounds before
// buildMainMenu copies them, the menu camera before the shop, the shop's camera before the main
// menu and mode selection, and the level counts before the level pages.
void buildMenuScene(Scene& scene) {
  menu::MenuScene m = menu::createScreens(scene);
  SceneSounds sounds = addSceneSounds(scene, menu::kMenuMusicHz);
  m.backgroundMusic = sounds.backgroundMusic;
  m.soundEffects = sounds.soundEffects;
  menu::buildMenuWorld(scene, m);
  menu::buildWeaponShop(scene, m);
  menu::buildMainMenu(scene, m);
  menu::buildModeSelection(scene, m);
  menu::buildLevelPages(m);
  menu::buildControlsScreen(m);
}

}  // namespace wb
