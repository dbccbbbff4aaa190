#pragma once

#include <iosfwd>
#include <memory>
#include <vector>

#include "bot/BotStep.h"

namespace wb {

class Engine;

// What the autoplay run is asked to do: mode and first level (-1: the first mode, and the
// highest level open in the store), how many levels to finish, and whether it runs headless.
struct AutoplayOptions {
  int mode = -1;
  int level = -1;
  int levels = 1;
  bool headless = true;
  bool humanBot = false;    // fight with the human profile (bot/BotProfile.h), not the perfect one
  bool vehicleRun = false;  // drive timed vehicle runs (bot/VehicleDriver.h) instead of levels
};

// Plays the game like a person: the steps it holds drive the scenes they know, one look after
// every frame, and print one line per event. Progress is kept in the engine's store as play
// keeps it. The run ends with exit code 0 once the levels asked for are finished, and
// non-zero when it cannot go on (a scene no step knows, no way forward, stuck).
class Autoplay {
 public:
  Autoplay(Engine& engine, AutoplayOptions options, std::ostream& out);
  ~Autoplay();

  // Steps are asked in the order added; the level step is built in, add menus or a driver.
  void addStep(std::unique_ptr<BotStep> step);
  // The steps the options ask for: the vehicle driver, or the menus from the splash when no
  // mode or level was chosen.
  void addRouteSteps();
  BotContext& context() { return *context_; }

  // Puts the game where the run begins: the chosen level's scene.
  void begin();
  // One look at the game after a frame; false once the run has ended.
  bool afterFrame();
  int exitCode() const { return context_->exitCode(); }

 private:
  Engine& engine_;
  AutoplayOptions options_;
  std::unique_ptr<BotContext> context_;
  std::vector<std::unique_ptr<BotStep>> steps_;
  const Scene* lastScene_ = nullptr;
  bool sceneChanging_ = false;
  BotStep* current_ = nullptr;
  double gameSecondsLimit_ = 0;
};

// `wavebreak --autoplay`: a whole run in the headless loop, printing to standard output. A run
// in a window (`headless` false) is driven by the window's own loop instead: make an Autoplay,
// addRouteSteps(), begin() it and call afterFrame() from a frame observer until it returns
// false.
int runAutoplay(Engine& engine, const AutoplayOptions& options);

}  // namespace wb
