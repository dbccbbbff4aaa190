#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wb {

// What the player or a test asked for on the command line. Defaults are those of plain play:
// a window of 1280 x 720 at the first scene, progress in the default data directory.
struct CommandLineOptions {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool demo = false;
  std::string scenario;               // --scenario FILE
  std::optional<std::uint32_t> seed;  // --seed N
  std::string dataDir;                // --data-dir DIR ("" = default / in memory)
  int fps = 60;                       // headless frames per real second
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string screenshot;  // --screenshot OUT.png
  std::string scene;       // --scene NAME
  bool autoplay = false;
  int mode = -1;                       // --mode M (0, 1 or 2; -1: the first mode)
  int level = -1;                      // --level L (first level played; -1: the highest open one)
  int levels = 1;                      // --levels K (how many levels in a row)
  std::string botProfile = "perfect";  // --bot-profile perfect|human
  double seconds = 0;                  // --seconds S of headless play (0: 10 s, the demo 6 s)
  // --render-scale S: the 3D scene's share of the resolution; without it the player's setting.
  std::optional<double> renderScale;
  bool frameStats = false;  // --frame-stats: print frame-time percentiles of a window run
};

// Parses the game's options. Every option is listed in help(); a bad option or value gives a
// one-line error naming it (the caller prints it and exits with 2).
class CommandLine {
 public:
  struct Result {
    CommandLineOptions options;
    std::string error;  // empty when the command line was good
    bool ok() const { return error.empty(); }
  };

  static Result parse(const std::vector<std::string>& args);
  static Result parse(int argc, char** argv);
  static std::string help();
  static const char* version() { return "wavebreak 0.1.0"; }
};

}  // namespace wb
