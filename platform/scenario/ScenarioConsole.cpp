/*
 * Hands console text to the driver and returns only what that call printed.
 */
#include "platform/scenario/ScenarioConsole.h"

namespace wb {

ScenarioConsole::ScenarioConsole(Engine& engine) : loop_(engine), driver_(engine, loop_, out_) {}

std::string ScenarioConsole::run(const std::string& text) {
  out_.str("");
  driver_.runMore("console", text);
  return out_.str();
}

}  // namespace wb
