/*
 * Builds the purchase dialog and ties shop objects together through InvokeEventsOnEnable, so the
 * item line and a follower's visibility change when something is shown or hidden, with no polling.
 */
#include "scenes/ShopDialogs.h"

#include "effects/InvokeEventsOnEnable.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "scenes/UiKit.h"

namespace wb::ui {

SceneObject& buyDialog(SceneObject& parent, const std::string& title, const std::string& body,
                       std::function<std::string()> describe, std::function<void()> yes,
                       std::function<void()> no) {
  SceneObject& d = dialog(parent, "UnlockDialog", title, {1000, 640});
  SceneObject& c = card(d);
  TextLabel& item = *label(c, "Item", "", Place::center(0, -105, 900, 80), 56, palette::kGold,
                           TextAlign::Center, true)
                         .get<TextLabel>();
  label(c, "Body", body, Place::center(0, -15, 880, 70), 42, palette::kMuted);
  button(c, "Yes", "BUY", Place::at(kBottom, -210, -90, 360, 120), std::move(yes),
         ButtonStyle::Good);
  button(c, "No", "NOT NOW", Place::at(kBottom, 210, -90, 360, 120), std::move(no),
         ButtonStyle::Secondary);
  // The handler owns describe but only refers to the label, which lives under the same dialog.
  d.add<InvokeEventsOnEnable>().onEnableevent.add(
      [&item, describe = std::move(describe)] { item.text = describe(); });
  d.setActive(false);
  return d;
}

std::string itemAndPrice(const std::vector<std::string>& names, int k, int price) {
  // An index outside the list leaves the name empty: with one name "RED" and price 500, index 0
  // gives "RED FOR 500$", while -1 or 1 gives " FOR 500$".
  const bool known = k >= 0 && k < static_cast<int>(names.size());
  return (known ? names[static_cast<std::size_t>(k)] : std::string()) + " FOR " +
         std::to_string(price) + "$";
}

void showWith(SceneObject& leader, SceneObject& follower) {
  auto& events = leader.add<InvokeEventsOnEnable>();
  events.onEnableevent.add([&follower] { follower.setActive(true); });
  events.onDisableEvent.add([&follower] { follower.setActive(false); });
}

}  // namespace wb::ui
