#pragma once

#include <functional>
#include <string>
#include <vector>

namespace wb {

class SceneObject;
class TextLabel;

namespace ui {

// The buy dialog both showrooms share: a title, a line naming the item on show and what it
// costs, the body text and BUY / NOT NOW ("Card/Yes", "Card/No"). `describe` gives the line
// each time the dialog opens, so it follows the carousel. Returns the dialog (inactive).
SceneObject& buyDialog(SceneObject& parent, const std::string& title, const std::string& body,
                       std::function<std::string()> describe, std::function<void()> yes,
                       std::function<void()> no);

// What the buy dialog's line says: the name of item `k` of `names` (none past the list) and
// its price in the game's money style.
std::string itemAndPrice(const std::vector<std::string>& names, int k, int price);

// Shows `follower` exactly while `leader` is shown: a shop's price chip goes with its buy
// button, so an owned item shows no price.
void showWith(SceneObject& leader, SceneObject& follower);

}  // namespace ui
}  // namespace wb
