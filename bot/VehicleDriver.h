#pragma once

#include <string>

#include "bot/BotStep.h"
#include "bot/RoadPilot.h"

namespace wb {

class Autoplay;
struct AutoplayOptions;

// The bot in the garage and on the timed vehicle run. From the main menu ("MainMenu") it goes
// to the garage with the garage button. In "Main Menu" it opens the showroom,
// buys the dearest vehicle the money covers (or picks the dearest one owned), drives it with
// Next and picks the run level. In "Game Play" it closes the objective dialog and drives the
// road through a RoadPilot, lifting the car with the reset button when it is stuck. In
// "Game Over" it prints the outcome, the earning and the money, then goes on to the next run
// (or runs the same level again after a time-out) until the runs asked for are done, and
// leaves through the garage for "MainMenu", where the run ends.
class VehicleDriver : public BotStep {
 public:
  bool handles(const Scene& scene) const override;
  void enter(BotContext& bot) override;
  void tick(BotContext& bot) override;

  // Adds the driver to `autoplay` and makes its road lead through the main menu into the
  // garage: the run drives the asked-for level first (the option's level, or 1).
  static void plugInto(Autoplay& autoplay);

 private:
  void garage(BotContext& bot);
  void shop(BotContext& bot);
  void race(BotContext& bot);
  void results(BotContext& bot);
  bool cooling();

  RoadPilot pilot_;
  int level_ = 1;
  int runs_ = 0;
  int timeUps_ = 0;
  bool leaving_ = false;
  bool acted_ = false;  // this scene's one-off step (results, leaving) is done
  int cooldown_ = 0;    // frames to wait after a tap, as a person would
  double stuckSince_ = -1;
  int resets_ = 0;
};

}  // namespace wb
