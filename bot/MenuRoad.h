#pragma once

#include <string>

#include "bot/BotStep.h"

namespace wb {

class Autoplay;
class WeaponSelection;

// The bot on the front end, tapping as a person would: it waits out the splash, then goes
// from the main menu's Play through the weapon shop (buying a weapon better than any it owns
// as soon as the money covers one, then moving on with the best weapon owned), mode selection and
// the mode's page to the level the run wants, using the page's unlock control when that level is
// the next one still locked. Each tap waits for the screen it leads to (or a short settle inside a
// screen), and every step is printed.
class MenuRoad : public BotStep {
 public:
  // Makes `autoplay` start at the splash and reach every level, the first and each next one,
  // along the menu road.
  static void install(Autoplay& autoplay);

  bool handles(const Scene& scene) const override;
  void enter(BotContext& bot) override;
  void tick(BotContext& bot) override;

  // The level the road leads to next.
  void setTarget(int mode, int level);

 private:
  enum class Screen { None, MainMenu, Shop, Modes, Page1, Page2, Page3 };
  Screen screen(const BotContext& bot) const;
  bool transitionRunning(const BotContext& bot) const;
  void tap(BotContext& bot, const std::string& path, const std::string& event, bool leaves);
  void shop(BotContext& bot, WeaponSelection& s);
  void page(BotContext& bot, int pageIndex);

  int mode_ = 0;
  int level_ = 1;
  Screen waitingToLeave_ = Screen::None;
  int waitFrames_ = 0;
  bool announcedSplash_ = false;
};

}  // namespace wb
