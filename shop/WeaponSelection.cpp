#include "shop/WeaponSelection.h"

#include <string>

#include "foundation/AudioScript.h"
#include "foundation/SceneFlow.h"
#include "foundation/StoreKeys.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Scene.h"
#include "platform/store/SaturatingAdd.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/TextLabel.h"
#include "shop/SceneChecks.h"
#include "shop/ShopRules.h"

namespace wb {

namespace {

constexpr double kTransitionSeconds = 0.5;

void setText(TextLabel* label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void WeaponSelection::reflect(Reflection& r) {
  r.ref("mainCamera", mainCamera);
  r.field("isLocked", isLocked);
  r.ref("totalEarningTxt", totalEarningTxt);
  r.ref("Weaponpricetxt", Weaponpricetxt);
  r.field("cameraOffset.x", cameraOffset.x);
  r.field("cameraOffset.y", cameraOffset.y);
  r.field("cameraOffset.z", cameraOffset.z);
  r.ref("lockedImage", lockedImage);
  r.field("activeObjectIdx", activeObjectIdx);
  r.ref("rightButton", rightButton);
  r.ref("leftButton", leftButton);
  r.refs("WeaponList", WeaponList);
  r.refs("Weapons", Weapons);
  for (std::size_t k = 0; k < Weaponprice.size(); ++k)
    r.field("Weaponprice[" + std::to_string(k) + "]", Weaponprice[k]);
  r.field("Weapon2Price", Weapon2Price);
  r.field("Weapon3Price", Weapon3Price);
  r.field("Weapon4Price", Weapon4Price);
  r.field("Weapon5Price", Weapon5Price);
  r.field("Weapon6Price", Weapon6Price);
  r.ref("unlockDialog", unlockDialog);
  r.ref("insuficientCash", insuficientCash);
  r.refs("Weapon_Specs", Weapon_Specs);
  r.ref("weaponSelectionPanel", weaponSelectionPanel);
  r.ref("WeaponSelectionScript", WeaponSelectionScript);
  r.ref("mainMenuPanel", mainMenuPanel);
  r.ref("mainMenuScript", mainMenuScript);
  r.ref("levelSelectionScript", levelSelectionScript);
  r.ref("levelSelectionPanel", levelSelectionPanel);
  r.ref("loading", loading);
  r.field("check", check);
  r.ref("buyBtn", buyBtn);
  r.ref("backbutton", backbutton);
  r.ref("wCam", wCam);
  r.ref("mCam", mCam);
  r.ref("RewardFailed", RewardFailed);
  r.field("i", i);
  r.op("LeftFun", [this] { LeftFun(); });
  r.op("RightFun", [this] { RightFun(); });
  r.op("NextBtnFun", [this] { NextBtnFun(); });
  r.op("BackButtonFun", [this] { BackButtonFun(); });
  r.op("UnlockYesFun", [this] { UnlockYesFun(); });
  r.op("UnlockNoBtn", [this] { UnlockNoBtn(); });
  r.op("CashOKBtnFun", [this] { CashOKBtnFun(); });
  r.op("GiveReward", [this] { GiveReward(); });
}

void WeaponSelection::Awake() {
  for (Camera* c : scene().findAll<Camera>())
    if (c->isMain) {
      mainCamera = c;
      break;
    }
  reportUnsetReferences(*this);
  const std::size_t n = WeaponList.size();
  if (Weapons.size() < n || Weapon_Specs.size() < n || Weaponprice.size() < n)
    log().line(
        "WeaponSelection: Weapons, Weapon_Specs and Weaponprice need one entry for each "
        "of the " +
        std::to_string(n) + " weapons of WeaponList");
}

void WeaponSelection::Start() {
  activeObjectIdx = 0;
}

void WeaponSelection::OnEnable() {
  setActiveIfSet(wCam, true);
  setText(totalEarningTxt, shop::moneyOnOpen(money()));
  isLocked = false;
  store().setInt(keys::kWeaponOwned[0], 1);
  store().setInt(keys::kTexture, activeObjectIdx);
}

void WeaponSelection::Update() {
  i = random().intRange(1, 3);
  setText(totalEarningTxt, shop::moneyPerFrame(money()));
  setLeftRightButtons(activeObjectIdx, 0, weaponCount() - 1);
  setLocks();
}

int WeaponSelection::money() const {
  return store().getInt(keys::kTotalEarning);
}

int WeaponSelection::chargedPrice(int k) const {
  switch (k) {
    case 1:
      return Weapon2Price;
    case 2:
      return Weapon3Price;
    case 3:
      return Weapon4Price;
    case 4:
      return Weapon5Price;
    case 5:
      return Weapon6Price;
    default:
      return 0;
  }
}

void WeaponSelection::setPrices(const std::vector<int>& prices) {
  Weaponprice = prices;
  int* charged[] = {&Weapon2Price, &Weapon3Price, &Weapon4Price, &Weapon5Price, &Weapon6Price};
  for (std::size_t k = 1; k < prices.size() && k <= std::size(charged); ++k)
    *charged[k - 1] = prices[k];
}

bool WeaponSelection::ownedFlagReadsZero(int k) const {
  return shop::hasOwnedFlag(k) && store().getInt(keys::kWeaponOwned[k]) == 0;
}

void WeaponSelection::setLeftRightButtons(int number, int min, int max) {
  shop::Arrows arrows = shop::arrowsFor(number, min, max);
  setActiveIfSet(rightButton, arrows.right);
  setActiveIfSet(leftButton, arrows.left);
}

void WeaponSelection::setLocks() {
  setActiveIfSet(buyBtn, false);
  setActiveIfSet(lockedImage, false);
  isLocked = false;
  if (ownedFlagReadsZero(activeObjectIdx)) {
    setActiveIfSet(buyBtn, true);
    setActiveIfSet(lockedImage, true);
    isLocked = true;
  }
}

void WeaponSelection::hideAllWeapons(const std::vector<SceneObject*>& display) {
  for (std::size_t j = 0; j < display.size(); ++j) {
    setActiveIfSet(display[j], false);
    if (j < Weapon_Specs.size()) setActiveIfSet(Weapon_Specs[j], false);
    if (j < Weapons.size()) setActiveIfSet(Weapons[j], false);
  }
}

void WeaponSelection::showWeapon(const std::vector<SceneObject*>& display, int n) {
  const auto k = static_cast<std::size_t>(n);
  if (k < Weapon_Specs.size()) setActiveIfSet(Weapon_Specs[k], true);
  if (k < display.size()) setActiveIfSet(display[k], true);
  if (k < Weapons.size()) setActiveIfSet(Weapons[k], true);
}

void WeaponSelection::showPrice() {
  const auto k = static_cast<std::size_t>(activeObjectIdx);
  if (k < Weaponprice.size()) setText(Weaponpricetxt, shop::moneyPerFrame(Weaponprice[k]));
}

void WeaponSelection::LeftFun() {
  AudioScript::Play(log(), &AudioScript::PlaySettingsClickSound);
  activeObjectIdx = shop::stepLeft(activeObjectIdx, weaponCount());
  hideAllWeapons(WeaponList);
  showWeapon(WeaponList, activeObjectIdx);
  showPrice();
}

void WeaponSelection::RightFun() {
  log().line(std::to_string(activeObjectIdx));
  AudioScript::Play(log(), &AudioScript::PlaySettingsClickSound);
  activeObjectIdx = shop::stepRight(activeObjectIdx, weaponCount());
  hideAllWeapons(WeaponList);
  showWeapon(WeaponList, activeObjectIdx);
  showPrice();
}

void WeaponSelection::NextBtnFun() {
  AudioScript::Play(log(), &AudioScript::PlayClickSound);
  log().line("active index " + std::to_string(activeObjectIdx));
  if (isLocked) {
    showDialogs();
    return;
  }
  setActiveIfSet(loading, true);
  setActiveIfSet(weaponSelectionPanel, false);
  check = true;
  startRoutine(waitforNext());
}

void WeaponSelection::showDialogs() {
  const int k = activeObjectIdx;
  if (shop::offersBuyDialog(k, money(), chargedPrice(k), !ownedFlagReadsZero(k))) {
    setActiveIfSet(unlockDialog, true);
    if (unlockDialog && unlockDialog->child(0)) unlockDialog->child(0)->setActive(true);
    return;
  }
  setActiveIfSet(insuficientCash, true);
}

void WeaponSelection::UnlockYesFun() {
  AudioScript::Play(log(), &AudioScript::PlayClickSound);
  unlockFunction();
  setText(totalEarningTxt, shop::moneyAfterBuy(money()));
  setActiveIfSet(unlockDialog, false);
}

void WeaponSelection::unlockFunction() {
  const int k = activeObjectIdx;
  std::optional<int> left = shop::moneyAfterPurchase(k, money(), chargedPrice(k));
  if (!left) return;
  store().setInt(keys::kTotalEarning, *left);
  store().setInt(keys::kWeaponOwned[k], 1);
}

void WeaponSelection::UnlockNoBtn() {
  AudioScript::Play(log(), &AudioScript::PlayClickSound);
  setActiveIfSet(unlockDialog, false);
}

void WeaponSelection::CashOKBtnFun() {
  AudioScript::Play(log(), &AudioScript::PlayClickSound);
  setActiveIfSet(insuficientCash, false);
}

void WeaponSelection::GiveReward() {
  store().setInt(keys::kTotalEarning, saturatingAdd(money(), 50));
}

void WeaponSelection::BackButtonFun() {
  AudioScript::Play(log(), &AudioScript::PlayClickSound);
  setActiveIfSet(weaponSelectionPanel, false);
  setActiveIfSet(loading, true);
  check = true;
  startRoutine(waitforback());
}

Routine WeaponSelection::waitforback() {
  setActiveIfSet(wCam, false);
  return panelSwitch(*this, SwitchWait::gameSeconds(kTransitionSeconds),
                     {{mCam, true},
                      {wCam, false},
                      {mainMenuScript, true},
                      {mainMenuPanel, true},
                      {WeaponSelectionScript, false},
                      PanelChange::run([this] { check = false; }),
                      {loading, false}});
}

Routine WeaponSelection::waitforNext() {
  setActiveIfSet(wCam, false);
  return panelSwitch(*this, SwitchWait::gameSeconds(kTransitionSeconds),
                     {{loading, false},
                      PanelChange::run([this] {
                        store().setInt(keys::kWeapon, activeObjectIdx + 1);
                        store().setInt(keys::kTexture, activeObjectIdx);
                      }),
                      {mainMenuScript, false},
                      {WeaponSelectionScript, false},
                      {levelSelectionPanel, true},
                      {levelSelectionScript, true}});
}

}  // namespace wb
