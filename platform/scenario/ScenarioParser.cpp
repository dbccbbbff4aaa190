/*
 * Cuts scenario text into numbered lines and each line into words, in one left-to-right pass.
 * Blank and comment-only lines yield no entry but still count, so reported numbers match the text.
 */
#include "platform/scenario/ScenarioParser.h"

#include <sstream>

namespace wb {

bool ScenarioParser::splitLine(const std::string& line, std::vector<std::string>& words,
                               std::string& error) {
  words.clear();
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // Tested only where a word starts, so `a#b` stays one word.
    if (c == '#') break;
    std::string word;
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < n) {
        char q = line[i++];
        // A backslash before any other character is kept as it is: `\n` in quotes stays two
        // characters.
        if (q == '\\' && i < n && (line[i] == '"' || line[i] == '\\')) {
          word += line[i++];
        } else if (q == '"') {
          closed = true;
          break;
        } else {
          word += q;
        }
      }
      if (!closed) {
        error = "unterminated quote";
        return false;
      }
    } else {
      while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return true;
}

std::vector<ScenarioLine> ScenarioParser::parse(const std::string& text) {
  std::vector<ScenarioLine> out;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    ScenarioLine parsed{number, {}, {}};
    // An unreadable line is kept even without words, so the driver can report it.
    if (splitLine(line, parsed.words, parsed.error) && parsed.words.empty()) continue;
    out.push_back(std::move(parsed));
  }
  return out;
}

}  // namespace wb
