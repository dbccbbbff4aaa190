/*
 * Runs a level from its table row to its stored outcome. Start loads the saved choices and opens
 * the session; Update then refreshes the HUD and drives the countdown, which leads to TimeOver
 * once time is spent and no enemy is counted, while LevelFailed is the other ending. Waves,
 * endings and scene loads run as routines spread over frames. Their game-time waits depend on the
 * time scale, which the countdown, the buttons and the endings all write, with ispaused and istart
 * deciding who has the last word.
 */
#include "level/LevelManagerScript.h"

#include "foundation/AudioScript.h"
#include "foundation/SceneChecks.h"
#include "foundation/SceneFlow.h"
#include "foundation/SettingsTable.h"
#include "foundation/StoreKeys.h"
#include "foundation/StoredInt.h"
#include "level/EnemySpawnScript.h"
#include "level/LevelRules.h"
#include "platform/kit/EnemyAI.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/WaypointGroup.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoreTransaction.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

namespace wb {

void LevelManagerScript::reflect(Reflection& r) {
  WB_FIELD(r, levelPrefs);
  WB_REF(r, pauseBtn);
  WB_REF(r, pausePanel);
  WB_REF(r, enemyScoreText);
  WB_REF(r, headShotText);
  WB_FIELD(r, weaponPrefs);
  WB_REFS(r, wayPoints);
  WB_REF(r, waypoint);
  WB_FIELD(r, modePrefs);
  WB_FIELD(r, musicPrefs);
  WB_FIELD(r, soundEffectsPrefs);
  WB_REF(r, painFade);
  WB_REF(r, HelpDialogue);
  WB_REF(r, endAnimsImg);
  WB_REF(r, playerControlCanvas);
  WB_REF(r, playerButtonsControls);
  WB_REF(r, levelCompleteDialogue);
  WB_REF(r, levelFailedDialogue);
  WB_REF(r, playerCamera);
  WB_REF(r, loadingbar);
  WB_REF(r, loading);
  WB_REF(r, gameOverScript);
  WB_REF(r, cutScene);
  WB_FIELD(r, levelcomplete);
  WB_REF(r, healButton);
  WB_REF(r, SkipButton);
  WB_REF(r, backgroundMusic);
  WB_REF(r, soundEffects);
  WB_FIELD(r, healChances);
  WB_REF(r, healChanceText);
  WB_FIELD(r, rIndx);
  WB_REFS(r, spawnPoints);
  WB_REF(r, fpsPlayer);
  WB_REF(r, victoryText);
  WB_REF(r, timeRemaning);
  WB_FIELD(r, istart);
  WB_FIELD(r, ispaused);
  WB_FIELD(r, mytime);
  WB_FIELD(r, waveNo);
  WB_REF(r, waveNoText);
  WB_REF(r, WavesText);
  WB_FIELD(r, startWait);
  WB_FIELD(r, headshotsCount);
  WB_FIELD(r, scorecount);
  WB_REF(r, ScoreText);
  WB_FIELD(r, isStop);
  WB_REF(r, handPointer);
  WB_FIELD(r, ishandPointer);
  WB_REF(r, levelErrorDialogue);
  WB_REF(r, levelErrorText);
  WB_OP(r, TimeCalculation);
  WB_OP(r, TimeOver);
  WB_OP(r, HelpOKButton);
  WB_OP(r, HealPlayer);
  WB_OP(r, HideHeadShotText);
  // SpawnWave returns a routine that has to be handed to startRoutine, while the operations bound
  // by WB_OP here return nothing.
  r.op("SpawnWave", [this] { startRoutine(SpawnWave()); });
  WB_OP(r, StartWave);
  WB_OP(r, NextWave);
  WB_OP(r, PauseButton);
  WB_OP(r, ResumeButton);
  WB_OP(r, RestartBtn);
  WB_OP(r, Menu);
  WB_OP(r, Next);
  WB_OP(r, LevelFailed);
}

// One flag covers all kinds of fault, so after the first message a different problem stays
// unlogged too.
void LevelManagerScript::sceneFault(const std::string& what) {
  // Said once per scene, not once a wave.
  if (sceneFaultReported_) return;
  sceneFaultReported_ = true;
  log().line("LevelManagerScript on \"" + object().name() + "\": " + what);
}

void LevelManagerScript::Awake() {
  // cutScene and waypoint are kept for the scene's data; the level never reads them.
  reportUnsetReferences(*this, {"cutScene", "waypoint"});
}

// Prefers the player under fpsPlayer and falls back to a search of the scene. The result can be
// null, which both Update and HealPlayer check.
FpsPlayer* LevelManagerScript::player() const {
  if (fpsPlayer)
    if (auto* p = fpsPlayer->getInChildren<FpsPlayer>(true)) return p;
  return scene().findFirst<FpsPlayer>(true);
}

// Levels count from 1: level 1 is levels[0], and with nine rows both 0 and 10 give nullptr. The
// pointer leads into `levels`, so it holds only while that list is unchanged.
const LevelsData* LevelManagerScript::currentRow() const {
  if (levelPrefs < 1 || levelPrefs > static_cast<int>(levels.size())) return nullptr;
  return &levels[static_cast<std::size_t>(levelPrefs - 1)];
}

void LevelManagerScript::Start() {
  isStop = false;
  setActiveIfSet(endAnimsImg, false);
  waveNo = 1;
  modePrefs = storedInt(store(), log(), keys::kMode);
  levelPrefs = storedInt(store(), log(), keys::kLevel);
  weaponPrefs = storedInt(store(), log(), keys::kWeapon);
  musicPrefs = storedInt(store(), log(), keys::kMusic);
  const LevelsData* row = currentRow();
  // Leaving here keeps sessionRunning_ false, which idles Update and the pause on lost focus.
  if (!row) {
    showLevelError();
    return;
  }
  mytime = row->levelTime;
  // The countdown waits for istart, so the full time is written once here.
  if (timeRemaning) timeRemaning->text = levelRules::countdownBeforeStart(row->levelTime);
  soundEffectsPrefs = storedInt(store(), log(), keys::kSoundEffects);
  healChances = row->healthUseCount;
  placePlayer();
  // A stored 0 means on, for the music and the sound effects alike.
  setActiveIfSet(backgroundMusic, musicPrefs == 0);
  setActiveIfSet(soundEffects, soundEffectsPrefs == 0);
  setActiveIfSet(playerControlCanvas, true);
  setActiveIfSet(playerButtonsControls, true);
  // Holds until the counter's next Update, which replaces it with a recount.
  EnemySpawnScript::instance.call(log(), "EnemySpawnScript",
                                  [&](EnemySpawnScript& s) { s.enemyCount = row->enemiesCount; });
  setActiveIfSet(pausePanel, false);
  // Replaces the list from the scene's data; SpawnWave sends one enemy along each group, so its
  // length caps the wave.
  wayPoints = scene().findAll<WaypointGroup>();
  waveNo = 1;
  sessionRunning_ = true;
  startRoutine(SpawnWave());
  // Level 1 takes its chances from the rules instead of the plain row value set above.
  if (levelPrefs == 1) healChances = levelRules::healChancesAtStart(row->healthUseCount, 1);
}

void LevelManagerScript::showLevelError() {
  const std::string message = "Level " + std::to_string(levelPrefs) + " is not in the table of \"" +
                              scene().name() + "\" (it has " + std::to_string(levels.size()) +
                              " levels).";
  log().line(message + (levelTableErrors.empty() ? "" : " " + levelTableErrors));
  setActiveIfSet(HelpDialogue, false);
  setActiveIfSet(playerControlCanvas, false);
  setActiveIfSet(playerButtonsControls, false);
  setActiveIfSet(pausePanel, false);
  if (levelErrorText)
    levelErrorText->text = levelTableErrors.empty() ? message : message + "\n" + levelTableErrors;
  setActiveIfSet(levelErrorDialogue, true);
  // Nothing may move under the message; Menu sets the scale back before it leaves.
  engine().setTimeScale(0);
}

void LevelManagerScript::placePlayer() {
  if (spawnPoints.size() < 5)
    log().line("LevelManagerScript on \"" + object().name() + "\": spawnPoints holds " +
               std::to_string(spawnPoints.size()) + " entries, 5 are needed");
  // The draw spans five points whatever the list holds, and the remainder below folds it: a draw
  // of 4 with three points takes index 1.
  rIndx = random().intRange(0, 5);
  // An empty list has to leave before the remainder, which would divide by zero.
  if (spawnPoints.empty() || !fpsPlayer) return;
  SceneObject* at = spawnPoints[static_cast<std::size_t>(rIndx) % spawnPoints.size()];
  if (at) fpsPlayer->setPlacement(at->placement());
}

void LevelManagerScript::Update() {
  // Without a session the countdown must not run, as it could set the time scale back to 1 under
  // the level error.
  if (!sessionRunning_) return;
  if (ScoreText) ScoreText->text = std::to_string(scorecount);
  if (waveNoText) waveNoText->text = std::to_string(waveNo);
  if (healChanceText) healChanceText->text = std::to_string(healChances);
  if (istart) TimeCalculation();
  // The pointer is shown from here but never hidden; a granted HealPlayer does that.
  if (FpsPlayer* p = player())
    if (levelRules::showHandPointer(levelPrefs, ishandPointer, p->hitPoints))
      setActiveIfSet(handPointer, true);
  // The limit on heals is kept here: HealPlayer spends a chance without looking at the count, so
  // the button goes off at zero.
  if (healButton)
    if (auto* b = healButton->get<Button>()) b->interactable = healChances >= 1;
}

// Writes the time scale on every call, so once istart is set ispaused decides it from frame to
// frame.
void LevelManagerScript::TimeCalculation() {
  if (ispaused) {
    engine().setTimeScale(0);
    return;
  }
  engine().setTimeScale(1);
  // The end needs mytime below zero: 0.01 left less a frame of 0.02 gives -0.01, and the next
  // frame takes the other branch. That branch then waits for as long as the counter still holds
  // enemies.
  if (mytime >= 0) {
    mytime -= static_cast<float>(time().deltaTime);
    if (timeRemaning) timeRemaning->text = levelRules::countdownText(mytime);
  } else if (EnemySpawnScript* s = EnemySpawnScript::instance.get(); s && s->enemyCount <= 0) {
    TimeOver();
  }
}

void LevelManagerScript::TimeOver() {
  if (playerCamera) playerCamera->fieldOfView = levelEndFieldOfView(store(), log());
  setActiveIfSet(playerControlCanvas, false);
  setActiveIfSet(endAnimsImg, true);
  // Kill hands this flag to the wave rule, and once it is set a loss of focus no longer pauses.
  levelcomplete = true;
  startRoutine(WaitLevelComplete());
  if (WavesText) WavesText->object().setActive(false);
}

Routine LevelManagerScript::SpawnWave() {
  // Counted in game time, so a pause also holds the wave back.
  co_await WaitSeconds{startWait};
  const LevelsData* row = currentRow();
  if (!row) co_return;
  int count = row->enemiesCount;
  // The pick below draws an index from this list, so an empty one has to stop the wave first.
  if (count > 0 && instantiateEnemy.empty()) {
    sceneFault("instantiateEnemy is empty, the wave cannot be released");
    co_return;
  }
  // Each enemy needs its own group: 12 enemies with 8 groups are cut to 8, which keeps the index
  // below in range.
  if (count > static_cast<int>(wayPoints.size())) {
    sceneFault(std::to_string(count) + " enemies need as many wayPoints groups, the scene has " +
               std::to_string(wayPoints.size()));
    count = static_cast<int>(wayPoints.size());
  }
  for (int k = 0; k < count; ++k) {
    WaypointGroup* route = wayPoints[static_cast<std::size_t>(k)];
    const int pick = random().intRange(0, static_cast<int>(instantiateEnemy.size()));
    // Starts the countdown if HelpOKButton has not; set before the entry check, so a group without
    // waypoints does not hold the clock.
    istart = true;
    SceneObject* entry = route ? route->waypoint(0) : nullptr;
    if (!entry) {
      sceneFault("wayPoints[" + std::to_string(k) + "] has no waypoints");
      continue;
    }
    SceneObject& enemy =
        scene().instantiate(instantiateEnemy[static_cast<std::size_t>(pick)], entry->placement());
    if (auto* ai = enemy.get<EnemyAI>())
      ai->waypointGroup = route;
    else
      sceneFault("instantiateEnemy[" + std::to_string(pick) + "] has no EnemyAI on its root");
    // Takes down the banner NextWave put up, once an enemy is really in the scene.
    if (WavesText) WavesText->object().setActive(false);
  }
}

void LevelManagerScript::StartWave() {
  waveNo = 1;
  startRoutine(SpawnWave());
}

void LevelManagerScript::NextWave() {
  ++waveNo;
  // The banner goes up before the routine starts, so it stands through the startWait delay.
  if (WavesText) {
    WavesText->text = " WAVE  " + std::to_string(waveNo);
    WavesText->object().setActive(true);
  }
  startRoutine(SpawnWave());
}

void LevelManagerScript::HelpOKButton() {
  istart = true;
  AudioScript::Play(log(), &AudioScript::PlayClickSound);
  setActiveIfSet(HelpDialogue, false);
}

void LevelManagerScript::HealPlayer() {
  ishandPointer = true;
  FpsPlayer* p = player();
  // A refused heal leaves before a chance is spent, though ishandPointer is set by then.
  if (!p || !levelRules::healGranted(p->hitPoints)) return;
  setActiveIfSet(handPointer, false);
  AudioScript::Play(log(), &AudioScript::PlayHealPlayerSound);
  p->HealPlayer(50, false);
  --healChances;
}

void LevelManagerScript::HideHeadShotText() {
  setActiveIfSet(headShotText, false);
}

void LevelManagerScript::PauseButton() {
  // The flag makes the pause last, since a running countdown would otherwise set the scale to 1 on
  // the next frame; the direct call below covers a countdown not yet started.
  ispaused = true;
  engine().setTimeScale(0);
  AudioScript::Play(log(), &AudioScript::PlayClickSound);
  setActiveIfSet(pausePanel, true);
}

void LevelManagerScript::ResumeButton() {
  ispaused = false;
  AudioScript::Play(log(), &AudioScript::PlayClickSound);
  setActiveIfSet(pausePanel, false);
  setActiveIfSet(playerControlCanvas, true);
  engine().setTimeScale(1);
}

void LevelManagerScript::RestartBtn() {
  // Left set, it would have the countdown put the scale back to 0 while the restart is loading.
  ispaused = false;
  AudioScript::Play(log(), &AudioScript::PlayClickSound);
  setActiveIfSet(playerControlCanvas, false);
  setActiveIfSet(loading, true);
  // Every mode reloads its own scene; a mode value that names none reloads this one.
  startRoutine(
      Wait0(levelRules::restartScene(storedInt(store(), log(), keys::kMode), scene().name())));
  setActiveIfSet(pausePanel, false);
  engine().setTimeScale(1);
}

void LevelManagerScript::Menu() {
  ispaused = false;
  AudioScript::Play(log(), &AudioScript::PlayClickSound);
  setActiveIfSet(pausePanel, false);
  setActiveIfSet(playerControlCanvas, false);
  setActiveIfSet(loading, true);
  startRoutine(WaitMainMenu());
}

void LevelManagerScript::Next() {
  const int level = storedInt(store(), log(), keys::kLevel);
  if (!levelRules::nextLevelAllowed(storedInt(store(), log(), keys::kMode), level, 9)) return;
  setActiveIfSet(loading, true);
  // Stored before the load, because the next scene's Start reads its level from this key: after
  // level 3 it finds 4.
  store().setInt(keys::kLevel, level + 1);
  startRoutine(Wait0(sceneNames::kGamePlay4));
}

// Not a coroutine itself: it passes on the routine loadWithProgress makes, so the name is moved in
// and nothing is kept here.
Routine LevelManagerScript::Wait0(std::string sceneName) {
  return loadWithProgress(*this, std::move(sceneName), loadingbar, {.scaleFirst = true});
}

Routine LevelManagerScript::WaitMainMenu() {
  return loadWithProgress(*this, sceneNames::kMainMenu, loadingbar,
                          {.scaleFirst = true, .done = LoadOptions::Done::WaitOneSecond});
}

void LevelManagerScript::LevelFailed() {
  setActiveIfSet(playerControlCanvas, false);
  setActiveIfSet(endAnimsImg, true);
  if (WavesText) WavesText->object().setActive(false);
  // Set before the wait, so losing focus meanwhile does not open the pause panel over the ending.
  isStop = true;
  engine().setTimeScale(0);
  startRoutine(WaitLevelFailed());
}

Routine LevelManagerScript::WaitLevelFailed() {
  // Only the running countdown lets game time go on after the freeze above; before it runs
  // nothing would, so the hand-over then waits the same second in real time.
  if (istart)
    co_await WaitSeconds{1};
  else
    co_await WaitRealSeconds{1};
  // The earning and the outcome are handed over together or not at all.
  StoreTransaction handOver(store());
  // A failed level earns nothing, and writing the zero keeps an earlier level's earning from
  // standing beside this outcome.
  store().setInt(keys::kEarning, 0);
  setActiveIfSet(levelFailedDialogue, true);
  setActiveIfSet(gameOverScript, true);
  log().line("Failed");
  setActiveIfSet(fpsPlayer, false);
  engine().setTimeScale(0);
  // handOver is still in scope, so the outcome belongs to the same transaction as the earning.
  store().setString(keys::kGameOver, outcome::kLevelFailed);
}

Routine LevelManagerScript::WaitLevelComplete() {
  co_await WaitSeconds{0.5};
  setActiveIfSet(victoryText, false);
  setActiveIfSet(playerControlCanvas, false);
  StoreTransaction handOver(store());
  // Read after the wait, so points scored during that half second still count toward the earning.
  store().setInt(keys::kEarning, scorecount);
  setActiveIfSet(levelCompleteDialogue, true);
  setActiveIfSet(gameOverScript, true);
  isStop = true;
  engine().setTimeScale(0);
  store().setString(keys::kGameOver, outcome::kLevelComplete);
}

void LevelManagerScript::OnApplicationFocus(bool focused) {
  // Losing focus mid-level pauses it; coming back leaves the choice to resume to the player.
  if (focused || !sessionRunning_ || ispaused || isStop || levelcomplete) return;
  // Taking the button's own path shows the panel and sets ispaused, so ResumeButton can undo it.
  PauseButton();
}

}  // namespace wb
