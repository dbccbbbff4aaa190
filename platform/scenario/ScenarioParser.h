#pragma once

#include <string>
#include <vector>

namespace wb {

// One command of a scenario file: its 1-based line number and its words, or why the line
// cannot be read. A word in double quotes may hold spaces ("GamePlay 4"); inside quotes \" is
// a quote and \\ a backslash.
struct ScenarioLine {
  int number = 0;
  std::vector<std::string> words;
  std::string error;
};

// Splits scenario text into commands: one a line, `#` outside quotes starts a comment, blank
// lines are skipped. `#` inside a word or quotes is kept.
class ScenarioParser {
 public:
  static std::vector<ScenarioLine> parse(const std::string& text);
  // The words of one line; false (with a message) when a quote is left open.
  static bool splitLine(const std::string& line, std::vector<std::string>& words,
                        std::string& error);
};

}  // namespace wb
