/*
 * Runs a shop screen from a single index that selects the item, its spec panel, model, prices and
 * owned flag. The arrows only change the index and the objects on show; Update then re-reads the
 * store every frame and refreshes money, arrows and lock state, so purchases and rewards need no
 * notification. Next either opens a dialog, when isLocked is set, or leaves like Back does:
 * leave() raises `check`, waits on the bar or on game time, and then applies a list of panel
 * changes.
 */
#include "shop/ShopCarousel.h"

#include <string>
#include <utility>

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
#include "shop/ShopRules.h"

namespace wb {
namespace {

constexpr double kTransitionSeconds = 0.5;
// The bar gains 1 per frame, so a wait from 0 takes 100 frames, about 1.7 seconds at 60 frames a
// second.
constexpr float kBarFull = 100.0f;
constexpr int kReward = 50;

void setText(TextLabel* label, const std::string& text) {
  if (label) label->text = text;
}

// Ignores an index past the end, which lets one item index be used on lists that may be shorter
// than `items`.
void setEach(const std::vector<SceneObject*>& objects, std::size_t k, bool active) {
  if (k < objects.size()) setActiveIfSet(objects[k], active);
}

}  // namespace

void ShopCarousel::reflect(Reflection& r) {
  WB_REF(r, mainCamera);
  WB_FIELD(r, isLocked);
  WB_REF(r, totalEarningTxt);
  r.ref(options_.priceTextField, priceTxt);
  WB_FIELD(r, cameraOffset);
  WB_REF(r, lockedImage);
  // Binds whichever index is in use, the shared one or the shop's own.
  r.field("activeObjectIdx", index());
  WB_REF(r, rightButton);
  WB_REF(r, leftButton);
  r.refs(options_.itemsField, items);
  r.refs(options_.modelsField, models);
  // Registers just the elements present at the time of the call, so the list must already have its
  // size.
  for (std::size_t k = 0; k < shownPrices.size(); ++k)
    r.field(elementName(options_.shownPricesField, k), shownPrices[k]);
  // Slot 0 belongs to index 1, the second item, hence the + 2: with the prefix "Weapon", slots 0
  // to 4 become "Weapon2Price" to "Weapon6Price".
  for (std::size_t k = 0; k < chargedPrices.size(); ++k)
    r.field(options_.chargedPricePrefix + std::to_string(k + 2) + "Price", chargedPrices[k]);
  WB_REF(r, unlockDialog);
  WB_REF(r, insuficientCash);
  r.refs(options_.specsField, specs);
  r.ref(options_.panelField, panel);
  r.ref(options_.objectField, ownObject);
  WB_REF(r, mainMenuPanel);
  WB_REF(r, mainMenuScript);
  r.ref(options_.nextObjectField, nextObject);
  r.ref(options_.nextPanelField, nextPanel);
  WB_REF(r, loading);
  WB_FIELD(r, check);
  // A shop that waits on game time never touches the bar, so it does not register one.
  if (options_.waitsForBar) WB_REF(r, loadingbar);
  WB_REF(r, buyBtn);
  WB_REF(r, backbutton);
  r.ref(options_.showroomCameraField, showroomCamera);
  r.ref(options_.backCameraField, backCamera);
  WB_REF(r, RewardFailed);
  WB_FIELD(r, i);
  WB_OP(r, LeftFun);
  WB_OP(r, RightFun);
  WB_OP(r, NextBtnFun);
  WB_OP(r, BackButtonFun);
  WB_OP(r, UnlockYesFun);
  WB_OP(r, UnlockNoBtn);
  WB_OP(r, CashOKBtnFun);
  WB_OP(r, GiveReward);
}

void ShopCarousel::Awake() {
  // Taken before the report, because mainCamera is itself a registered reference.
  mainCamera = Camera::main(scene());
  reportUnsetReferences(*this);
  const std::size_t n = items.size();
  // A short list is reported but tolerated: with six items and five specs, the sixth item appears
  // without a spec panel.
  if (models.size() < n || specs.size() < n || shownPrices.size() < n)
    log().line(std::string(className()) + ": " + options_.modelsField + ", " + options_.specsField +
               " and " + options_.shownPricesField + " need one entry for each of the " +
               std::to_string(n) + " " + options_.itemsNoun + " of " + options_.itemsField);
  if (options_.waitsForBar && loadingbar && loadingbar->maxValue < kBarFull)
    log().line(std::string(className()) +
               ": loadingbar ends below 100, so no transition can finish");
}

void ShopCarousel::Start() {
  if (options_.sharedIndex) index() = 0;
}

void ShopCarousel::OnEnable() {
  setActiveIfSet(showroomCamera, true);
  setText(totalEarningTxt, shop::moneyOnOpen(money()));
  isLocked = false;
  StoreTransaction opening(store());
  // Written on every opening, so the first item can never show as locked, even with a fresh store.
  store().setInt((*options_.owned)[0], 1);
  store().setInt(keys::kTexture, index());
}

void ShopCarousel::Update() {
  i = random().intRange(1, 3);
  setText(totalEarningTxt, shop::moneyPerFrame(money()));
  const shop::Arrows arrows = shop::arrowsFor(index(), 0, itemCount() - 1);
  setActiveIfSet(rightButton, arrows.right);
  setActiveIfSet(leftButton, arrows.left);
  setLocks();
  if (options_.waitsForBar && check && loadingbar) loadingbar->setValue(loadingbar->value() + 1.0f);
}

int ShopCarousel::money() const {
  return storedInt(store(), log(), keys::kTotalEarning);
}

int ShopCarousel::chargedPrice(int k) const {
  return shop::chargedPriceOf(k, chargedPrices);
}

// Charged prices are shifted down by one because index 0 is never sold: {0, 100, 250} is shown as
// given, and charges 100 for index 1 and 250 for index 2. Charged slots beyond the given list keep
// their values.
void ShopCarousel::setPrices(const std::vector<int>& prices) {
  shownPrices = prices;
  for (std::size_t k = 1; k < prices.size() && k <= chargedPrices.size(); ++k)
    chargedPrices[k - 1] = prices[k];
}

bool ShopCarousel::ownedFlagReadsZero(int k) const {
  // The flag check must come first, since it guards the array access. An index without a flag
  // counts as not locked.
  return shop::hasOwnedFlag(k) &&
         storedInt(store(), log(), (*options_.owned)[static_cast<std::size_t>(k)]) == 0;
}

// Runs every frame from Update, so a purchase removes the badge and buy button on the next frame
// without further work. The result in isLocked decides what NextBtnFun does.
void ShopCarousel::setLocks() {
  setActiveIfSet(buyBtn, false);
  setActiveIfSet(lockedImage, false);
  isLocked = ownedFlagReadsZero(index());
  if (isLocked) {
    setActiveIfSet(buyBtn, true);
    setActiveIfSet(lockedImage, true);
  }
}

// Hides everything before showing one item, so it does not need to know which was on show before.
// A negative index leaves them all hidden.
void ShopCarousel::showItem(int n) {
  for (std::size_t j = 0; j < items.size(); ++j) {
    setActiveIfSet(items[j], false);
    setEach(specs, j, false);
    setEach(models, j, false);
  }
  if (n < 0) return;
  const auto k = static_cast<std::size_t>(n);
  setEach(specs, k, true);
  setEach(items, k, true);
  setEach(models, k, true);
  if (k < shownPrices.size()) setText(priceTxt, shop::moneyPerFrame(shownPrices[k]));
}

void ShopCarousel::step(int next) {
  index() = next;
  showItem(next);
}

void ShopCarousel::LeftFun() {
  // The click comes before the empty check, so the arrow still sounds in a shop without items,
  // where there is no index to step to.
  playStepClick();
  if (items.empty()) return;
  step(shop::stepLeft(index(), itemCount()));
}

void ShopCarousel::RightFun() {
  log().line(std::to_string(index()));
  playStepClick();
  if (items.empty()) return;
  step(shop::stepRight(index(), itemCount()));
}

void ShopCarousel::NextBtnFun() {
  playClick();
  if (options_.logsIndexOnNext) log().line("active index " + std::to_string(index()));
  if (isLocked) {
    showDialogs();
    return;
  }
  leave({PanelChange::run([this] { endBarWait(); }),
         {loading, false},
         PanelChange::run([this] {
           // Both keys are written in one transaction so they describe the same item: index 2 is
           // stored as 3 under chosenKey and as 2 under kTexture.
           StoreTransaction choice(store());
           store().setInt(options_.chosenKey, index() + 1);
           store().setInt(keys::kTexture, index());
         }),
         {mainMenuScript, false},
         {ownObject, false},
         {panel, false},
         {nextPanel, true},
         {nextObject, true}});
}

void ShopCarousel::BackButtonFun() {
  playClick();
  leave({{backCamera, true},
         {showroomCamera, false},
         {panel, false},
         {mainMenuScript, true},
         {nextObject, false},
         {mainMenuPanel, true},
         {ownObject, false},
         PanelChange::run([this] {
           // Lowered here as well, because endBarWait returns early in a shop that does not wait
           // for the bar.
           check = false;
           endBarWait();
         }),
         {loading, false}});
}

// Shared by Next and Back; the caller's changes are applied only after the wait. `check` has to be
// raised for a bar-driven wait, since Update advances the bar only while it holds.
void ShopCarousel::leave(std::vector<PanelChange> changes) {
  setActiveIfSet(loading, true);
  check = true;
  if (options_.waitsForBar) {
    startRoutine(panelSwitch(*this, SwitchWait::until([this] { return loadingBarFull(); }),
                             std::move(changes)));
    return;
  }
  setActiveIfSet(panel, false);
  setActiveIfSet(showroomCamera, false);
  startRoutine(panelSwitch(*this, SwitchWait::gameSeconds(kTransitionSeconds), std::move(changes)));
}

// The bar stops and restarts at 0; only a bar-driven hand-over lowers `check` on Next.
void ShopCarousel::endBarWait() {
  if (!options_.waitsForBar) return;
  check = false;
  // A bar left at 100 would satisfy loadingBarFull at once and let the next hand-over skip its
  // wait.
  if (loadingbar) loadingbar->setValue(0);
}

bool ShopCarousel::loadingBarFull() const {
  // Exact comparison works because whole steps from 0 are represented exactly in a float. A bar
  // starting at 0.5 with a maximum above 100 would go from 99.5 to 100.5 and never match.
  return loadingbar && loadingbar->value() == kBarFull;
}

// Chooses between the two dialogs and buys nothing; the purchase waits for UnlockYesFun.
void ShopCarousel::showDialogs() {
  const int k = index();
  if (!shop::offersBuyDialog(k, money(), chargedPrice(k), !ownedFlagReadsZero(k))) {
    setActiveIfSet(insuficientCash, true);
    return;
  }
  setActiveIfSet(unlockDialog, true);
  if (options_.buyDialogShowsFirstChild && unlockDialog && unlockDialog->child(0))
    unlockDialog->child(0)->setActive(true);
}

void ShopCarousel::UnlockYesFun() {
  playClick();
  const int k = index();
  // The price is checked again against the money held now, and an empty result skips both writes.
  // With 500 held and a price of 300, 200 is stored and the flag becomes 1.
  if (auto left = shop::moneyAfterPurchase(k, money(), chargedPrice(k))) {
    StoreTransaction purchase(store());
    store().setInt(keys::kTotalEarning, *left);
    store().setInt((*options_.owned)[static_cast<std::size_t>(k)], 1);
  }
  // Runs whether or not the purchase went through, and lasts only until the next Update writes the
  // label again.
  setText(totalEarningTxt, shop::moneyAfterBuy(money()));
  setActiveIfSet(unlockDialog, false);
}

void ShopCarousel::UnlockNoBtn() {
  playClick();
  setActiveIfSet(unlockDialog, false);
}

void ShopCarousel::CashOKBtnFun() {
  playClick();
  setActiveIfSet(insuficientCash, false);
}

void ShopCarousel::GiveReward() {
  // Stops at the integer limit instead of wrapping round to a negative balance. The label follows
  // on the next Update.
  store().setInt(keys::kTotalEarning, saturatingAdd(money(), kReward));
}

}  // namespace wb
