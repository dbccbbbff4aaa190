/*
 * Runs scenario text from the page against the live engine through one class-wide console; before
 * open, queries get a fixed reply.
 */
#ifdef __EMSCRIPTEN__
#include "platform/window/PageConsole.h"

#include <emscripten.h>

#include "platform/kit/KitScenarioCommands.h"

namespace wb {

void PageConsole::open(Engine& engine) {
  console_ = std::make_unique<ScenarioConsole>(engine);
  addKitScenarioCommands(console_.get()->driver());
}

const char* PageConsole::query(const char* text) {
  // The reply lives in a static because the returned pointer must outlast this call; the next
  // query replaces it.
  reply_ = console_.get() ? console_.get()->run(text ? text : "") : "no game is running\n";
  return reply_.get().c_str();
}

}  // namespace wb

extern "C" EMSCRIPTEN_KEEPALIVE const char* wavebreak_query(const char* text) {
  return wb::PageConsole::query(text);
}
#endif
