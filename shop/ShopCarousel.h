#pragma once

#include <array>
#include <vector>

#include "foundation/SceneFlow.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Math.h"

namespace wb {

class Camera;
class SceneObject;
class Slider;
class TextLabel;

// What sets one shop apart from the other: its store keys, the names its scene fields are
// registered under, and how it hands over to the next screen.
struct ShopCarouselOptions {
  const char* itemsNoun = "";                         // "weapons", for messages
  const std::array<const char*, 6>* owned = nullptr;  // owned flags of indices 0 to 5
  const char* chosenKey = "";                         // written index + 1 on Next
  // A class-wide index that outlives the scene (read by the level); it restarts at 0 on the
  // shop's first frame. Without one the index lives in the shop and is never reset.
  int* sharedIndex = nullptr;
  const char* priceTextField = "";
  const char* itemsField = "";
  const char* modelsField = "";
  const char* shownPricesField = "";
  const char* chargedPricePrefix = "";  // "Weapon" names the charged prices "Weapon2Price"...
  const char* specsField = "";
  const char* panelField = "";
  const char* objectField = "";
  const char* nextObjectField = "";
  const char* nextPanelField = "";
  const char* showroomCameraField = "";
  const char* backCameraField = "";
  // Hand-overs wait until `loadingbar`, raised by 1 every frame while `check` holds, reads
  // exactly 100. Otherwise they wait half a second of game time, with the shop's panel and
  // showroom camera off at once.
  bool waitsForBar = false;
  bool buyDialogShowsFirstChild = false;
  bool logsIndexOnNext = false;  // "active index 3"
};

// One shop's carousel: the item on show with its spec panel and second model, arrows that
// hide at the ends, the shown price and the player's money ("TotalEarning", whole dollars), a
// lock badge and buy button over an item not owned, the buy and not-enough-money dialogs, and
// the hand-overs to the main menu (Back) and the next screen (Next on an owned item, which
// stores the choice). Index 0 is always owned; 1 to 5 are bought for their charged price
// (ShopRules). Every scene field may be unset: it is named once when the shop is created and
// then skipped. WeaponSelection and VehicleSelection are this carousel with their options.
class ShopCarousel : public Behaviour {
 public:
  TextLabel* totalEarningTxt = nullptr;
  Vec3 cameraOffset;  // for the scene; the shop never reads it
  SceneObject* lockedImage = nullptr;
  SceneObject* rightButton = nullptr;
  SceneObject* leftButton = nullptr;
  SceneObject* unlockDialog = nullptr;
  SceneObject* insuficientCash = nullptr;
  SceneObject* mainMenuPanel = nullptr;
  SceneObject* mainMenuScript = nullptr;
  SceneObject* loading = nullptr;
  bool check = false;  // raised while a hand-over is under way
  Slider* loadingbar = nullptr;
  SceneObject* buyBtn = nullptr;
  SceneObject* backbutton = nullptr;
  SceneObject* RewardFailed = nullptr;
  int i = 0;  // a random 1 or 2 drawn every frame; nothing reads it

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
  int itemCount() const { return static_cast<int>(items.size()); }
  // The price charged for index k (1 to 5), 0 for any other index.
  int chargedPrice(int k) const;
  // One price per item in shop order, set as both the shown and the charged price.
  void setPrices(const std::vector<int>& prices);

 protected:
  explicit ShopCarousel(ShopCarouselOptions options) : options_(options) {}

  // The arrows' click and the click of every other button.
  virtual void playStepClick() = 0;
  virtual void playClick() = 0;

  int& index() { return options_.sharedIndex ? *options_.sharedIndex : ownIndex_; }
  int index() const { return options_.sharedIndex ? *options_.sharedIndex : ownIndex_; }

  // The fields each shop registers under its own names.
  TextLabel* priceTxt = nullptr;
  std::vector<SceneObject*> items;
  std::vector<SceneObject*> models;
  std::vector<int> shownPrices;
  std::array<int, 5> chargedPrices{};
  std::vector<SceneObject*> specs;
  SceneObject* panel = nullptr;
  SceneObject* ownObject = nullptr;
  SceneObject* nextObject = nullptr;
  SceneObject* nextPanel = nullptr;
  SceneObject* showroomCamera = nullptr;
  SceneObject* backCamera = nullptr;
  int ownIndex_ = 0;

 private:
  void setLocks();
  void showDialogs();
  // Item `n` alone on show, with its shown price.
  void showItem(int n);
  void step(int next);
  int money() const;
  bool ownedFlagReadsZero(int k) const;
  bool loadingBarFull() const;
  void leave(std::vector<PanelChange> changes);
  void endBarWait();

  ShopCarouselOptions options_;
  Camera* mainCamera = nullptr;  // taken when created; not used further
  bool isLocked = false;
};

}  // namespace wb
