#pragma once

#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/InstanceSlot.h"
#include "platform/runtime/Math.h"

namespace wb {

class Camera;
class SceneObject;
class TextLabel;

// The weapon shop: a carousel of the six weapons with arrows, the shown price of the weapon on
// show, the player's money ("TotalEarning", whole dollars), a lock badge and buy button over a
// weapon not owned, and buy and not-enough-money dialogs. Weapon 0 is always owned; 1 to 5 are
// bought for their charged price. Next on an owned weapon stores it as "Weapon" (index + 1) and
// hands over to mode selection after half a second of game time; Back hands over to the main
// menu the same way. The index on show, `activeObjectIdx`, is class-wide: it outlives the menu
// scene so that the level can hand out the weapon chosen here.
class WeaponSelection : public Behaviour {
 public:
  static inline InstanceSlot<WeaponSelection> instance;

 private:
  Camera* mainCamera = nullptr;
  bool isLocked = false;

 public:
  TextLabel* totalEarningTxt = nullptr;
  TextLabel* Weaponpricetxt = nullptr;
  Vec3 cameraOffset;
  SceneObject* lockedImage = nullptr;
  static inline int activeObjectIdx = 0;
  SceneObject* rightButton = nullptr;
  SceneObject* leftButton = nullptr;
  std::vector<SceneObject*> WeaponList;
  std::vector<SceneObject*> Weapons;
  std::vector<int> Weaponprice;
  int Weapon2Price = 0;
  int Weapon3Price = 0;
  int Weapon4Price = 0;
  int Weapon5Price = 0;
  int Weapon6Price = 0;
  SceneObject* unlockDialog = nullptr;
  SceneObject* insuficientCash = nullptr;
  std::vector<SceneObject*> Weapon_Specs;
  SceneObject* weaponSelectionPanel = nullptr;
  SceneObject* WeaponSelectionScript = nullptr;
  SceneObject* mainMenuPanel = nullptr;
  SceneObject* mainMenuScript = nullptr;
  SceneObject* levelSelectionScript = nullptr;
  SceneObject* levelSelectionPanel = nullptr;
  SceneObject* loading = nullptr;
  bool check = false;
  SceneObject* buyBtn = nullptr;
  SceneObject* backbutton = nullptr;
  SceneObject* wCam = nullptr;
  SceneObject* mCam = nullptr;
  SceneObject* RewardFailed = nullptr;
  int i = 0;

  WeaponSelection() { instance.set(this); }
  const char* className() const override { return "WeaponSelection"; }
  void reflect(Reflection& r) override;
  void Awake() override;
  void Start() override;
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

  bool locked() const { return isLocked; }
  int weaponCount() const { return static_cast<int>(WeaponList.size()); }
  // The price charged for index k (1 to 5), 0 for any other index.
  int chargedPrice(int k) const;
  // One price per weapon in shop order, set as both the shown and the charged price.
  void setPrices(const std::vector<int>& prices);

 private:
  void setLocks();
  void showDialogs();
  // Weapon `n` alone on show, with its price.
  void showWeapon(int n);
  int money() const;
  bool ownedFlagReadsZero(int k) const;
  Routine waitforback();
  Routine waitforNext();
};

}  // namespace wb
