#include <algorithm>
#include <string>
#include <vector>

#include "platform/kit/KitTuning.h"
#include "platform/kit/WeaponModels.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventRelay.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "scenes/FrontendMenu.h"
#include "scenes/Scenery.h"
#include "scenes/ShopDialogs.h"
#include "scenes/UiKit.h"
#include "shop/MouseOrbitScript.h"
#include "shop/ShopPrices.h"
#include "shop/WeaponSelection.h"

namespace wb::menu {
namespace {

using ui::Place;
namespace palette = ui::palette;

constexpr int kShopWeapons = 6;
// Far from the yard, so the showroom camera sees only the showroom floor and the haze.
constexpr Vec3 kShowroomAt{0, 0, -400};
constexpr float kDisplayHeight = 1.22f;

// What one shop weapon is, for its name plate and specification card.
struct ShopWeapon {
  std::string name;
  float damage = 0;    // hit points per trigger pull, all pellets together
  float fireRate = 0;  // shots per second
  int magazine = 0;    // rounds
};

std::vector<ShopWeapon> shopWeapons(const std::vector<WeaponTuning>& tuning) {
  std::vector<ShopWeapon> out;
  // Shop weapon i is entry i + 1 of the kit's weapon order; entry 0 is the kit's fallback.
  for (std::size_t i = 1; i < tuning.size() && out.size() < kShopWeapons; ++i)
    out.push_back({tuning[i].name, tuning[i].damage * static_cast<float>(tuning[i].pellets),
                   tuning[i].fireRate, tuning[i].magazineSize});
  while (out.size() < kShopWeapons)
    out.push_back({"WEAPON " + std::to_string(out.size() + 1), 0, 0, 0});
  return out;
}

std::string oneDecimal(float v) {
  std::string s = std::to_string(static_cast<int>(v * 10 + 0.5f));
  if (s.size() < 2) s.insert(0, "0");
  s.insert(s.size() - 1, ".");
  return s;
}

// The kit's models sit where the hand holds them and run from about 0.3 m behind the grip to
// the muzzle; on show each is centred on the plinth and scaled to one length.
void fitOnPlinth(SceneObject& model, SceneObject& display) {
  constexpr float kBehindGrip = 0.3f, kShownLength = 0.8f;
  const SceneObject* flash = model.findChild("MuzzleFlash");
  const float front = flash ? flash->localPosition.z : 0.5f;
  const float length = std::max(0.2f, front + kBehindGrip);
  model.localPosition = {0, 0, -(front - kBehindGrip) / 2};
  model.setActive(true);
  const float scale = std::min(2.0f, kShownLength / length);
  display.localScale = {scale, scale, scale};
}

struct Showroom {
  std::vector<SceneObject*> displays;
  SceneObject* target = nullptr;
};

Showroom buildShowroom(Scene& scene, MenuScene& menu, const std::vector<WeaponTuning>& tuning) {
  Showroom room;
  menu.showroom = &scene.create("Showroom");
  menu.showroom->localPosition = kShowroomAt;
  prop(scene, *menu.showroom, "Floor", Primitive::Plane, {0, 0, 0}, {8, 1, 8},
       Color::rgb(60, 56, 64));
  prop(scene, *menu.showroom, "Plinth", Primitive::Cylinder, {0, 0.42f, 0}, {0.9f, 0.42f, 0.9f},
       Color::rgb(40, 42, 52));
  prop(scene, *menu.showroom, "PlinthRim", Primitive::Cylinder, {0, 0.79f, 0},
       {0.92f, 0.02f, 0.92f}, palette::kAccent);
  room.target = &scene.create("Target", menu.showroom);
  room.target->localPosition = {0, kDisplayHeight, 0};
  // The same models the player holds: shop weapon i is slot i + 1 of the kit's weapon order.
  for (int i = 0; i < kShopWeapons && i + 1 < static_cast<int>(tuning.size()); ++i) {
    SceneObject& d = scene.create("Weapon" + std::to_string(i + 1), room.target);
    d.localRotation = Quat::euler(0, 90);  // side on to the camera's starting view
    SceneObject& model = buildWeapon(scene, d, i + 1, tuning[static_cast<std::size_t>(i + 1)]);
    fitOnPlinth(model, d);
    d.setActive(i == 0);
    room.displays.push_back(&d);
  }

  menu.wCam = &scene.create("ShowroomCamera");
  menu.wCam->localPosition = kShowroomAt + Vec3{-1.2f, 1.9f, -1.6f};
  menu.wCam->localRotation = Quat::euler(16, 35);
  Camera& cam = menu.wCam->add<Camera>();
  cam.fieldOfView = 40;
  cam.depth = 1;  // over the menu camera, which stays on while the shop shows
  cam.clearColor = Color::rgb(236, 150, 100);
  MouseOrbitScript& orbit = menu.wCam->add<MouseOrbitScript>();
  orbit.target = room.target;
  orbit.distance = 1.45f;
  // The pointer axes count pixels: half a degree of turn per pixel dragged across, a quarter
  // per pixel up or down, so a drag across the screen turns the weapon about once round.
  orbit.xSpeed = 25;
  orbit.ySpeed = 12;
  menu.wCam->setActive(false);
  return room;
}

// A specification row: caption, a bar against the best of the six, and the value. The card
// stays narrow enough to leave the centred price tag clear on a 4:3 screen.
void statRow(SceneObject& card, const std::string& name, float y, float value, float best,
             const std::string& text) {
  ui::label(card, name + "Caption", name, Place::at(ui::kTopLeft, 40, y, 200, 50), 30,
            palette::kMuted, TextAlign::Left, true);
  Slider& bar = ui::slider(card, name + "Bar", Place::at(ui::kTopLeft, 240, y + 8, 170, 34), 0,
                           best > 0 ? best : 1, palette::kAccent);
  bar.setValue(value);
  ui::label(card, name + "Value", text, Place::at(ui::kTopRight, -30, y, 120, 50), 36,
            palette::kText, TextAlign::Right, true);
}

SceneObject& specCard(SceneObject& panel, const ShopWeapon& w, const ShopWeapon& best, int i) {
  SceneObject& card = ui::panel(panel, "Specs" + std::to_string(i + 1),
                                Place::at(ui::kBottomLeft, 60, -60, 600, 330));
  ui::label(card, "Heading", "SPECIFICATIONS", Place::at(ui::kTopLeft, 40, 30, 520, 50), 34,
            palette::kAccent, TextAlign::Left, true);
  statRow(card, "DAMAGE", 105, w.damage, best.damage, std::to_string(static_cast<int>(w.damage)));
  statRow(card, "FIRE RATE", 175, w.fireRate, best.fireRate, oneDecimal(w.fireRate) + "/s");
  statRow(card, "MAGAZINE", 245, static_cast<float>(w.magazine), static_cast<float>(best.magazine),
          std::to_string(w.magazine));
  card.setActive(i == 0);
  return card;
}

// Just under the top bar, so the weapon on the plinth stays clear of it on a 20:9 screen.
SceneObject& namePlate(SceneObject& panel, const ShopWeapon& w, int i) {
  SceneObject& plate =
      ui::node(panel, "Name" + std::to_string(i + 1), Place::at(ui::kTop, 0, 185, 1000, 120));
  ui::label(plate, "Name", w.name, Place::center(0, -10, 1000, 100), 80, palette::kText,
            TextAlign::Center, true);
  ui::label(plate, "Slot", "WEAPON " + std::to_string(i + 1) + " OF 6",
            Place::center(0, 60, 1000, 44), 32, palette::kMuted);
  plate.setActive(i == 0);
  return plate;
}

SceneObject& buyDialog(SceneObject& parent, WeaponSelection& s,
                       const std::vector<ShopWeapon>& weapons) {
  std::vector<std::string> names;
  for (const ShopWeapon& w : weapons) names.push_back(w.name);
  return ui::buyDialog(
      parent, "UNLOCK WEAPON?", "Spend your earnings on this weapon?",
      [&s, names] {
        const int k = WeaponSelection::activeObjectIdx;
        return ui::itemAndPrice(names, k, s.chargedPrice(k));
      },
      [&s] { s.UnlockYesFun(); }, [&s] { s.UnlockNoBtn(); });
}

SceneObject& cashDialog(SceneObject& parent, WeaponSelection& s) {
  SceneObject& d = ui::dialog(parent, "InsufficientCash", "NOT ENOUGH MONEY", {1000, 600});
  SceneObject& card = ui::card(d);
  ui::image(card, "Coin", "coin", Place::center(0, -70, 120, 120), palette::kGold);
  ui::label(card, "Body", "Clear more levels to earn the price.", Place::center(0, 40, 880, 70), 44,
            palette::kMuted);
  ui::button(card, "OK", "OK", Place::at(ui::kBottom, 0, -100, 360, 120),
             [&s] { s.CashOKBtnFun(); });
  d.setActive(false);
  return d;
}

}  // namespace

void buildWeaponShop(Scene& scene, MenuScene& menu) {
  const std::vector<WeaponTuning> tuning = KitTuning::loadWeapons(scene.engine().log());
  Showroom room = buildShowroom(scene, menu, tuning);
  std::vector<ShopWeapon> weapons = shopWeapons(tuning);
  ShopWeapon best;
  for (const ShopWeapon& w : weapons) {
    best.damage = std::max(best.damage, w.damage);
    best.fireRate = std::max(best.fireRate, w.fireRate);
    best.magazine = std::max(best.magazine, w.magazine);
  }

  WeaponSelection& s = menu.weaponSelectionScript->add<WeaponSelection>();
  SceneObject& panel = *menu.weaponSelectionPanel;
  s.weaponSelectionPanel = &panel;
  s.WeaponSelectionScript = menu.weaponSelectionScript;
  s.mainMenuPanel = menu.mainMenuPanel;
  s.mainMenuScript = menu.mainMenuScript;
  s.levelSelectionPanel = menu.modeSelectionPanel;
  s.levelSelectionScript = menu.modeSelectionScript;
  s.wCam = menu.wCam;
  s.mCam = menu.mCam;
  s.WeaponList = room.displays;
  std::array<int, 6> prices = kWeaponPrices.load(scene.engine().log());
  s.setPrices({prices.begin(), prices.end()});

  // Dragging anywhere outside the controls turns the showroom camera.
  ui::panel(panel, "DragArea", Place::fill(), Color{0, 0, 0, 0}, 0, true).add<PointerEventRelay>();
  SceneObject& top =
      ui::panel(panel, "TopBar", Place::row(0, 0, 170), Color::rgb(10, 12, 22, 0.7f), 0, false);
  s.backbutton = &ui::button(
      top, "Back", "BACK", Place::at(ui::kLeft, 60, 0, 260, 110), [&s] { s.BackButtonFun(); },
      ui::ButtonStyle::Secondary);
  // Centred in the room between Back and the wallet, which grows with the screen's width.
  ui::label(top, "Title", "ARMORY", Place::center(-170, 0, 640, 100), 80, palette::kText,
            TextAlign::Center, true);
  SceneObject& wallet =
      ui::panel(top, "Wallet", Place::at(ui::kRight, -300, 0, 360, 110), palette::kHudChip, 55);
  ui::image(wallet, "Coin", "coin", Place::at(ui::kLeft, 30, 0, 70, 70), palette::kGold);
  s.totalEarningTxt = ui::label(wallet, "Money", "0$", Place::at(ui::kRight, -30, 0, 220, 80), 52,
                                palette::kGold, TextAlign::Right, true)
                          .get<TextLabel>();
  ui::button(
      top, "Reward", "+$50", Place::at(ui::kRight, -50, 0, 220, 110), [&s] { s.GiveReward(); },
      ui::ButtonStyle::Good);

  for (int i = 0; i < kShopWeapons; ++i) {
    s.Weapons.push_back(&namePlate(panel, weapons[static_cast<std::size_t>(i)], i));
    s.Weapon_Specs.push_back(&specCard(panel, weapons[static_cast<std::size_t>(i)], best, i));
  }

  // The badge stands on the price tag under the plinth, off the weapon.
  s.lockedImage = &ui::panel(panel, "LockedBadge", Place::at(ui::kBottom, 0, -215, 300, 80),
                             palette::kDanger, 40, false);
  ui::image(*s.lockedImage, "Lock", "lock", Place::at(ui::kLeft, 30, 0, 52, 52));
  ui::label(*s.lockedImage, "Text", "LOCKED", Place::at(ui::kRight, -30, 0, 180, 60), 40,
            palette::kText, TextAlign::Right, true);
  s.lockedImage->setActive(false);

  // A little above the middle, clear of the specifications card on a 20:9 screen.
  s.leftButton = &ui::iconButton(panel, "Left", "arrow_left",
                                 Place::at(ui::kLeft, 90, -40, 150, 150), [&s] { s.LeftFun(); });
  s.rightButton =
      &ui::iconButton(panel, "Right", "arrow_right", Place::at(ui::kRight, -90, -40, 150, 150),
                      [&s] { s.RightFun(); });

  SceneObject& tag = ui::panel(panel, "PriceTag", Place::at(ui::kBottom, 0, -80, 300, 120),
                               palette::kHudChip, 60, false);
  ui::image(tag, "Coin", "coin", Place::at(ui::kLeft, 26, 0, 70, 70), palette::kGold);
  s.Weaponpricetxt =
      ui::label(tag, "Price", std::to_string(prices[0]) + "$",
                Place::at(ui::kRight, -26, 0, 190, 80), 56, palette::kGold, TextAlign::Right, true)
          .get<TextLabel>();
  s.buyBtn = &ui::button(
      panel, "Buy", "BUY", Place::at(ui::kBottomRight, -60, -230, 380, 130),
      [&s] { s.NextBtnFun(); }, ui::ButtonStyle::Good, 56);
  s.buyBtn->setActive(false);
  tag.setActive(false);  // the first weapon is owned
  ui::showWith(*s.buyBtn, tag);
  ui::button(
      panel, "Next", "NEXT", Place::at(ui::kBottomRight, -60, -60, 380, 140),
      [&s] { s.NextBtnFun(); }, ui::ButtonStyle::Primary, 60);

  s.unlockDialog = &buyDialog(panel, s, weapons);
  s.insuficientCash = &cashDialog(panel, s);
  Slider* unusedBar = nullptr;
  s.loading = &screenLoading(menu, "ShopLoading", unusedBar);
}

}  // namespace wb::menu
