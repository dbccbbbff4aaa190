/*
 * Turns command-line words into a CommandLineOptions record by way of one table of options, from
 * which the help text is printed too. For each option the parser finds its table entry, settles
 * where the value comes from and hands it to the entry's apply function, which checks and stores
 * it or returns an error text. Parsing stops at the first bad word. Rules that involve several
 * options run after the whole line is read, so the order of the options does not matter to them.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <limits>

namespace wb {
namespace {

// The largest frame: a screenshot holds it three times over (framebuffer, read-back, PNG rows),
// about 400 MB at 7680 x 4320. A side may be longer when the other is shorter.
constexpr long long kMaxSide = 7680;
constexpr long long kMaxPixels = 7680LL * 4320;

// One option: its name, the placeholder of its value ("" for a flag), what it does, and how
// it stores itself. `apply` returns an error text for a bad value.
struct OptionSpec {
  const char* name;
  const char* value;
  const char* about;
  // A flag is handed an empty string and ignores it. The error text is only the tail of a
  // sentence: parse() puts the option's name in front of it.
  std::function<std::string(CommandLineOptions&, const std::string&)> apply;
};

std::optional<long long> parseInteger(const std::string& text) {
  long long v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // from_chars skips no blanks and takes no plus sign. The end check rejects trailing text such as
  // "30fps", and a number too large for long long sets ec.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return v;
}

// An integer option within [lo, hi].
auto intOption(int CommandLineOptions::*field, long long lo, long long hi) {
  // The captures are copies because the lambda is kept in the static table, long after this call
  // has returned.
  return [field, lo, hi](CommandLineOptions& o, const std::string& text) -> std::string {
    auto v = parseInteger(text);
    // The range is checked while the number is still a long long. Narrowed first, 4294967297 would
    // turn into 1 and pass.
    if (!v || *v < lo || *v > hi)
      return "wants a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
             ", got \"" + text + "\"";
    o.*field = static_cast<int>(*v);
    return "";
  };
}

auto textOption(std::string CommandLineOptions::*field) {
  return [field](CommandLineOptions& o, const std::string& text) -> std::string {
    // "--scene=" gets this far with an empty value. It has to fail here, because an empty string
    // in the options stands for "not given", as in parse()'s test of scenario.
    if (text.empty()) return "wants a value";
    o.*field = text;
    return "";
  };
}

auto flag(bool CommandLineOptions::*field) {
  return [field](CommandLineOptions& o, const std::string&) -> std::string {
    o.*field = true;
    return "";
  };
}

const std::vector<OptionSpec>& specs() {
  // Built on the first call and unchanged afterwards, so the pointers findSpec() hands out stay
  // valid. The order here is the order in the help text.
  static const std::vector<OptionSpec> kSpecs = {
      {"--help", "", "list the options and exit", flag(&CommandLineOptions::help)},
      {"--version", "", "print the version and exit", flag(&CommandLineOptions::version)},
      {"--headless", "", "run without a window at a fixed frame time",
       flag(&CommandLineOptions::headless)},
      {"--scenario", "FILE", "run a scenario file (always headless); exit 0 when all pass",
       textOption(&CommandLineOptions::scenario)},
      {"--seed", "N", "seed of the random generator",
       [](CommandLineOptions& o, const std::string& text) -> std::string {
         auto v = parseInteger(text);
         // Read as 64 bits, 4294967295 fits and -1 is still seen as negative instead of wrapping
         // round to a large seed.
         if (!v || *v < 0 || *v > std::numeric_limits<std::uint32_t>::max())
           return "wants a whole number from 0 to 4294967295, got \"" + text + "\"";
         o.seed = static_cast<std::uint32_t>(*v);
         return "";
       }},
      {"--data-dir", "DIR", "directory of the saved progress (scenarios: in memory without it)",
       textOption(&CommandLineOptions::dataDir)},
      {"--fps", "N", "headless frames per second of real time (default 60)",
       intOption(&CommandLineOptions::fps, 1, 1000)},
      {"--width", "W", "window width in pixels (default 1280)",
       intOption(&CommandLineOptions::width, 160, kMaxSide)},
      {"--height", "H", "window height in pixels (default 720)",
       intOption(&CommandLineOptions::height, 120, kMaxSide)},
      {"--fullscreen", "", "play full screen", flag(&CommandLineOptions::fullscreen)},
      {"--screenshot", "OUT.png",
       "render the start scene (or the frame left after --scenario) to a PNG and exit",
       textOption(&CommandLineOptions::screenshot)},
      {"--scene", "NAME", "start in this scene instead of the splash",
       textOption(&CommandLineOptions::scene)},
      {"--autoplay", "", "let the bot play levels", flag(&CommandLineOptions::autoplay)},
      {"--mode", "M", "autoplay: game mode 0, 1 or 2 (default: the first mode)",
       intOption(&CommandLineOptions::mode, 0, 2)},
      {"--level", "L", "autoplay: first level (default: the highest open level)",
       intOption(&CommandLineOptions::level, 1, 1000)},
      {"--levels", "K", "autoplay: number of levels in a row (default 1)",
       intOption(&CommandLineOptions::levels, 1, 1000)},
      {"--bot-profile", "NAME",
       "autoplay: perfect (default) or human (content/bot_human.ini: a person's aim and thumbs)",
       [](CommandLineOptions& o, const std::string& text) -> std::string {
         if (text != "perfect" && text != "human")
           return "wants perfect or human, got \"" + text + "\"";
         o.botProfile = text;
         return "";
       }},
      {"--demo", "", "run the runtime demo scenes", flag(&CommandLineOptions::demo)},
      {"--render-scale", "S",
       "draw the 3D scene at this share of the window's resolution, 0.25 to 1 (default 1, "
       "0.5 on a software rasterizer whose cores cannot shade the whole in a frame); the HUD "
       "and text stay sharp",
       [](CommandLineOptions& o, const std::string& text) -> std::string {
         char* end = nullptr;
         double v = std::strtod(text.c_str(), &end);
         // The range test is negated as a whole so that "nan", which strtod accepts, fails too: a
         // comparison with NaN is false.
         if (text.empty() || end != text.c_str() + text.size() || !(v >= 0.25 && v <= 1))
           return "wants a number from 0.25 to 1, got \"" + text + "\"";
         o.renderScale = v;
         return "";
       }},
      {"--frame-stats", "",
       "print when each scene is first drawn and, on leaving the window, the frame-time "
       "median, p90 and p99; with --autoplay the bot plays in the window (for --seconds S when "
       "given)",
       flag(&CommandLineOptions::frameStats)},
      {"--seconds", "S", "headless play: real seconds to run (default 10, the demo 6)",
       [](CommandLineOptions& o, const std::string& text) -> std::string {
         // Plain decimal only: strtod alone would also take "0x10", "inf" and leading blanks.
         // (Not from_chars: the web tool chain's library has it for integers only.)
         bool decimal = !text.empty() &&
                        (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.') &&
                        text.find_first_not_of("0123456789.eE+-") == std::string::npos;
         char* end = nullptr;
         double v = decimal ? std::strtod(text.c_str(), &end) : 0;
         // `end` is null when the text was not decimal, so that test comes first. "1-2" passes the
         // character filter but strtod stops at the minus sign, and "1e999" overflows to infinity
         // and fails the upper limit.
         if (!decimal || end != text.c_str() + text.size() || !(v > 0) || v > 1e6)
           return "wants a number of seconds above 0, got \"" + text + "\"";
         o.seconds = v;
         return "";
       }},
  };
  return kSpecs;
}

// Names must match in full; there are no abbreviations. Null also answers a plain word such as
// "demo", which parse() then reports as unknown.
const OptionSpec* findSpec(const std::string& name) {
  for (const auto& s : specs())
    if (name == s.name) return &s;
  return nullptr;
}

}  // namespace

// After an error the result still holds the options stored before it, so check ok() first. --help
// gets no special treatment: a bad word beside it still makes the parse fail. An empty list gives
// the defaults.
CommandLine::Result CommandLine::parse(const std::vector<std::string>& args) {
  Result r;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    bool inlineValue = false;
    // Only words that begin with "--" are split, and at the first equals sign: "--data-dir=a=b"
    // gives the value "a=b".
    if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inlineValue = true;
    }
    const OptionSpec* spec = findSpec(name);
    if (!spec) {
      r.error = "unknown option \"" + args[i] + "\" (see --help)";
      return r;
    }
    bool takesValue = spec->value[0] != '\0';
    // The equals sign itself is remembered, not the length of the value, so "--demo=" is refused
    // just like "--demo=1".
    if (!takesValue && inlineValue) {
      r.error = name + " takes no value";
      return r;
    }
    // Only a double dash marks the next word as an option: in "--seed -1" the -1 is taken as the
    // value and refused by its range check. A value that does begin with two dashes can be written
    // inline, as in "--scene=--x".
    if (takesValue && !inlineValue) {
      // "--seed --fps 30" lacks the seed; it does not seed "--fps".
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        r.error = name + " wants a value " + spec->value;
        return r;
      }
      value = args[++i];
    }
    // A repeated option simply stores again, so in "--fps 30 --fps 60" the 60 stays.
    if (std::string problem = spec->apply(r.options, value); !problem.empty()) {
      r.error = name + " " + problem;
      return r;
    }
  }
  // The first conflict found is the one reported. Ranges start at 0 for --mode and 1 for --level,
  // so -1 can only mean "not given". Each side may pass its own limit and the frame still be too
  // large: 7680 x 7680 is 58,982,400 pixels against 33,177,600 allowed.
  const CommandLineOptions& o = r.options;
  if (!o.scenario.empty() && (o.autoplay || o.demo))
    r.error = "--scenario cannot be combined with --autoplay or --demo";
  else if (o.autoplay && o.demo)
    r.error = "--autoplay cannot be combined with --demo";
  else if (!o.autoplay && (o.mode != -1 || o.level != -1))
    r.error = std::string(o.mode != -1 ? "--mode" : "--level") + " needs --autoplay";
  else if (!o.autoplay && o.botProfile != "perfect")
    r.error = "--bot-profile needs --autoplay";
  else if (static_cast<long long>(o.width) * o.height > kMaxPixels)
    r.error = "--width x --height is " + std::to_string(o.width) + " x " +
              std::to_string(o.height) + ", more pixels than 7680 x 4320";
  return r;
}

CommandLine::Result CommandLine::parse(int argc, char** argv) {
  std::vector<std::string> args;
  // Starts at 1 because argv[0] is the program's name.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return parse(args);
}

std::string CommandLine::help() {
  std::string out =
      "Usage: wavebreak [options]\n"
      "  wavebreak                                play in a window\n"
      "  wavebreak --headless --scenario FILE     run a scenario and report\n"
      "  wavebreak --demo                         show the runtime demo\n\n"
      "Options:\n";
  for (const auto& s : specs()) {
    std::string left = std::string("  ") + s.name + (s.value[0] ? std::string(" ") + s.value : "");
    // Pads the left column to 24 characters: "  --fps N" has 9 and gets 15 blanks. A longer entry
    // is not cut; its description just starts further right.
    if (left.size() < 24) left.resize(24, ' ');
    out += left + " " + s.about + "\n";
  }
  return out;
}

}  // namespace wb
