#include "shop/WeaponSelection.h"

#include <string>

#include "foundation/AudioScript.h"
#include "foundation/SceneChecks.h"
#include "foundation/SceneFlow.h"
#include "foundation/StoreKeys.h"
#include "foundation/StoredInt.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Scene.h"
#include "platform/store/SaturatingAdd.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoreTransaction.h"
#include "platform/ui/TextLabel.h"
#include "shop/ShopDisplay.h"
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
  StoreTransaction opening(store());
  store().setInt(keys::kWeaponOwned[0], 1);
  store().setInt(keys::kTexture, activeObjectIdx);
}

void WeaponSelection::Update() {
  i = random().intRange(1, 3);
  setText(totalEarningTxt, shop::moneyPerFrame(money()));
  shop::showArrows(leftButton, rightButton, activeObjectIdx, 0, weaponCount() - 1);
  setLocks();
}

int WeaponSelection::money() const {
  return storedInt(store(), log(), keys::kTotalEarning);
}

int WeaponSelection::chargedPrice(int k) const {
  return shop::chargedPriceOf(
      k, {Weapon2Price, Weapon3Price, Weapon4Price, Weapon5Price, Weapon6Price});
}

void WeaponSelection::setPrices(const std::vector<int>& prices) {
  shop::setPrices(prices, Weaponprice,
                  {&Weapon2Price, &Weapon3Price, &Weapon4Price, &Weapon5Price, &Weapon6Price});
}

bool WeaponSelection::ownedFlagReadsZero(int k) const {
  return shop::ownedFlagReadsZero(store(), log(), keys::kWeaponOwned, k);
}

void WeaponSelection::setLocks() {
  isLocked = shop::showLock(buyBtn, lockedImage, ownedFlagReadsZero(activeObjectIdx));
}

void WeaponSelection::showWeapon(int n) {
  shop::hideItems(WeaponList, Weapon_Specs, Weapons);
  shop::showItem(WeaponList, Weapon_Specs, Weapons, n);
  shop::showPrice(Weaponpricetxt, Weaponprice, n);
}

void WeaponSelection::LeftFun() {
  AudioScript::Play(log(), &AudioScript::PlaySettingsClickSound);
  activeObjectIdx = shop::stepLeft(activeObjectIdx, weaponCount());
  showWeapon(activeObjectIdx);
}

void WeaponSelection::RightFun() {
  log().line(std::to_string(activeObjectIdx));
  AudioScript::Play(log(), &AudioScript::PlaySettingsClickSound);
  activeObjectIdx = shop::stepRight(activeObjectIdx, weaponCount());
  showWeapon(activeObjectIdx);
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
  shop::buy(store(), log(), keys::kWeaponOwned, activeObjectIdx, chargedPrice(activeObjectIdx));
  setText(totalEarningTxt, shop::moneyAfterBuy(money()));
  setActiveIfSet(unlockDialog, false);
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
                        StoreTransaction choice(store());
                        store().setInt(keys::kWeapon, activeObjectIdx + 1);
                        store().setInt(keys::kTexture, activeObjectIdx);
                      }),
                      {mainMenuScript, false},
                      {WeaponSelectionScript, false},
                      {levelSelectionPanel, true},
                      {levelSelectionScript, true}});
}

}  // namespace wb
