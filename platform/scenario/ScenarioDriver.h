#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/scenario/ScenarioContext.h"
#include "platform/scenario/ScenarioParser.h"

namespace wb {

class Engine;
class HeadlessLoop;

// Runs scenario files: one command a line, each run between frames of the headless loop.
// Every failed expectation and every bad command prints `FILE:LINE: …`; the run ends with
// `N passed, M failed` and succeeds only when nothing failed. Commands are registered by verb
// (one to three words, the longest registered match wins), so other parts of the platform add
// their own next to the core set:
//
//   driver.addCommand("fire", [](ScenarioContext& ctx, const ScenarioDriver::Args& args) {
//     ...; return std::string();  // or the error text
//   });
class ScenarioDriver {
 public:
  using Args = std::vector<std::string>;
  // "" on success; otherwise the error (an action) or "expected …, got …" (an expectation).
  using Handler = std::function<std::string(ScenarioContext&, const Args& args)>;

  ScenarioDriver(Engine& engine, HeadlessLoop& loop, std::ostream& out);

  // An action; an error it returns fails the run.
  void addCommand(const std::string& verb, Handler handler);
  // An expectation, a verb starting "expect": counted as passed or failed, and `until` can
  // wait for it ("expect scene" serves "until scene \"X\" within 5").
  void addExpectation(const std::string& verb, Handler handler);

  // Runs a file and returns the exit code: 0 when nothing failed, 1 otherwise, 2 when the
  // file cannot be read (not a regular file, or past kMaxFileBytes). A file with no
  // expectation fails too, unless `mayCheckNothing`: one that only sets a screen up to be shown.
  int runFile(const std::string& path, bool mayCheckNothing = false);
  static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
  // Runs scenario text; `name` stands for the file in messages.
  int runText(const std::string& name, const std::string& text);
  // Runs more text on a game already under way: the log and the sound counts that earlier
  // lines and the game itself wrote stay for its expectations.
  int runMore(const std::string& name, const std::string& text);

  // Every registered verb, sorted; `until` is built in.
  std::vector<std::string> verbs() const;

  int passed() const { return passed_; }
  int failed() const { return failed_; }
  ScenarioContext& context() { return context_; }

  // "" when `args` has between `min` and `max` words, else "usage: <verb> <usage>".
  static std::string checkArgs(const Args& args, std::size_t min, std::size_t max,
                               const std::string& usage);

 private:
  struct Command {
    Handler handler;
    bool expectation = false;
  };
  const Command* match(const Args& words, std::size_t& verbWords) const;
  void runLine(const ScenarioLine& line);
  std::string runUntil(const Args& args);
  void report(int line, const std::string& message);
  static std::string call(const Command& command, ScenarioContext& ctx, const Args& args);

  ScenarioContext context_;
  std::ostream& out_;
  std::map<std::string, Command> commands_;
  std::string file_;
  int passed_ = 0;
  int failed_ = 0;
};

}  // namespace wb
