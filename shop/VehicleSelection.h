#pragma once

#include <vector>

#include "platform/audio/SoundClip.h"
#include "platform/runtime/InstanceSlot.h"
#include "shop/ShopCarousel.h"

namespace wb {

// The vehicle shop: the carousel of the six vehicles. Next on an owned vehicle stores it as
// "Vehicle" (index + 1) and hands over to the screen in the level-selection fields; Back hands
// over to the main menu. Both hand-overs wait until the loading bar, raised by 1 every frame
// while `check` holds, reads exactly 100. The index on show lives in this instance: 0 when
// created, kept while the shop closes and reopens. Clicks play on the sound source of the
// shop's own object.
class VehicleSelection : public ShopCarousel {
 public:
  static inline InstanceSlot<VehicleSelection> instance;

  SoundClip click{"click", {}, 44100};
  SoundClip SettingsClick{"SettingsClick", {}, 44100};

  TextLabel*& vehiclepricetxt = priceTxt;
  int& activeObjectIdx = ownIndex_;
  std::vector<SceneObject*>& vehicleList = items;
  std::vector<SceneObject*>& vehicles = models;
  std::vector<int>& vehicleprice = shownPrices;
  int& Vehicle2Price = chargedPrices[0];
  int& Vehicle3Price = chargedPrices[1];
  int& Vehicle4Price = chargedPrices[2];
  int& Vehicle5Price = chargedPrices[3];
  int& Vehicle6Price = chargedPrices[4];
  std::vector<SceneObject*>& Car_Specs = specs;
  SceneObject*& vehcicleselectionPanel = panel;
  SceneObject*& vehicleSelectionScript = ownObject;
  SceneObject*& LevelSelectionScript = nextObject;
  SceneObject*& LevelSelectionPanel = nextPanel;
  SceneObject*& vcam = showroomCamera;
  SceneObject*& mcam = backCamera;

  VehicleSelection();
  const char* className() const override { return "VehicleSelection"; }
  void reflect(Reflection& r) override;

  void showAd();

  int vehicleCount() const { return itemCount(); }

 private:
  void playStepClick() override;
  void playClick() override;
};

}  // namespace wb
