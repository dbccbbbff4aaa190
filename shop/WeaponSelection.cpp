/*
 * Fits the shared ShopCarousel to weapons: the constructor hands it the store keys, field names
 * and options, and the two click overrides send their sounds through AudioScript instead of a
 * source of the shop's own.
 */
#include "shop/WeaponSelection.h"

#include "foundation/AudioScript.h"
#include "foundation/StoreKeys.h"

namespace wb {

// sharedIndex points the carousel at the class-wide activeObjectIdx, so a new instance works on
// the same index as the one before it. The field names repeat the spelling of the reference
// members in the class.
WeaponSelection::WeaponSelection()
    : ShopCarousel({.itemsNoun = "weapons",
                    .owned = &keys::kWeaponOwned,
                    .chosenKey = keys::kWeapon,
                    .sharedIndex = &activeObjectIdx.get(),
                    .priceTextField = "Weaponpricetxt",
                    .itemsField = "WeaponList",
                    .modelsField = "Weapons",
                    .shownPricesField = "Weaponprice",
                    .chargedPricePrefix = "Weapon",
                    .specsField = "Weapon_Specs",
                    .panelField = "weaponSelectionPanel",
                    .objectField = "WeaponSelectionScript",
                    .nextObjectField = "levelSelectionScript",
                    .nextPanelField = "levelSelectionPanel",
                    .showroomCameraField = "wCam",
                    .backCameraField = "mCam",
                    .buyDialogShowsFirstChild = true,
                    .logsIndexOnNext = true}) {
  instance.set(this);
}

void WeaponSelection::playStepClick() {
  AudioScript::Play(log(), &AudioScript::PlaySettingsClickSound);
}

void WeaponSelection::playClick() {
  AudioScript::Play(log(), &AudioScript::PlayClickSound);
}

}  // namespace wb
