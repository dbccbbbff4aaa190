/*
 * Turns scenario text into handler calls and a pass or fail count. Text flows from runFile through
 * runText and runMore to the parser, then line by line to runLine, which matches the leading words
 * against the registered verbs and passes the rest to the handler. An empty result means success;
 * other text is reported with file name and line number. The until command polls an expectation
 * while the loop runs frames. Each runMore starts the counts afresh, so they describe the last
 * text run.
 */
#include "platform/scenario/ScenarioDriver.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/headless/HeadlessLoop.h"
#include "platform/runtime/Engine.h"
#include "platform/scenario/Comparison.h"
#include "platform/scenario/CoreCommands.h"

namespace wb {
namespace {

// The longest verb, in words, that match will try; a verb registered with more could not be found.
constexpr std::size_t kMaxVerbWords = 3;

std::string join(const ScenarioDriver::Args& words, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) out += (i > from ? " " : "") + words[i];
  return out;
}

}  // namespace

ScenarioDriver::ScenarioDriver(Engine& engine, HeadlessLoop& loop, std::ostream& out)
    : context_(engine, loop, out), out_(out) {
  addActionCommands(*this);
  addExpectationCommands(*this);
  addPrintCommands(*this);
  addPadCommands(*this);
  // The list is built when the command runs, so verbs registered after construction show up too.
  addCommand("print commands", [this](ScenarioContext& ctx, const Args& a) {
    if (auto e = checkArgs(a, 0, 0, "print commands"); !e.empty()) return e;
    ctx.out() << "commands:\n  until EXPECTATION... within SECONDS\n";
    for (const std::string& verb : verbs()) ctx.out() << "  " << verb << "\n";
    return std::string();
  });
}

std::vector<std::string> ScenarioDriver::verbs() const {
  std::vector<std::string> out;
  for (const auto& [verb, command] : commands_) out.push_back(verb);
  return out;
}

void ScenarioDriver::addCommand(const std::string& verb, Handler handler) {
  commands_[verb] = {std::move(handler), false};
}

void ScenarioDriver::addExpectation(const std::string& verb, Handler handler) {
  commands_[verb] = {std::move(handler), true};
}

std::string ScenarioDriver::checkArgs(const Args& args, std::size_t min, std::size_t max,
                                      const std::string& usage) {
  if (args.size() >= min && args.size() <= max) return "";
  return "usage: " + usage;
}

const ScenarioDriver::Command* ScenarioDriver::match(const Args& words,
                                                     std::size_t& verbWords) const {
  // Tries the longest prefix first: for `expect scene X` it looks up all three words, then `expect
  // scene`, whose hit sets verbWords to 2 and leaves X as the argument.
  for (std::size_t n = std::min(kMaxVerbWords, words.size()); n > 0; --n) {
    auto it = commands_.find(join(words, 0, n));
    if (it == commands_.end()) continue;
    verbWords = n;
    return &it->second;
  }
  return nullptr;
}

std::string ScenarioDriver::call(const Command& command, ScenarioContext& ctx, const Args& args) {
  // Game code raises nothing by design; a library that does must not end the whole run.
  try {
    return command.handler(ctx, args);
  } catch (const std::exception& e) {
    return std::string("command failed: ") + e.what();
  }
}

void ScenarioDriver::report(int line, const std::string& message) {
  out_ << file_ << ":" << line << ": " << message << "\n";
  ++failed_;
}

std::string ScenarioDriver::runUntil(const Args& args) {
  const std::string usage = "until EXPECTATION... within SECONDS";
  if (args.size() < 3 || args[args.size() - 2] != "within") return "usage: " + usage;
  auto seconds = Comparison::number(args.back());
  if (!seconds || *seconds < 0 || *seconds > kMaxScenarioSeconds) {
    std::ostringstream wanted;
    wanted << "until wants seconds from 0 to " << kMaxScenarioSeconds << ", got \"" << args.back()
           << "\"";
    return wanted.str();
  }
  // `until scene X within 5` becomes `expect scene X`, so the same handler serves both the
  // one-time check and the wait.
  Args expectation{"expect"};
  expectation.insert(expectation.end(), args.begin(), args.end() - 2);
  std::size_t verbWords = 0;
  const Command* command = match(expectation, verbWords);
  // Actions are refused here, since polling would repeat their effects.
  if (!command || !command->expectation)
    return "until wants an expectation such as scene \"X\", active PATH or field C F == V; "
           "got \"" +
           join(args, 0, args.size() - 2) + "\"";
  const Args rest(expectation.begin() + static_cast<std::ptrdiff_t>(verbWords), expectation.end());
  std::string last;
  bool held = context_.loop().runUntil(
      [&] {
        // Keeps the newest failure text, so a timeout reports what the final check saw.
        last = call(*command, context_, rest);
        return last.empty();
      },
      *seconds);
  if (held) return "";
  std::ostringstream waited;
  waited << *seconds;
  return last + " (waited " + waited.str() + " s)";
}

void ScenarioDriver::runLine(const ScenarioLine& line) {
  // This check must come first: a line with an error may have no words, and words[0] below needs
  // one.
  if (!line.error.empty()) {
    report(line.number, line.error);
    return;
  }
  if (line.words[0] == "until") {
    std::string result = runUntil(Args(line.words.begin() + 1, line.words.end()));
    if (result.empty())
      ++passed_;
    else
      report(line.number, result);
    return;
  }
  std::size_t verbWords = 0;
  const Command* command = match(line.words, verbWords);
  if (!command) {
    report(line.number, "unknown command \"" + join(line.words, 0, line.words.size()) + "\"");
    return;
  }
  const Args args(line.words.begin() + static_cast<std::ptrdiff_t>(verbWords), line.words.end());
  std::string result = call(*command, context_, args);
  // A successful action counts as neither passed nor failed; a failing one counts as failed.
  if (!result.empty())
    report(line.number, result);
  else if (command->expectation)
    ++passed_;
}

int ScenarioDriver::runText(const std::string& name, const std::string& text) {
  // Expectations about the log and sounds look at what happens from here on.
  context_.engine().log().clear();
  context_.engine().audio().clearCounts();
  return runMore(name, text);
}

int ScenarioDriver::runMore(const std::string& name, const std::string& text) {
  file_ = name;
  passed_ = failed_ = 0;
  for (const ScenarioLine& line : ScenarioParser::parse(text)) runLine(line);
  out_ << passed_ << " passed, " << failed_ << " failed\n";
  out_.flush();
  return failed_ == 0 ? 0 : 1;
}

int ScenarioDriver::runFile(const std::string& path, bool mayCheckNothing) {
  std::error_code error;
  // The error_code overload reports trouble through error instead of throwing; a directory leaves
  // it clear and gets `not a file`.
  if (!std::filesystem::is_regular_file(path, error)) {
    out_ << path << ": cannot read the scenario file: " << (error ? error.message() : "not a file")
         << "\n";
    return 2;
  }
  std::ifstream in(path, std::ios::binary);
  // One byte over the limit is enough to spot an oversized file without reading it all: 1048576
  // bytes pass, 1048577 do not.
  std::string text(kMaxFileBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets both eof and fail, so fail counts as an error only without
  // eof.
  if (in.bad() || (!in && !in.eof())) {
    out_ << path << ": cannot read the scenario file\n";
    return 2;
  }
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxFileBytes) {
    out_ << path << ": cannot read the scenario file: larger than " << kMaxFileBytes << " bytes\n";
    return 2;
  }
  const int result = runText(path, text);
  // With no failures and passed_ at 0, no expectation was met or missed, so success would mean
  // nothing.
  if (result != 0 || mayCheckNothing || passed_ > 0) return result;
  out_ << path << ": the scenario checks nothing: no expect or until line\n";
  return 1;
}

}  // namespace wb
