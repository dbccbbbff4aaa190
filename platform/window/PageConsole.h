#pragma once

#include <memory>
#include <string>

#include "platform/runtime/ClassWide.h"
#include "platform/scenario/ScenarioConsole.h"

namespace wb {

class Engine;

// The browser page's way into the running game for tests that tap the real page: the page
// calls `wavebreak_query(TEXT)` (exported, through Module.ccall) between its frames, and the
// scenario lines in TEXT run on the live game (ScenarioConsole, with the kit's commands too);
// it returns what they printed. The window loop opens it in the browser only.
class PageConsole {
 public:
  static void open(Engine& engine);
  static const char* query(const char* text);

 private:
  static inline ClassWide<std::unique_ptr<ScenarioConsole>> console_;
  static inline ClassWide<std::string> reply_;  // held until the page has copied it
};

}  // namespace wb
