#pragma once

#include <vector>

#include "platform/audio/SoundClip.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/InstanceSlot.h"
#include "platform/runtime/Math.h"

namespace wb {

class Camera;
class SceneObject;
class Slider;
class TextLabel;

// The vehicle shop: a carousel of vehicles with arrows, a shown price, the player's money
// ("TotalEarning", whole dollars), a lock badge and buy button over vehicles not owned, and
// buy and not-enough-money dialogs. Vehicle 0 is always owned; 1 to 5 are bought for their
// charged price. Next on an owned vehicle stores it as "Vehicle" (index + 1) and hands over to
// the screen in the level-selection fields; Back hands over to the main menu. Both hand-overs
// wait until the loading bar, raised by 1 every frame while `check` holds, reads exactly 100.
// The index on show lives in this instance: 0 when created, kept while the shop closes and
// reopens. Clicks play on the sound source of the shop's own object.
class VehicleSelection : public Behaviour {
 public:
  static inline InstanceSlot<VehicleSelection> instance;

  SoundClip click{"click", {}, 44100};
  SoundClip SettingsClick{"SettingsClick", {}, 44100};

 private:
  Camera* mainCamera = nullptr;
  bool isLocked = false;

 public:
  TextLabel* totalEarningTxt = nullptr;
  TextLabel* vehiclepricetxt = nullptr;
  Vec3 cameraOffset;
  SceneObject* lockedImage = nullptr;
  int activeObjectIdx = 0;
  SceneObject* rightButton = nullptr;
  SceneObject* leftButton = nullptr;
  std::vector<SceneObject*> vehicleList;
  std::vector<SceneObject*> vehicles;
  std::vector<int> vehicleprice;
  int Vehicle2Price = 0;
  int Vehicle3Price = 0;
  int Vehicle4Price = 0;
  int Vehicle5Price = 0;
  int Vehicle6Price = 0;
  SceneObject* unlockDialog = nullptr;
  SceneObject* insuficientCash = nullptr;
  std::vector<SceneObject*> Car_Specs;
  SceneObject* vehcicleselectionPanel = nullptr;
  SceneObject* vehicleSelectionScript = nullptr;
  SceneObject* mainMenuPanel = nullptr;
  SceneObject* mainMenuScript = nullptr;
  SceneObject* LevelSelectionPanel = nullptr;
  SceneObject* LevelSelectionScript = nullptr;
  SceneObject* loading = nullptr;
  bool check = false;
  Slider* loadingbar = nullptr;
  SceneObject* buyBtn = nullptr;
  SceneObject* backbutton = nullptr;
  SceneObject* vcam = nullptr;
  SceneObject* mcam = nullptr;
  SceneObject* RewardFailed = nullptr;
  int i = 0;

  const char* className() const override { return "VehicleSelection"; }
  void reflect(Reflection& r) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void LeftFun();
  void RightFun();
  void NextBtnFun();
  void BackButtonFun();
  void UnlockYesFun();
  void UnlockNoBtn();
  void CashOKBtnFun();
  void GiveReward();
  void showAd();

  bool locked() const { return isLocked; }
  int vehicleCount() const { return static_cast<int>(vehicleList.size()); }
  // The price charged for index k (1 to 5), 0 for any other index.
  int chargedPrice(int k) const;
  // One price per vehicle in showroom order, set as both the shown and the charged price.
  void setPrices(const std::vector<int>& prices);

 private:
  void playClickSound();
  void SettingsClickSound();
  void setLocks();
  void showDialogs();
  // Vehicle `n` alone on show, with its price.
  void showVehicle(int n);
  int money() const;
  bool ownedFlagReadsZero(int k) const;
  bool loadingBarFull() const;
  Routine waitforback();
  Routine waitforNext11();
};

}  // namespace wb
