/*
 * Fits the shared ShopCarousel to vehicles: the constructor hands it the store keys, field names
 * and options, and the two click overrides play this shop's own clips on the shop object's sound
 * source.
 */
#include "shop/VehicleSelection.h"

#include "foundation/SceneChecks.h"
#include "foundation/StoreKeys.h"
#include "platform/runtime/Random.h"

namespace wb {

// The field names repeat the spelling of the reference members in the class,
// "vehcicleselectionPanel" included, so a rename has to be made in both places.
VehicleSelection::VehicleSelection()
    : ShopCarousel({.itemsNoun = "vehicles",
                    .owned = &keys::kVehicleOwned,
                    .chosenKey = keys::kVehicle,
                    .priceTextField = "vehiclepricetxt",
                    .itemsField = "vehicleList",
                    .modelsField = "vehicles",
                    .shownPricesField = "vehicleprice",
                    .chargedPricePrefix = "Vehicle",
                    .specsField = "Car_Specs",
                    .panelField = "vehcicleselectionPanel",
                    .objectField = "vehicleSelectionScript",
                    .nextObjectField = "LevelSelectionScript",
                    .nextPanelField = "LevelSelectionPanel",
                    .showroomCameraField = "vcam",
                    .backCameraField = "mcam",
                    .waitsForBar = true}) {
  instance.set(this);
}

void VehicleSelection::reflect(Reflection& r) {
  // Without this call the override would hide whatever the carousel registers itself.
  ShopCarousel::reflect(r);
  WB_OP(r, showAd);
}

void VehicleSelection::showAd() {
  i = random().intRange(1, 3);
  playClick();
}

void VehicleSelection::playStepClick() {
  playOnOwnSource(*this, SettingsClick);
}

void VehicleSelection::playClick() {
  playOnOwnSource(*this, click);
}

}  // namespace wb
