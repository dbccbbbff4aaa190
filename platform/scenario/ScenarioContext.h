#pragma once

#include <ostream>
#include <string>

#include "platform/ui/UiPointer.h"

namespace wb {

class Behaviour;
class Engine;
class HeadlessLoop;
class SceneObject;

// What a scenario command works on: the engine, the headless loop that runs its frames, a
// pointer for taps, and the output for print commands. It also finds the things commands
// name, with messages that say what was missing.
class ScenarioContext {
 public:
  ScenarioContext(Engine& engine, HeadlessLoop& loop, std::ostream& out)
      : engine_(engine), loop_(loop), out_(out), pointer_(engine) {}

  Engine& engine() const { return engine_; }
  HeadlessLoop& loop() const { return loop_; }
  UiPointer& pointer() { return pointer_; }
  std::ostream& out() const { return out_; }

  // The live behaviour of a class: the one its `instance` slot holds, else the first in
  // creation order, active or not. Null with a message when the scene has none.
  Behaviour* behaviour(const std::string& className, std::string& error) const;
  // An object by path from a root, inactive ones included.
  SceneObject* object(const std::string& path, std::string& error) const;

 private:
  Engine& engine_;
  HeadlessLoop& loop_;
  std::ostream& out_;
  UiPointer pointer_;
};

}  // namespace wb
