#pragma once

#include <array>

namespace wb {

// Every key of the settings store and every scene name the game loads, in one place. Keys
// are exact and case-sensitive: "RateUs" and "Rateus" are two different records. Integer keys
// read 0 and string keys "" when never written.
namespace keys {

// Money, in whole dollars.
inline constexpr const char* kTotalEarning = "TotalEarning";
inline constexpr const char* kEarning = "Earning";

// The player's choices for the next level.
inline constexpr const char* kMode = "Mode";      // 0, 1 or 2
inline constexpr const char* kLevel = "Level";    // counted from 1
inline constexpr const char* kWeapon = "Weapon";  // shop index + 1
inline constexpr const char* kVehicle = "Vehicle";

// How the last level ended (a string key); see outcome:: for its values.
inline constexpr const char* kGameOver = "GameOver";

// Unlock counts of the three level pages, by mode.
inline constexpr std::array<const char*, 3> kUnlockedLevel = {"UnlockedLevel1", "UnlockedLevel2",
                                                              "UnlockedLevel3"};
// Owned flags by shop index 0..5.
inline constexpr std::array<const char*, 6> kWeaponOwned = {"Weapon1", "Weapon2", "Weapon3",
                                                            "Weapon4", "Weapon5", "Weapon6"};
inline constexpr std::array<const char*, 6> kVehicleOwned = {"Vehicle1", "Vehicle2", "Vehicle3",
                                                             "Vehicle4", "Vehicle5", "Vehicle6"};

// Settings and prompts: 0 means on / not yet answered.
inline constexpr const char* kMusic = "Music";
inline constexpr const char* kSoundEffects = "SoundEffects";
inline constexpr const char* kRateUs = "RateUs";  // the rate prompt's guard
inline constexpr const char* kTutorial = "Tutorial";

// The settings screen's rows (foundation/SettingsTable.h), each stored as the difference from
// its default so that a key never written reads as the default.
namespace settings {
inline constexpr const char* kTouchSensitivity = "Settings.TouchSensitivity";  // percent
inline constexpr const char* kMouseSensitivity = "Settings.MouseSensitivity";
inline constexpr const char* kGamepadSensitivity = "Settings.GamepadSensitivity";
inline constexpr const char* kInvertY = "Settings.InvertY";
inline constexpr const char* kAimAssist = "Settings.AimAssist";  // 0 off, 1 low, 2 high
inline constexpr const char* kVibration = "Settings.Vibration";
inline constexpr const char* kFieldOfView = "Settings.FieldOfView";          // degrees
inline constexpr const char* kRenderScaleAuto = "Settings.RenderScaleAuto";  // on: the device's
inline constexpr const char* kRenderScale = "Settings.RenderScale";          // percent
inline constexpr const char* kShadows = "Settings.Shadows";
inline constexpr const char* kFrameCap = "Settings.FrameCap";        // 0: 30, 1: 60 a second
inline constexpr const char* kMusicVolume = "Settings.MusicVolume";  // percent
inline constexpr const char* kEffectsVolume = "Settings.EffectsVolume";
inline constexpr const char* kControlsSize = "Settings.ControlsSize";  // percent
inline constexpr const char* kControlsOpacity = "Settings.ControlsOpacity";
inline constexpr const char* kHudSize = "Settings.HudSize";
inline constexpr const char* kHudOpacity = "Settings.HudOpacity";
inline constexpr const char* kLeftHanded = "Settings.LeftHanded";
}  // namespace settings

// Records written but never read back.
inline constexpr const char* kRateus = "Rateus";  // set each time the rate prompt shows
inline constexpr const char* kTexture = "texture";
inline constexpr const char* kTime = "Time";
// The whole seconds a completed vehicle run's clock still showed at the finish (0 on a time-out);
// the run's end card shows it. "Time" keeps the run's whole limit.
inline constexpr const char* kRunTimeLeft = "RunTimeLeft";
inline constexpr std::array<const char*, 3> kUnlockLevelAdd = {"unlockleveladd1", "unlockleveladd2",
                                                               "unlockleveladd3"};
inline constexpr const char* kPageRecord = "1";  // string "1 0", written with a first unlock count

}  // namespace keys

// Values of keys::kGameOver.
namespace outcome {
inline constexpr const char* kLevelComplete = "LevelComplete";
inline constexpr const char* kLevelFailed = "LevelFailed";
inline constexpr const char* kTimeUp = "TimeUp";
inline constexpr const char* kLevelSkipped = "LevelSkipped";
}  // namespace outcome

// Scene names as the loads name them. "MainMenu" and "Main Menu" are different scenes.
namespace sceneNames {
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kGamePlay4 = "GamePlay 4";  // mode 0
inline constexpr const char* kGamePlay1 = "GamePlay 1";  // mode 1
inline constexpr const char* kGamePlay2 = "GamePlay 2";  // mode 2
inline constexpr const char* kTutorial = "Tutorial";
inline constexpr const char* kGameOver = "Game Over";
inline constexpr const char* kGamePlay = "Game Play";
inline constexpr const char* kMainMenuSpaced = "Main Menu";
inline constexpr const char* kControlLayout = "Control Layout";

inline constexpr std::array<const char*, 3> kGameplayByMode = {kGamePlay4, kGamePlay1, kGamePlay2};
}  // namespace sceneNames

// The gameplay scene of a mode; modes outside 0..2 fall back to the first mode's scene.
inline const char* gameplaySceneForMode(int mode) {
  return mode >= 0 && mode < 3 ? sceneNames::kGameplayByMode[static_cast<std::size_t>(mode)]
                               : sceneNames::kGamePlay4;
}

// The unlock-count key of a mode's level page; modes outside 0..2 fall back to the first.
inline const char* unlockKeyForMode(int mode) {
  return mode >= 0 && mode < 3 ? keys::kUnlockedLevel[static_cast<std::size_t>(mode)]
                               : keys::kUnlockedLevel[0];
}

}  // namespace wb
