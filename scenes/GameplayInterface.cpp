/*
 * Builds the gameplay screen as a stack of canvases and connects it to the level's scripts. The
 * builders create widgets and store pointers to them in LevelManagerScript, EnemySpawnScript and
 * FinalGameOver, which drive the screen from then on; button handlers call back into those scripts
 * through captured references, so the scripts must outlive the widgets. Canvas numbers set the
 * layering, from 0 for screen tints up to 20 for the results. Order matters in
 * buildGameplayInterface, because later steps use pointers that earlier builders stored. The popup
 * template is registered separately and built on demand.
 */
#include "scenes/GameplayInterface.h"

#include "effects/BannerFade.h"
#include "foundation/TouchLayoutStore.h"
#include "level/BackKeyPause.h"
#include "level/EnemySpawnScript.h"
#include "level/FloatingText.h"
#include "level/FloatingTextMotion.h"
#include "level/HealButtonPlacement.h"
#include "level/LevelManagerScript.h"
#include "platform/kit/FpsPlayerRig.h"
#include "platform/kit/PlayerControlsBuilder.h"
#include "platform/kit/PlayerHudBuilder.h"
#include "platform/render/AnimationPlayer.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyShortcut.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "results/FinalGameOver.h"
#include "scenes/SettingsScreenBuilder.h"
#include "scenes/UiKit.h"

namespace wb {
namespace {

using ui::Place;
namespace palette = ui::palette;

// A HUD chip: a dark rounded card with a small caption and a large value; returns the value.
TextLabel& chip(SceneObject& parent, const std::string& name, const std::string& caption,
                const Place& place, Color valueColor = palette::kText) {
  // Caption and value are 20 narrower than the card, which leaves 10 free on either side: a 190
  // wide chip gives them 170.
  SceneObject& card = ui::panel(parent, name, place, palette::kHudChip, 22, false);
  ui::label(card, "Caption", caption, Place::at(ui::kTop, 0, 12, place.size.x - 20, 34), 26,
            palette::kMuted, TextAlign::Center, true);
  return *ui::labelOf(ui::label(card, "Value", "0",
                                Place::at(ui::kBottom, 0, -8, place.size.x - 20, 64), 52,
                                valueColor, TextAlign::Center, true));
}

// The readouts are split between two owners: score, time and wave go to the level manager, while
// the kill and enemy counts go to the spawn script. Chips placed from the left step by 204, so 190
// wide cards keep a gap of 14 and the last one ends at 634.
void buildTopBar(SceneObject& canvas, LevelManagerScript& m, EnemySpawnScript& counter) {
  SceneObject& bar = ui::node(canvas, "TopBar", Place::fill());
  // The three left chips end clear of the centred timer on a 4:3 screen too.
  m.ScoreText =
      &chip(bar, "Score", "SCORE", Place::at(ui::kTopLeft, 36, 36, 190, 120), palette::kGold);
  counter.killedEnemiesText =
      &chip(bar, "Kills", "KILLS", Place::at(ui::kTopLeft, 240, 36, 190, 120));
  counter.enemyCountText = &chip(bar, "Enemies", "ENEMIES",
                                 Place::at(ui::kTopLeft, 444, 36, 190, 120), palette::kDanger);

  // Built by hand instead of with chip(), because the time is set in larger type and starts empty
  // rather than at "0".
  SceneObject& timer =
      ui::panel(bar, "Timer", Place::at(ui::kTop, 0, 36, 300, 120), palette::kHudChip, 26, false);
  ui::label(timer, "Caption", "TIME", Place::at(ui::kTop, 0, 12, 280, 34), 26, palette::kMuted,
            TextAlign::Center, true);
  m.timeRemaning =
      ui::labelOf(ui::label(timer, "TimeRemaning", "", Place::at(ui::kBottom, 0, -8, 280, 64), 56,
                            palette::kText, TextAlign::Center, true));
  // The timer reaches 150 to the right of centre and this chip starts at 280 - 100 = 180, so 30
  // stays free between them.
  m.waveNoText =
      &chip(bar, "Wave", "WAVE", Place::at(ui::kTop, 280, 36, 200, 120), palette::kAccent);

  SceneObject& pause =
      ui::iconButton(bar, "PauseButton", "pause", Place::at(ui::kTopRight, -40, 36, 120, 120),
                     [&m] { m.PauseButton(); });
  m.pauseBtn = pause.get<Button>();
}

// The button and its hint share one parent node, so the manager can switch both through
// playerButtonsControls.
void buildHealButton(SceneObject& canvas, LevelManagerScript& m) {
  SceneObject& buttons = ui::node(canvas, "PlayerButtons", Place::fill());
  m.playerButtonsControls = &buttons;
  SceneObject& heal = ui::iconButton(
      buttons, "HealButton", "plus", Place::at(ui::kLeft, 70, -90, 150, 150),
      [&m] { m.HealPlayer(); }, ui::ButtonStyle::Good);
  m.healButton = &heal;
  // As a child of the heal button, the badge follows when HealButtonPlacement moves the button.
  SceneObject& badge = ui::panel(heal, "Badge", Place::at(ui::kTopRight, -12, 12, 64, 64),
                                 palette::kDanger, 32, false);
  m.healChanceText = ui::labelOf(ui::label(badge, "HealChances", "0", Place::fill(), 36,
                                           palette::kText, TextAlign::Center, true));
  ui::label(heal, "Caption", "HEAL", Place::at(ui::kBottom, 0, 34, 160, 40), 30, palette::kText,
            TextAlign::Center, true);
  // The heal key (H unless rebound) and the controller's B heal, so the player need not free
  // the mouse to reach the button.
  KeyShortcut& key = heal.add<KeyShortcut>();
  // The shortcut is tied to the button itself instead of calling HealPlayer, so there is a single
  // handler to maintain for tap, key and controller.
  key.action = Action::Heal;
  key.button = heal.get<Button>();

  SceneObject& hint = ui::node(buttons, "HandPointer", Place::at(ui::kLeft, 0, 0, 330, 150));
  ui::image(hint, "Hand", "hand", Place::at(ui::kLeft, 0, 0, 110, 110), palette::kGold);
  // The three wordings are for touch, keyboard and controller. The braces name an action, not a
  // fixed key, so the text does not have to be edited when the key is rebound.
  ui::devicePrompt(ui::label(hint, "Text", "TAP TO HEAL", Place::at(ui::kLeft, 120, 0, 210, 80), 30,
                             palette::kGold, TextAlign::Center, true),
                   "TAP TO HEAL", "PRESS {Heal} TO HEAL", "PRESS {pad:Heal} TO HEAL");
  hint.setActive(false);
  m.handPointer = &hint;
}

// The wave and headshot banners sit in a band under the top bar, clear of the middle of the
// screen where the enemies are, and fade soon after they show.
void buildBanners(SceneObject& canvas, LevelManagerScript& m) {
  // The chips above end at 36 + 120 = 156. This banner covers 164 to 222 and the headshot banner
  // starts at 228, so both can show at once without overlapping.
  SceneObject& wave = ui::label(canvas, "WavesText", "", Place::at(ui::kTop, 0, 164, 520, 58), 52,
                                palette::kAccent, TextAlign::Center, true);
  wave.add<BannerFade>().holdSeconds = 1.6f;
  wave.setActive(false);
  // The manager gets the label component here, since the wave text changes, but the whole object
  // for the headshot banner, whose text is fixed.
  m.WavesText = ui::labelOf(wave);

  SceneObject& head = ui::panel(canvas, "HeadShotText", Place::at(ui::kTop, 0, 228, 340, 54),
                                Color::rgb(200, 40, 40, 0.85f), 22, false);
  ui::label(head, "Text", "HEADSHOT!  +50", Place::fill(), 34, palette::kText, TextAlign::Center,
            true);
  head.add<BannerFade>();
  head.setActive(false);
  m.headShotText = &head;

  SceneObject& victory =
      ui::label(canvas, "VictoryText", "VICTORY", Place::center(0, -200, 900, 140), 110,
                palette::kGold, TextAlign::Center, true);
  victory.setActive(false);
  m.victoryText = &victory;
  SceneObject& enemyScore =
      ui::label(canvas, "EnemyScoreText", "", Place::center(0, -120, 400, 80), 48);
  enemyScore.setActive(false);
  m.enemyScoreText = &enemyScore;
  SceneObject& skip =
      ui::button(canvas, "SkipButton", "SKIP", Place::at(ui::kBottomRight, -120, -60, 200, 96));
  skip.setActive(false);
  m.SkipButton = &skip;
}

// Canvas 0 lies beneath the others, so these full-screen tints colour the view of the arena but
// leave the HUD, controls and dialogs untinted. Both are translucent and start hidden.
void buildEffects(Scene& scene, LevelManagerScript& m) {
  SceneObject& effects = ui::canvas(scene, "EffectsCanvas", 0);
  SceneObject& pain =
      ui::panel(effects, "PainFade", Place::fill(), Color::rgb(190, 0, 0, 0.28f), 0, false);
  pain.setActive(false);
  m.painFade = &pain;
  SceneObject& end =
      ui::panel(effects, "EndAnimsImg", Place::fill(), Color::rgb(8, 10, 18, 0.45f), 0, false);
  end.setActive(false);
  m.endAnimsImg = &end;
}

void buildHelp(SceneObject& canvas, LevelManagerScript& m, const std::string& arenaTitle) {
  SceneObject& help = ui::dialog(canvas, "HelpDialogue", arenaTitle, {1200, 760});
  SceneObject& card = ui::card(help);
  const char* lines[] = {"Hold out until the clock runs out.",
                         "Every hit scores, a close headshot +50.",
                         "Tap HEAL (or press H) when hurt.", "Clear the last wave to win."};
  // Lines sit at 190, 270, 350 and 430, with the last in gold. The count 4 and the gold index 3
  // are written out, so they must change together with the array.
  for (int i = 0; i < 4; ++i)
    ui::label(card, "Line" + std::to_string(i), lines[i],
              Place::at(ui::kTop, 0, 190 + 80.0f * static_cast<float>(i), 1080, 70), 44,
              i == 3 ? palette::kGold : palette::kText);
  // The lookup relies on the name given in the loop, and its result is dereferenced unchecked. If
  // the heal line moves to another index, this name has to move with it.
  ui::devicePrompt(*card.findChild("Line2"), "Tap HEAL when hurt.",
                   "Tap HEAL (or press {Heal}) when hurt.", "Press {pad:Heal} to heal when hurt.");
  ui::button(card, "OK", "OK", Place::at(ui::kBottom, 0, -50, 360, 120),
             [&m] { m.HelpOKButton(); });
  // Unlike the pause and error dialogs, this one is not deactivated here, so hiding it is left to
  // the manager.
  m.HelpDialogue = &help;
}

void buildPause(SceneObject& canvas, LevelManagerScript& m) {
  SceneObject& pause = ui::dialog(canvas, "PausePanel", "PAUSED", {900, 820});
  SceneObject& card = ui::card(pause);
  ui::button(
      card, "Resume", "RESUME", Place::at(ui::kTop, 0, 200, 560, 120), [&m] { m.ResumeButton(); },
      ui::ButtonStyle::Good);
  // Rows step by 140 from 200, but the one at 480 is left free: buildGameplayInterface puts the
  // settings button there once the settings screen exists.
  ui::button(card, "Restart", "RESTART", Place::at(ui::kTop, 0, 340, 560, 120),
             [&m] { m.RestartBtn(); });
  ui::button(
      card, "Menu", "MAIN MENU", Place::at(ui::kTop, 0, 620, 560, 120), [&m] { m.Menu(); },
      ui::ButtonStyle::Secondary);
  pause.setActive(false);
  m.pausePanel = &pause;
}

void buildLevelError(SceneObject& canvas, LevelManagerScript& m) {
  SceneObject& error = ui::dialog(canvas, "LevelErrorDialogue", "LEVEL NOT AVAILABLE", {1300, 700});
  SceneObject& card = ui::card(error);
  // The message starts empty and is filled through levelErrorText. The dialog's one button leads
  // to the menu, as there is no level to go back to.
  m.levelErrorText = ui::labelOf(
      ui::label(card, "Message", "", Place::center(0, -20, 1180, 300), 40, palette::kText));
  ui::button(card, "Menu", "MAIN MENU", Place::at(ui::kBottom, 0, -100, 480, 120),
             [&m] { m.Menu(); });
  error.setActive(false);
  m.levelErrorDialogue = &error;
}

// A results row: caption on the left, value on the right; returns the value's object.
SceneObject& resultRow(SceneObject& parent, const std::string& name, const std::string& caption,
                       float y, SceneObject*& bar, Color valueColor = palette::kText) {
  // Two objects go back to the caller: the return value is the text to write into, and `bar`
  // receives the whole row. The row starts hidden, so the results script can reveal rows one at a
  // time.
  SceneObject& row = ui::panel(parent, name, Place::at(ui::kTop, 0, y, 820, 86),
                               Color::rgb(255, 255, 255, 0.06f), 20, false);
  ui::label(row, "Caption", caption, Place::at(ui::kLeft, 40, 0, 400, 70), 42, palette::kMuted,
            TextAlign::Left, true);
  SceneObject& value = ui::label(row, "Value", "0", Place::at(ui::kRight, -40, 0, 340, 70), 50,
                                 valueColor, TextAlign::Right, true);
  row.setActive(false);
  bar = &row;
  return value;
}

// Everything hangs under one object that is inactive when this returns, so activating that object
// brings up the results as a whole. The links run both ways: the results script gets the manager's
// object, and the manager gets the results object.
FinalGameOver& buildResults(Scene& scene, LevelManagerScript& m) {
  SceneObject& canvas = ui::canvas(scene, "ResultsCanvas", 20);
  SceneObject& resultsObject = ui::node(canvas, "GameOverScript", Place::fill());
  FinalGameOver& r = resultsObject.add<FinalGameOver>();
  r.levelManager = &m.object();
  // Siblings made later are drawn over earlier ones, so the backdrop has to come first and the
  // rate prompt and loading panel last.
  ui::panel(resultsObject, "Backdrop", Place::fill(), palette::kBackdrop, 0, true);
  // The card and the ribbon over its top edge fit the shortest canvas (20:9) with a margin.
  constexpr float kCardHeight = 800, kCardDy = 40;
  SceneObject& card = ui::panel(resultsObject, "Card", Place::center(0, kCardDy, 1000, kCardHeight),
                                palette::kCard, 40);

  SceneObject& stars = ui::node(card, "Stars", Place::at(ui::kTop, 0, 60, 520, 150));
  // Stars stand at x = -170, 0 and 170; the middle one is larger (150 against 120) and sits 26
  // higher.
  for (int i = 0; i < 3; ++i)
    ui::image(stars, "Star" + std::to_string(i), "star",
              Place::center(-170.0f + 170 * static_cast<float>(i), i == 1 ? -16.0f : 10.0f,
                            i == 1 ? 150.0f : 120.0f, i == 1 ? 150.0f : 120.0f),
              palette::kGold);
  stars.setActive(false);
  r.Stars = &stars;

  // Rows are 86 tall and 90 apart, which leaves gaps of 4. The last ends at 495 + 86 = 581, just
  // above the total at 586, so a further row would need the card laid out again.
  r.earningTxt = &resultRow(card, "EarningBar", "EARNING", 225, r.earningBar, palette::kGood);
  r.killedEnemyText = &resultRow(card, "KilledEnemyBar", "KILLS", 315, r.killedEnemyBar);
  r.headshotsCountText = &resultRow(card, "HeadshotsBar", "HEADSHOTS", 405, r.headshotsBar);
  r.scoreText = &resultRow(card, "ScoreBar", "SCORE", 495, r.scoreBar, palette::kGold);
  SceneObject& total = ui::label(card, "TotalEarningTxt", "", Place::at(ui::kTop, 0, 586, 800, 40),
                                 34, palette::kMuted);
  r.totalEarningTxt = &total;

  // The outcome panels carry their own title and buttons; the rows above are shared.
  SceneObject& failed = ui::node(card, "LevelFailed", Place::fill());
  ui::label(failed, "Title", "TRY AGAIN", Place::at(ui::kTop, 0, 70, 900, 110), 84,
            palette::kDanger, TextAlign::Center, true);
  ui::button(failed, "Restart", "RESTART", Place::at(ui::kBottom, -200, -50, 340, 120),
             [&r] { r.Restart(); });
  ui::button(
      failed, "Menu", "MENU", Place::at(ui::kBottom, 200, -50, 340, 120), [&r] { r.mainMenu(); },
      ui::ButtonStyle::Secondary);
  failed.setActive(false);
  r.LevelFailed = &failed;

  // This panel and LevelFailed fill the same card and would overlap, so both start hidden and the
  // script picks one.
  SceneObject& complete = ui::node(card, "LevelComplete", Place::fill());
  ui::iconButton(complete, "Restart", "restart", Place::at(ui::kBottom, -300, -45, 130, 130),
                 [&r] { r.Restart(); });
  ui::iconButton(complete, "Menu", "home", Place::at(ui::kBottom, -140, -45, 130, 130),
                 [&r] { r.mainMenu(); });
  r.nextButton = &ui::button(
      complete, "Next", "NEXT LEVEL", Place::at(ui::kBottom, 170, -45, 420, 130),
      [&r] { r.Next(); }, ui::ButtonStyle::Good, 50);
  // The note occupies exactly the place of the Next button and starts hidden; whoever shows it
  // must hide the button, or the two overlap.
  r.lastLevelNote = &ui::label(complete, "LastLevel", "LAST LEVEL\nCLEARED!",
                               Place::at(ui::kBottom, 170, -45, 420, 130), 44, palette::kGold,
                               TextAlign::Center, true);
  r.lastLevelNote->setActive(false);
  complete.setActive(false);
  r.levelComplete = &complete;

  // The level's own end ribbons sit across the results card's top edge, over the card and
  // under the rate prompt and the loading panel; the level shows them with the results.
  const Place ribbon = Place::center(0, kCardDy - kCardHeight / 2 - 20, 900, 120);
  SceneObject& completeRibbon =
      ui::panel(resultsObject, "LevelCompleteDialogue", ribbon, palette::kGood, 60, false);
  ui::label(completeRibbon, "Text", "LEVEL COMPLETE", Place::fill(), 70, palette::kText,
            TextAlign::Center, true);
  completeRibbon.setActive(false);
  // The manager holds the ribbons although they live under the results object. They stay invisible
  // while that parent is inactive, even if the manager activates them first.
  m.levelCompleteDialogue = &completeRibbon;
  SceneObject& failedRibbon =
      ui::panel(resultsObject, "LevelFailedDialogue", ribbon, palette::kDanger, 60, false);
  ui::label(failedRibbon, "Text", "LEVEL FAILED", Place::fill(), 70, palette::kText,
            TextAlign::Center, true);
  failedRibbon.setActive(false);
  m.levelFailedDialogue = &failedRibbon;
  SceneObject& rate = ui::dialog(resultsObject, "RateUsDialog", "ENJOYING WAVEBREAK?", {1000, 680});
  SceneObject& rateCard = ui::card(rate);
  ui::label(rateCard, "Body", "Rate us with five stars!", Place::center(0, -80, 900, 80), 46,
            palette::kText);
  for (int i = 0; i < 5; ++i)
    ui::image(rateCard, "Star" + std::to_string(i), "star",
              Place::center(-200.0f + 100 * static_cast<float>(i), 20, 84, 84), palette::kGold);
  ui::button(
      rateCard, "RateNow", "RATE NOW", Place::at(ui::kBottom, 210, -70, 380, 120),
      [&r] { r.Rateusnow(); }, ui::ButtonStyle::Good);
  ui::button(
      rateCard, "Later", "LATER", Place::at(ui::kBottom, -210, -70, 380, 120),
      [&r] { r.Rateuslater(); }, ui::ButtonStyle::Secondary);
  rate.setActive(false);
  r.rateUsdialog = &rate;

  r.loading = &ui::loadingPanel(resultsObject, "Loading", r.loadingbar);

  // Deactivated only after the whole tree is built. The manager keeps the object, to switch it on,
  // while the caller receives the component.
  resultsObject.setActive(false);
  m.gameOverScript = &resultsObject;
  return r;
}

}  // namespace

// The builders for the heal button and the pause panel must run before the code below that reads
// m.healButton, m.handPointer and m.pausePanel.
FinalGameOver& buildGameplayInterface(Scene& scene, FpsPlayerRig& rig, LevelManagerScript& m,
                                      EnemySpawnScript& counter, const std::string& arenaTitle) {
  buildEffects(scene, m);
  SceneObject& hud = ui::canvas(scene, "HudCanvas", 1, Canvas::Role::Hud);
  buildPlayerHud(scene, hud, rig);
  SceneObject& controls = ui::canvas(scene, "PlayerControlCanvas", 2, Canvas::Role::TouchControls);
  buildPlayerControls(scene, controls, rig, TouchLayoutStore::playerLayout(scene.engine()));
  m.playerControlCanvas = &controls;

  // Score popups sit under the HUD canvas, so the pause panel and the dialogs cover them.
  ui::canvas(scene, "PopUpTextCanvas", 3);
  SceneObject& canvas = ui::canvas(scene, "Canvas", 4);
  buildTopBar(canvas, m, counter);
  buildHealButton(canvas, m);
  auto& healPlacement = canvas.add<HealButtonPlacement>();
  healPlacement.button = m.healButton;
  healPlacement.hint = m.handPointer;
  healPlacement.controls = controls.get<Canvas>();
  Engine& engine = scene.engine();
  buildBanners(canvas, m);
  buildHelp(canvas, m, arenaTitle);
  buildPause(canvas, m);
  buildLevelError(canvas, m);
  // Read only after buildPlayerControls has had the rig, and copied into the callback as a plain
  // pointer, so it must be set by now and the panel must live as long as the settings screen.
  SceneObject* playerControls = rig.controlsPanel;
  const PauseSettings settings =
      buildPauseSettings(scene, canvas, [playerControls, &engine, &healPlacement] {
        applyPlayerLayout(*playerControls, TouchLayoutStore::placedLayout(engine));
        healPlacement.Place();
      });
  // Fills the free row at 480 between Restart and Main Menu. It dereferences m.pausePanel, so
  // buildPause must have run.
  settingsButton(ui::card(*m.pausePanel), Place::at(ui::kTop, 0, 480, 560, 120), *settings.screen);
  m.loading = &ui::loadingPanel(canvas, "Loading", m.loadingbar);
  auto& back = scene.create("BackKeyPause").add<BackKeyPause>();
  back.closeOverlay = closeOnBackKey(settings);
  // The conditions are passed as functions, so they are evaluated against the manager's state when
  // asked, not when the screen is built. Pausing and resuming use the same manager methods as the
  // on-screen buttons.
  back.canPause = [&m] { return BackKeyPause::levelCanPause(m); };
  back.pause = [&m] { m.PauseButton(); };
  back.canResume = [&m] { return BackKeyPause::levelCanResume(m); };
  back.resume = [&m] { m.ResumeButton(); };
  return buildResults(scene, m);
}

// Only stores a builder under the resource name; the popup objects are made when it is called with
// a scene. The lambda captures nothing, so it depends on no object that might be gone by then.
void registerPopupTemplate(Engine& engine) {
  engine.resources().add(
      "Prefabs/PopupTextParent", [](Scene& scene, SceneObject* parent) -> SceneObject& {
        // Beside the crosshair, not over it, so the numbers never hide the enemy in the sights.
        SceneObject& root =
            parent ? ui::node(*parent, "PopupTextParent", Place::center(150, -30, 200, 56))
                   : scene.create("PopupTextParent");
        SceneObject& text = ui::label(root, "PopupText", "", Place::fill(), 48, palette::kGold,
                                      TextAlign::Left, true);
        // One constant sets both the animation's length and the motion's lifetime, so the two end
        // together after 0.8 seconds.
        constexpr float kSeconds = 0.8f;
        auto& animator = text.add<AnimationPlayer>();
        animator.layers[0].push_back({"PopupRise", kSeconds});
        root.add<FloatingText>().animator = &animator;
        // The motion gets the root's rectangle but the child's label, so it can move the popup as
        // a whole and still change the text's look.
        auto& motion = root.add<FloatingTextMotion>();
        motion.rect = root.get<RectTransform>();
        motion.label = text.get<TextLabel>();
        motion.lifetime = kSeconds;
        return root;
      });
}

}  // namespace wb
