#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "platform/ui/UiPointer.h"

namespace wb {

class Engine;
class Scene;
struct AutoplayOptions;

// What every part of the autoplay bot shares: the engine, a person's taps on the UI, the event
// print-out, the count of levels played and the way the run ends. One per run.
class BotContext {
 public:
  BotContext(Engine& engine, const AutoplayOptions& options, std::ostream& out);

  Engine& engine() const { return engine_; }
  const AutoplayOptions& options() const { return options_; }

  // One line of the run's print-out, stamped with game time.
  void event(const std::string& line);
  // A person's tap on the object at `path`; false (with the reason printed) when it would not
  // reach a button there.
  bool tap(const std::string& path);
  bool isActive(const std::string& path) const;

  // The road from a finished level to level `level` of `mode`. The default writes "Mode" and
  // "Level" as a level page does and loads the mode's gameplay scene; a menu road replaces it
  // with taps through the menus.
  std::function<void(int mode, int level)> roadToLevel;
  // Set by the menu road: a finished level's next one is reached through the menus too.
  bool nextLevelThroughMenus = false;

  int levelsPlayed = 0;

  void finish(int exitCode, const std::string& why);
  bool finished() const { return finished_; }
  int exitCode() const { return exitCode_; }

 private:
  Engine& engine_;
  const AutoplayOptions& options_;
  std::ostream& out_;
  UiPointer pointer_;
  bool finished_ = false;
  int exitCode_ = 0;
};

// What the bot does in one kind of scene (a level, the menus, a vehicle run). The driver asks
// each step in turn whether it handles the current scene and lets the first that does act
// once after every frame.
class BotStep {
 public:
  virtual ~BotStep() = default;
  virtual bool handles(const Scene& scene) const = 0;
  // A new scene it handles has just started.
  virtual void enter(BotContext& bot) = 0;
  virtual void tick(BotContext& bot) = 0;
};

}  // namespace wb
