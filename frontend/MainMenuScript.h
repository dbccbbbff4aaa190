#pragma once

#include <array>

#include "platform/runtime/Behaviour.h"
#include "platform/ui/Sprite.h"

namespace wb {

class Button;
class SceneObject;
class Slider;

// The main menu panel of the menu scene: Play (on to the weapon shop after 0.5 real seconds,
// so it works even from a frozen game), the settings dialog with the music and sound-effect
// switches, the two store links and the exit dialog, which shows while the device back key
// (Escape) is held. The switches hold "Music" and "SoundEffects" as stored: 0 on, 1 muted;
// element 0 of a sprite pair is the "on" image, element 1 the "muted" one. The first frame sets
// the game-time scale back to 1 whatever the previous scene left.
class MainMenuScript : public Behaviour {
 public:
  SceneObject* MainMenuPanel = nullptr;
  SceneObject* WeaponSelectionPanel = nullptr;
  SceneObject* MMenuScript = nullptr;
  SceneObject* WeaponSelectionScript = nullptr;
  SceneObject* Loading = nullptr;
  Slider* loadingbar = nullptr;
  SceneObject* ExitDialogue = nullptr;
  SceneObject* backgroundMusic = nullptr;
  SceneObject* soundEffects = nullptr;
  SceneObject* settingsDialogue = nullptr;
  int isMusicOn = 0;
  int tutorialPrefs = 0;
  Button* musicBtn = nullptr;
  SceneObject* wCam = nullptr;
  SceneObject* mCam = nullptr;
  int isSoundEffectsOn = 0;
  Button* soundEffectsBtn = nullptr;
  std::array<Sprite, 2> musicSprites;
  std::array<Sprite, 2> soundEffectsSprites;

  // The two store pages (content/links.ini); empty links open nothing.
  std::string rateUrl;
  std::string moreGamesUrl;

  const char* className() const override { return "MainMenuScript"; }
  void reflect(Reflection& r) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void PlayButton();
  void SettingsButton();
  void SettingsCloseButton();
  void MusicController();
  void SoundEffectsController();
  void RateUsButton();
  void MoreAppsButton();
  void YesButton();
  void NoButton();
  // The way into the tutorial: click, show the loading panel, start WaitforTutorial.
  void TutorialButton();

 private:
  Routine WaitForPlay();
  void WaitforTutorial();
  // Shows switch state `value` (0 on, 1 muted) on its button and sound object.
  static void showSwitch(int value, Button* button, const std::array<Sprite, 2>& sprites,
                         SceneObject* soundObject);
  void openLink(const std::string& url);
};

}  // namespace wb
