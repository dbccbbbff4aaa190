#pragma once

#include <sstream>
#include <string>

#include "platform/headless/HeadlessLoop.h"
#include "platform/scenario/ScenarioDriver.h"

namespace wb {

class Engine;

// Scenario lines run on a game that another loop drives (the browser page's window), between
// its frames: how a test that taps a real screen finds a button (`print rect`), checks what
// happened (`expect ...`) or aims (`aim enemy`). Commands that run frames (`frames`, `seconds`,
// `until`) would run them here, headless, so such a test leaves them to the page.
class ScenarioConsole {
 public:
  explicit ScenarioConsole(Engine& engine);

  ScenarioDriver& driver() { return driver_; }
  // What the lines printed (failures as `console:LINE: ...`), then "N passed, M failed".
  std::string run(const std::string& text);

 private:
  HeadlessLoop loop_;
  std::ostringstream out_;
  ScenarioDriver driver_;
};

}  // namespace wb
