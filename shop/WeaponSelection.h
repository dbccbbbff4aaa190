#pragma once

#include <vector>

#include "platform/runtime/ClassWide.h"
#include "platform/runtime/InstanceSlot.h"
#include "shop/ShopCarousel.h"

namespace wb {

// The weapon shop: the carousel of the six weapons. Next on an owned weapon stores it as
// "Weapon" (index + 1) and hands over to mode selection after half a second of game time; Back
// hands over to the main menu the same way. Clicks go through the AudioScript. The index on
// show, `activeObjectIdx`, is class-wide: it outlives the menu scene so that the level can
// hand out the weapon chosen here.
class WeaponSelection : public ShopCarousel {
 public:
  static inline InstanceSlot<WeaponSelection> instance;
  static inline ClassWide<int> activeObjectIdx{0};

  TextLabel*& Weaponpricetxt = priceTxt;
  std::vector<SceneObject*>& WeaponList = items;
  std::vector<SceneObject*>& Weapons = models;
  std::vector<int>& Weaponprice = shownPrices;
  int& Weapon2Price = chargedPrices[0];
  int& Weapon3Price = chargedPrices[1];
  int& Weapon4Price = chargedPrices[2];
  int& Weapon5Price = chargedPrices[3];
  int& Weapon6Price = chargedPrices[4];
  std::vector<SceneObject*>& Weapon_Specs = specs;
  SceneObject*& weaponSelectionPanel = panel;
  SceneObject*& WeaponSelectionScript = ownObject;
  SceneObject*& levelSelectionScript = nextObject;
  SceneObject*& levelSelectionPanel = nextPanel;
  SceneObject*& wCam = showroomCamera;
  SceneObject*& mCam = backCamera;

  WeaponSelection();
  const char* className() const override { return "WeaponSelection"; }

  int weaponCount() const { return itemCount(); }

 private:
  void playStepClick() override;
  void playClick() override;
};

}  // namespace wb
