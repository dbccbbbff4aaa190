/*
 * Shows the stored money and offers two ways on: a switch to the shop's panel inside the same
 * scene, and a load of the main menu scene. Both handlers play the click and leave the rest to a
 * routine built by a shared helper.
 */
#include "vehiclerun/GarageMenuScript.h"

#include "foundation/SceneChecks.h"
#include "foundation/SceneFlow.h"
#include "foundation/StoreKeys.h"
#include "foundation/StoredInt.h"
#include "platform/runtime/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "shop/ShopRules.h"

namespace wb {

void GarageMenuScript::reflect(Reflection& r) {
  WB_REF(r, mainMenuPanel);
  WB_REF(r, mainMenuScript);
  WB_REF(r, shopPanel);
  WB_REF(r, shopScript);
  WB_REF(r, menuCamera);
  WB_REF(r, moneyTxt);
  WB_REF(r, loading);
  WB_REF(r, loadingbar);
  WB_OP(r, OpenShop);
  WB_OP(r, BackToMainMenu);
}

void GarageMenuScript::Awake() {
  reportUnsetReferences(*this);
}

void GarageMenuScript::OnEnable() {
  // A run left from its pause menu, or a frozen results screen, may have stopped game time.
  engine().setTimeScale(1);
}

void GarageMenuScript::Update() {
  // The total is read again every frame, so a change to the stored money appears here without any
  // message to this screen.
  if (moneyTxt)
    moneyTxt->text = shop::moneyPerFrame(storedInt(store(), log(), keys::kTotalEarning));
}

void GarageMenuScript::OpenShop() {
  playOnOwnSource(*this, click);
  // Each pair names an object and the active state it gets, so screen and shop change over in one
  // routine.
  startRoutine(panelSwitch(*this, SwitchWait::gameSeconds(0),
                           {{menuCamera, false},
                            {mainMenuPanel, false},
                            {shopPanel, true},
                            {shopScript, true},
                            {mainMenuScript, false}}));
}

void GarageMenuScript::BackToMainMenu() {
  playOnOwnSource(*this, click);
  setActiveIfSet(loading, true);
  startRoutine(loadWithProgress(*this, sceneNames::kMainMenu, loadingbar, {.scaleFirst = true}));
}

}  // namespace wb
