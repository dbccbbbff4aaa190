#include "shop/VehicleSelection.h"

#include <string>

#include "foundation/SceneChecks.h"
#include "foundation/StoreKeys.h"
#include "foundation/StoredInt.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scene.h"
#include "platform/store/SaturatingAdd.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoreTransaction.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "shop/ShopDisplay.h"
#include "shop/ShopRules.h"

namespace wb {
namespace {

constexpr float kBarFull = 100.0f;
constexpr int kReward = 50;

}  // namespace

void VehicleSelection::reflect(Reflection& r) {
  r.ref("totalEarningTxt", totalEarningTxt);
  r.ref("vehiclepricetxt", vehiclepricetxt);
  r.field("cameraOffset.x", cameraOffset.x);
  r.field("cameraOffset.y", cameraOffset.y);
  r.field("cameraOffset.z", cameraOffset.z);
  r.ref("lockedImage", lockedImage);
  r.field("activeObjectIdx", activeObjectIdx);
  r.ref("rightButton", rightButton);
  r.ref("leftButton", leftButton);
  r.refs("vehicleList", vehicleList);
  r.refs("vehicles", vehicles);
  for (std::size_t k = 0; k < vehicleprice.size(); ++k)
    r.field("vehicleprice[" + std::to_string(k) + "]", vehicleprice[k]);
  r.field("Vehicle2Price", Vehicle2Price);
  r.field("Vehicle3Price", Vehicle3Price);
  r.field("Vehicle4Price", Vehicle4Price);
  r.field("Vehicle5Price", Vehicle5Price);
  r.field("Vehicle6Price", Vehicle6Price);
  r.ref("unlockDialog", unlockDialog);
  r.ref("insuficientCash", insuficientCash);
  r.refs("Car_Specs", Car_Specs);
  r.ref("vehcicleselectionPanel", vehcicleselectionPanel);
  r.ref("vehicleSelectionScript", vehicleSelectionScript);
  r.ref("mainMenuPanel", mainMenuPanel);
  r.ref("mainMenuScript", mainMenuScript);
  r.ref("LevelSelectionPanel", LevelSelectionPanel);
  r.ref("LevelSelectionScript", LevelSelectionScript);
  r.ref("loading", loading);
  r.field("check", check);
  r.ref("loadingbar", loadingbar);
  r.ref("buyBtn", buyBtn);
  r.ref("backbutton", backbutton);
  r.ref("vcam", vcam);
  r.ref("mcam", mcam);
  r.ref("RewardFailed", RewardFailed);
  r.field("i", i);
  r.field("isLocked", isLocked);

  r.op("LeftFun", [this] { LeftFun(); });
  r.op("RightFun", [this] { RightFun(); });
  r.op("NextBtnFun", [this] { NextBtnFun(); });
  r.op("BackButtonFun", [this] { BackButtonFun(); });
  r.op("UnlockYesFun", [this] { UnlockYesFun(); });
  r.op("UnlockNoBtn", [this] { UnlockNoBtn(); });
  r.op("CashOKBtnFun", [this] { CashOKBtnFun(); });
  r.op("GiveReward", [this] { GiveReward(); });
  r.op("showAd", [this] { showAd(); });
}

void VehicleSelection::Awake() {
  instance.set(this);
  mainCamera = Camera::main(scene());
  reportUnsetReferences(*this);
  const std::size_t n = vehicleList.size();
  if (vehicles.size() < n || Car_Specs.size() < n || vehicleprice.size() < n)
    log().line(
        "VehicleSelection: vehicles, Car_Specs and vehicleprice need one entry for each "
        "of the " +
        std::to_string(n) + " vehicles of vehicleList");
  if (loadingbar && loadingbar->maxValue < kBarFull)
    log().line("VehicleSelection: loadingbar ends below 100, so no transition can finish");
}

void VehicleSelection::OnEnable() {
  setActiveIfSet(vcam, true);
  if (totalEarningTxt) totalEarningTxt->text = shop::moneyOnOpen(money());
  isLocked = false;
  StoreTransaction opening(store());
  store().setInt(keys::kVehicleOwned[0], 1);
  store().setInt(keys::kTexture, activeObjectIdx);
}

void VehicleSelection::Update() {
  i = random().intRange(1, 3);
  if (totalEarningTxt) totalEarningTxt->text = shop::moneyPerFrame(money());
  shop::showArrows(leftButton, rightButton, activeObjectIdx, 0, vehicleCount() - 1);
  setLocks();
  if (check && loadingbar) loadingbar->setValue(loadingbar->value() + 1.0f);
}

int VehicleSelection::money() const {
  return storedInt(store(), log(), keys::kTotalEarning);
}

int VehicleSelection::chargedPrice(int k) const {
  return shop::chargedPriceOf(
      k, {Vehicle2Price, Vehicle3Price, Vehicle4Price, Vehicle5Price, Vehicle6Price});
}

void VehicleSelection::setPrices(const std::vector<int>& prices) {
  shop::setPrices(prices, vehicleprice,
                  {&Vehicle2Price, &Vehicle3Price, &Vehicle4Price, &Vehicle5Price, &Vehicle6Price});
}

bool VehicleSelection::ownedFlagReadsZero(int k) const {
  return shop::ownedFlagReadsZero(store(), log(), keys::kVehicleOwned, k);
}

void VehicleSelection::playClickSound() {
  playOnOwnSource(*this, click);
}

void VehicleSelection::SettingsClickSound() {
  playOnOwnSource(*this, SettingsClick);
}

void VehicleSelection::setLocks() {
  isLocked = shop::showLock(buyBtn, lockedImage, ownedFlagReadsZero(activeObjectIdx));
}

void VehicleSelection::showVehicle(int n) {
  shop::hideItems(vehicleList, Car_Specs, vehicles);
  shop::showItem(vehicleList, Car_Specs, vehicles, n);
  shop::showPrice(vehiclepricetxt, vehicleprice, n);
}

void VehicleSelection::LeftFun() {
  SettingsClickSound();
  if (vehicleList.empty()) return;
  activeObjectIdx = shop::stepLeft(activeObjectIdx, vehicleCount());
  showVehicle(activeObjectIdx);
}

void VehicleSelection::RightFun() {
  log().line(std::to_string(activeObjectIdx));
  SettingsClickSound();
  if (vehicleList.empty()) return;
  activeObjectIdx = shop::stepRight(activeObjectIdx, vehicleCount());
  showVehicle(activeObjectIdx);
}

void VehicleSelection::NextBtnFun() {
  playClickSound();
  if (isLocked) {
    showDialogs();
    return;
  }
  setActiveIfSet(loading, true);
  check = true;
  startRoutine(waitforNext11());
}

void VehicleSelection::BackButtonFun() {
  playClickSound();
  setActiveIfSet(loading, true);
  check = true;
  startRoutine(waitforback());
}

void VehicleSelection::showDialogs() {
  const int k = activeObjectIdx;
  if (shop::offersBuyDialog(k, money(), chargedPrice(k), !ownedFlagReadsZero(k)))
    setActiveIfSet(unlockDialog, true);
  else
    setActiveIfSet(insuficientCash, true);
}

void VehicleSelection::UnlockYesFun() {
  playClickSound();
  shop::buy(store(), log(), keys::kVehicleOwned, activeObjectIdx, chargedPrice(activeObjectIdx));
  if (totalEarningTxt) totalEarningTxt->text = shop::moneyAfterBuy(money());
  setActiveIfSet(unlockDialog, false);
}

void VehicleSelection::UnlockNoBtn() {
  playClickSound();
  setActiveIfSet(unlockDialog, false);
}

void VehicleSelection::CashOKBtnFun() {
  playClickSound();
  setActiveIfSet(insuficientCash, false);
}

void VehicleSelection::GiveReward() {
  store().setInt(keys::kTotalEarning, saturatingAdd(money(), kReward));
}

void VehicleSelection::showAd() {
  i = random().intRange(1, 3);
  playClickSound();
}

bool VehicleSelection::loadingBarFull() const {
  return loadingbar && loadingbar->value() == kBarFull;
}

Routine VehicleSelection::waitforback() {
  co_await WaitUntil{[this] { return loadingBarFull(); }};
  setActiveIfSet(mcam, true);
  setActiveIfSet(vcam, false);
  setActiveIfSet(vehcicleselectionPanel, false);
  setActiveIfSet(mainMenuScript, true);
  setActiveIfSet(vehicleSelectionScript, false);
  setActiveIfSet(LevelSelectionScript, false);
  setActiveIfSet(mainMenuPanel, true);
  check = false;
  setActiveIfSet(loading, false);
  loadingbar->setValue(0);
  setActiveIfSet(vehicleSelectionScript, false);
}

Routine VehicleSelection::waitforNext11() {
  co_await WaitUntil{[this] { return loadingBarFull(); }};
  check = false;
  setActiveIfSet(loading, false);
  loadingbar->setValue(0);
  {
    StoreTransaction choice(store());
    store().setInt(keys::kVehicle, activeObjectIdx + 1);
    store().setInt(keys::kTexture, activeObjectIdx);
  }
  setActiveIfSet(vehicleSelectionScript, false);
  setActiveIfSet(LevelSelectionScript, true);
  setActiveIfSet(vehcicleselectionPanel, false);
  setActiveIfSet(LevelSelectionPanel, true);
  setActiveIfSet(vehicleSelectionScript, false);
}

}  // namespace wb
