/*
 * Assembles the practice level: the yard and its targets, the player's controls with hint cards,
 * the overlays for pause, completion and loading, and the back key. One TutorialGameScript ties it
 * together: the builders store the objects it works on in its fields, and button and event
 * callbacks call its methods. The fight setup runs first because the rig, the target counter and
 * the waypoint groups come from it, and the script must exist before the controls and overlays are
 * built around it.
 */
#include <string>

#include "effects/InvokeEventsOnEnable.h"
#include "foundation/AudioScript.h"
#include "foundation/SettingsTable.h"
#include "foundation/StoreKeys.h"
#include "foundation/TouchLayoutStore.h"
#include "frontend/TutorialGameScript.h"
#include "level/BackKeyPause.h"
#include "level/Enemy.h"
#include "level/EnemySpawnScript.h"
#include "level/LevelKitReports.h"
#include "platform/kit/EnemyAI.h"
#include "platform/kit/EnemyTemplate.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/FpsPlayerRig.h"
#include "platform/kit/PlayerControlsBuilder.h"
#include "platform/kit/PlayerHudBuilder.h"
#include "platform/kit/WaypointGroup.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "scenes/FightSetup.h"
#include "scenes/FrontendScenes.h"
#include "scenes/GameplayArena.h"
#include "scenes/SceneSounds.h"
#include "scenes/SettingsScreenBuilder.h"
#include "scenes/UiKit.h"

namespace wb {
namespace {

using ui::Place;
namespace palette = ui::palette;

constexpr float kMusicHz = 110;

// A fenced practice yard: a few crates for cover and two targets walking short loops in front
// of the player. The targets shoot back, but seldom and softly, so a beginner is not stopped.
ArenaDescription practiceYard() {
  ArenaDescription a;
  a.sceneName = "Tutorial";
  a.title = "PRACTICE YARD";
  a.halfWidth = 16;
  a.halfDepth = 20;
  a.wallHeight = 3;
  a.sky = Color::rgb(150, 196, 232);
  a.ground = Color::rgb(120, 132, 96);
  a.groundStripe = Color::rgb(230, 226, 200);
  a.wall = Color::rgb(150, 130, 104);
  a.lightColor = Color::rgb(255, 246, 226);
  a.ambient = Color::rgb(110, 120, 136);
  a.fogColor = Color::rgb(170, 200, 228);
  a.fogStart = 40;
  a.fogEnd = 150;
  const Color crate = Color::rgb(160, 116, 66), sandbag = Color::rgb(176, 160, 120);
  // Each piece's centre is at half its height, so its base rests at y = 0: 0.6 for the 1.2 high
  // crates, 0.5 for the sandbags and 0.9 for the 1.8 high crates. Change a height and its y
  // together.
  a.cover = {{{-5, 0.6f, 4}, {1.2f, 1.2f, 1.2f}, crate, 15},
             {{5, 0.6f, 5}, {1.2f, 1.2f, 1.2f}, crate, -10},
             {{0, 0.5f, 9}, {5, 1, 1}, sandbag},
             {{-9, 0.9f, 13}, {2, 1.8f, 2}, crate, 30},
             {{9, 0.9f, 14}, {2, 1.8f, 2}, crate, -25}};
  a.playerSpawns = {{{0, 1, -12}, Quat::euler(0, 0)}};
  a.routes = {{{-6, 0, 15}, {-2, 0, 12}, {-8, 0, 10}}, {{6, 0, 16}, {9, 0, 11}, {3, 0, 13}}};
  // placeTargets takes the first look, so this list must not be empty.
  a.enemyLooks = {{"Target", Color::rgb(200, 90, 60), Color::rgb(70, 60, 56),
                   Color::rgb(214, 170, 135), Color::rgb(230, 200, 60)}};
  return a;
}

// Puts one target at the first waypoint of each group and gives it that group to walk. The groups
// are found by object name, so the fight setup must have built them already.
void placeTargets(Scene& scene, const ArenaDescription& a) {
  Template target =
      makeEnemyTemplate(a.enemyLooks.front(), [](SceneObject& body) { body.add<Enemy>(); });
  SceneObject* routes = scene.findPath("WaypointGroups");
  // With no WaypointGroups object the loop ends at once, and a child without a group or a first
  // waypoint is skipped, so such a route gets no target.
  for (std::size_t k = 0; routes && k < routes->childCount(); ++k) {
    auto* group = routes->child(k)->get<WaypointGroup>();
    SceneObject* entry = group ? group->waypoint(0) : nullptr;
    if (!entry) continue;
    SceneObject& enemy = scene.instantiate(target, entry->placement());
    if (auto* ai = enemy.get<EnemyAI>()) {
      ai->waypointGroup = group;
      // Set on the placed enemy rather than on the template, once it is known to have an EnemyAI.
      ai->tuning.accuracy = 0.2f;
      ai->tuning.shotDamage = 2;
      ai->tuning.reactionDelay = 1.5f;
    }
  }
}

// How to do a hint's action on each device; see DevicePrompt for the placeholders.
struct HowTo {
  std::string touch, keyboard, pad;
};

// One hint card: an icon, what to do, and how on the device the player used last.
SceneObject& hint(SceneObject& parent, const std::string& name, const std::string& icon,
                  const std::string& title, const HowTo& how, const Place& place) {
  SceneObject& card = ui::panel(parent, name, place, palette::kHudChip, 26, false);
  // The icon spans 30 to 110 from the card's left edge, and both lines of text start at 140 to
  // stay clear of it.
  ui::image(card, "Icon", icon, Place::at(ui::kLeft, 30, 0, 80, 80), palette::kAccent);
  ui::label(card, "Title", title, Place::at(ui::kTopLeft, 140, 22, 380, 50), 40, palette::kText,
            TextAlign::Left, true);
  ui::devicePrompt(ui::label(card, "How", how.keyboard, Place::at(ui::kTopLeft, 140, 76, 400, 40),
                             28, palette::kMuted, TextAlign::Left),
                   how.touch, how.keyboard, how.pad);
  return card;
}

void buildControls(Scene& scene, FpsPlayerRig& rig, TutorialGameScript& t) {
  // Sort orders in this scene run from the HUD at 1 through the touch controls at 2 and the score
  // popups at 3 to the overlays at 4, so pause and completion dialogs cover everything the player
  // uses in the fight.
  SceneObject& hud = ui::canvas(scene, "HudCanvas", 1, Canvas::Role::Hud);
  buildPlayerHud(scene, hud, rig);
  SceneObject& controls = ui::canvas(scene, "PlayerControlCanvas", 2, Canvas::Role::TouchControls);
  t.playerControlCanvas = &controls;
  t.tutorialPlayerControls =
      &buildPlayerControls(scene, controls, rig, TouchLayoutStore::playerLayout(scene.engine()));
  // The path has to match the object names that buildPlayerControls gives its parts.
  t.joystickObj = t.tutorialPlayerControls->findChild("MovePad/Joystick");

  // The hints sit on the controls' canvas, which a left-handed player sees mirrored.
  const SettingRow& leftHanded = *findSettingRow(keys::settings::kLeftHanded);
  const bool mirrored = readSetting(scene.engine().store(), scene.engine().log(), leftHanded) != 0;
  // Only the words are swapped here; the places below stay as for a right-handed player. With the
  // setting on, the MOVE card is still placed at the bottom left but says "Right side", which is
  // where the mirrored canvas shows it.
  const std::string moveSide = mirrored ? "Right side" : "Left side";
  const std::string aimSide = mirrored ? "Left side" : "Right side";
  SceneObject& hints = ui::node(controls, "Hints", Place::fill());
  // The script's field names don't tell which card is which: joystickImg1 holds the move card,
  // trackpadImg2 the aim card and follwSignImg the shoot card.
  t.joystickImg1 =
      &hint(hints, "MoveHint", "hand", "MOVE",
            {moveSide + " of the screen",
             moveSide + "  ·  {MoveForward} {MoveLeft} {MoveBack} {MoveRight}", "Left stick"},
            Place::at(ui::kBottomLeft, 60, -330, 560, 130));
  t.trackpadImg2 = &hint(hints, "AimHint", "crosshair", "AIM",
                         {aimSide + " of the screen", aimSide + "  ·  mouse", "Right stick"},
                         Place::at(ui::kTopRight, -200, 220, 560, 130));
  t.follwSignImg = &hint(hints, "ShootHint", "gun", "SHOOT",
                         {"FIRE button", "FIRE  ·  {Fire}", "FIRE  ·  {pad:Fire}"},
                         Place::at(ui::kTopRight, -200, 370, 560, 130));
}

// Returns the settings its pause panel opens.
PauseSettings buildOverlays(Scene& scene, FpsPlayerRig& rig, TutorialGameScript& t,
                            EnemySpawnScript& counter) {
  SceneObject& canvas = ui::canvas(scene, "Canvas", 4);
  SceneObject& goal = ui::panel(canvas, "Objective", Place::at(ui::kTop, 0, 70, 760, 110),
                                palette::kHudChip, 30, false);
  ui::label(goal, "Caption", "TUTORIAL", Place::at(ui::kTop, 0, 10, 700, 34), 28, palette::kAccent,
            TextAlign::Center, true);
  ui::label(goal, "Text", "TAKE DOWN EVERY TARGET", Place::at(ui::kBottom, 0, -10, 700, 54), 42,
            palette::kText, TextAlign::Center, true);
  SceneObject& left = ui::panel(canvas, "TargetsLeft", Place::at(ui::kTopLeft, 130, 70, 220, 110),
                                palette::kHudChip, 22, false);
  ui::label(left, "Caption", "TARGETS", Place::at(ui::kTop, 0, 12, 200, 34), 26, palette::kMuted,
            TextAlign::Center, true);
  // The counter was made by the fight setup before there was a canvas, so it gets its label here.
  counter.enemyCountText = ui::label(left, "Value", "0", Place::at(ui::kBottom, 0, -8, 200, 60), 52,
                                     palette::kDanger, TextAlign::Center, true)
                               .get<TextLabel>();

  t.pauseBtn =
      ui::iconButton(canvas, "PauseButton", "pause", Place::at(ui::kTopRight, -90, 80, 120, 120),
                     [&t] { t.PauseButton(); })
          .get<Button>();
  t.headShotText = &ui::label(canvas, "HeadShotText", "HEADSHOT!", Place::center(0, -260, 900, 110),
                              90, palette::kGold, TextAlign::Center, true);
  t.headShotText->setActive(false);
  t.painFade =
      &ui::panel(canvas, "PainFade", Place::fill(), Color::rgb(200, 20, 20, 0.3f), 0, false);
  t.painFade->setActive(false);
  t.endAnimsImg =
      &ui::panel(canvas, "EndAnims", Place::fill(), Color::rgb(255, 230, 180, 0.18f), 0, false);
  ui::label(*t.endAnimsImg, "Text", "TARGETS DOWN", Place::center(0, -40, 1400, 160), 130,
            palette::kText, TextAlign::Center, true);

  SceneObject& pause = ui::dialog(canvas, "PausePanel", "PAUSED", {900, 860});
  SceneObject& card = ui::card(pause);
  // The pause buttons are 120 high and 140 apart, at -165, -25, 115 and 255. The slot at 115 is
  // left for SETTINGS, which is added further down because it needs the settings screen to exist.
  ui::button(card, "Resume", "RESUME", Place::center(0, -165, 560, 120),
             [&t] { t.ResumeButton(); });
  ui::button(
      card, "Restart", "RESTART", Place::center(0, -25, 560, 120), [&t] { t.Restart(); },
      ui::ButtonStyle::Secondary);
  ui::button(
      card, "Menu", "MAIN MENU", Place::center(0, 255, 560, 120), [&t] { t.MenuforPause(); },
      ui::ButtonStyle::Secondary);
  t.pausePanel = &pause;
  Engine& engine = scene.engine();
  // Copied out for the callback below, which runs long after the build, while rig is reached
  // through a local of buildTutorialScene. The panel must therefore be set in the rig before the
  // overlays are built.
  SceneObject* playerControls = rig.controlsPanel;
  // Comes after the pause dialog on the same canvas, so the settings screen draws over it. When
  // the layout editor closes, the stored places are applied to the live controls, with no need to
  // rebuild the scene.
  const PauseSettings settings = buildPauseSettings(scene, canvas, [playerControls, &engine] {
    applyPlayerLayout(*playerControls, TouchLayoutStore::placedLayout(engine));
  });
  settingsButton(card, Place::center(0, 115, 560, 120), *settings.screen);

  SceneObject& done = ui::dialog(canvas, "LevelCompleteDialogue", "TUTORIAL COMPLETE", {1100, 760});
  SceneObject& doneCard = ui::card(done);
  // Stars 1 to 3 sit at x = -170, 0 and 170, with the middle one 30 higher than its neighbours.
  for (int i = 0; i < 3; ++i)
    ui::image(
        doneCard, "Star" + std::to_string(i + 1), "star",
        Place::center(-170.0f + 170 * static_cast<float>(i), i == 1 ? -140.0f : -110.0f, 150, 150),
        palette::kGold);
  ui::label(doneCard, "Reward", "REWARD", Place::center(0, -10, 600, 50), 36, palette::kMuted,
            TextAlign::Center, true);
  t.earningTxt = ui::label(doneCard, "Earning", " $ 0", Place::center(0, 55, 600, 90), 80,
                           palette::kGold, TextAlign::Center, true)
                     .get<TextLabel>();
  t.totalEarningTxt = &ui::label(doneCard, "TotalEarning", "", Place::center(0, 120, 600, 50), 36,
                                 palette::kMuted, TextAlign::Center, true);
  // Three buttons 300 wide with centres 350 apart leave 50 between them and span 1000 of the
  // dialog's 1100.
  ui::button(
      doneCard, "Menu", "MENU", Place::at(ui::kBottom, -350, -100, 300, 120),
      [&t] { t.mainMenu(); }, ui::ButtonStyle::Secondary);
  ui::button(
      doneCard, "Restart", "AGAIN", Place::at(ui::kBottom, 0, -100, 300, 120),
      [&t] { t.Restart(); }, ui::ButtonStyle::Secondary);
  ui::button(doneCard, "Next", "NEXT", Place::at(ui::kBottom, 350, -100, 300, 120),
             [&t] { t.Next(); });
  done.setActive(false);
  t.levelCompleteDialogue = &done;
  t.loading = &ui::loadingPanel(canvas, "Loading", t.loadingbar);
  // The play button of the pre-start screen; the tutorial starts at once and hides it.
  t.playButton = &ui::button(canvas, "PlayButton", "PLAY", Place::center(0, 300, 400, 130));
  return settings;
}

}  // namespace

// Runs once per scene build. The callbacks set up here keep references to the script, which the
// scene holds, and copies of pointers from the local structs, which end with this function.
void buildTutorialScene(Scene& scene) {
  const ArenaDescription yard = practiceYard();
  FightSetup fight = buildFightSetup(scene, yard);
  FpsPlayerRig& rig = fight.rig;
  EnemySpawnScript& counter = *fight.counter;
  placeTargets(scene, yard);

  TutorialGameScript& t = scene.create("TutorialGameScript").add<TutorialGameScript>();
  t.playerCamera = rig.camera;
  // No failure here: the death's fade to black leads back into the tutorial.
  t.restartAfterDeath = rig.player->deathFadeSeconds;
  // The report from the fight is the link by which the player's death reaches the script.
  fight.reports->playerDied = [&t] { t.PlayerDied(); };
  SceneSounds sounds = addSceneSounds(scene, kMusicHz);
  t.backgroundMusic = sounds.backgroundMusic;
  t.soundEffects = sounds.soundEffects;
  // Sounds the completion when the tutorial activates it; under the effects, so it mutes too.
  t.levelCompleteClip = &scene.create("LevelCompleteClip", sounds.soundEffects);
  // A copy of the pointer for the handler, since sounds is a local.
  AudioScript* audio = sounds.audio;
  t.levelCompleteClip->add<InvokeEventsOnEnable>().onEnableevent.add(
      [audio] { audio->PlayLevelCompleteSound(); });
  // Starts inactive, so that activating it later is what raises the event and plays the sound.
  t.levelCompleteClip->setActive(false);
  // Controls come before overlays, which read the controls panel from the rig.
  buildControls(scene, rig, t);
  const PauseSettings settings = buildOverlays(scene, rig, t, counter);
  auto& back = scene.create("BackKeyPause").add<BackKeyPause>();
  back.closeOverlay = closeOnBackKey(settings);
  // The pause panel decides which of the two applies: while it is hidden the back key may pause,
  // and while it is shown the key may resume, so both are never true together. During the ending
  // or while loading both are false, and the key does neither.
  back.canPause = [&t] {
    return !t.ending() && !t.pausePanel->activeInHierarchy() && !t.loading->activeInHierarchy();
  };
  back.pause = [&t] { t.PauseButton(); };
  back.canResume = [&t] {
    return !t.ending() && t.pausePanel->activeInHierarchy() && !t.loading->activeInHierarchy();
  };
  back.resume = [&t] { t.ResumeButton(); };
  // Score popups float under the dialogs.
  ui::canvas(scene, "PopUpTextCanvas", 3);
}

}  // namespace wb
