#pragma once

#include "platform/audio/SoundClip.h"
#include "platform/runtime/Behaviour.h"

namespace wb {

class SceneObject;
class Slider;
class TextLabel;

// The garage's own main menu, the first screen of the garage scene: the player's money, a way
// into the vehicle shop (a panel switch in the same scene that puts the shop's panel, its
// behaviour object and its showroom camera in place of this screen and the garage camera),
// and a way back to the game's main menu scene behind the loading bar. The vehicle shop's Back
// returns here.
class GarageMenuScript : public Behaviour {
 public:
  SceneObject* mainMenuPanel = nullptr;
  SceneObject* mainMenuScript = nullptr;
  SceneObject* shopPanel = nullptr;
  SceneObject* shopScript = nullptr;
  SceneObject* menuCamera = nullptr;
  TextLabel* moneyTxt = nullptr;
  SceneObject* loading = nullptr;
  Slider* loadingbar = nullptr;
  SoundClip click{"click", {}, 44100};

  const char* className() const override { return "GarageMenuScript"; }
  void reflect(Reflection& r) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void OpenShop();
  void BackToMainMenu();
};

}  // namespace wb
