/*
 * Starts the game with a line of options and judges it from outside, by exit code and printed text
 * alone. Accepted lines must end with 0, refused ones with 2 and a message that gives the reason.
 * Messages are looked for inside the output, so other text may surround them; the version test
 * alone compares the whole output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/RunGame.h"

namespace wb {
namespace {

// The comparison is exact, final newline included, so a stray log line or a new version number
// fails it.
TEST(CommandLine, VersionPrintsNameAndNumber) {
  GameRun run = runGame("--version");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "wavebreak 0.1.0\n");
}

// The options are searched for together with their value names, so renaming FILE or DIR in the
// help text fails here too.
TEST(CommandLine, HelpListsEveryOption) {
  GameRun run = runGame("--help");
  EXPECT_EQ(run.exitCode, 0);
  for (const char* option : {"--help",
                             "--version",
                             "--headless",
                             "--scenario FILE",
                             "--seed N",
                             "--data-dir DIR",
                             "--fps N",
                             "--width W",
                             "--height H",
                             "--fullscreen",
                             "--screenshot OUT.png",
                             "--scene NAME",
                             "--autoplay",
                             "--mode M",
                             "--level L",
                             "--levels K",
                             "--bot-profile NAME",
                             "--demo",
                             "--render-scale S",
                             "--frame-stats"})
    EXPECT_NE(run.output.find(option), std::string::npos) << option;
}

TEST(CommandLine, BadOptionsExitWithTwoAndSayWhy) {
  struct Case {
    const char* arguments;
    const char* message;
  };
  // A row may give just the start of a message where another row already pins its full form. The
  // last row passes the width limit, as 7680 is allowed, but 7680 x 7680 is 58,982,400 pixels
  // against 33,177,600 for 7680 x 4320.
  const std::vector<Case> cases = {
      {"--frobnicate", "unknown option \"--frobnicate\""},
      {"--seed", "--seed wants a value N"},
      {"--fps 0", "--fps wants a whole number from 1 to 1000, got \"0\""},
      {"--width wide", "--width wants a whole number"},
      {"--seed -3", "--seed wants a whole number from 0 to 4294967295"},
      {"--mode 3", "--mode wants a whole number from 0 to 2"},
      {"--demo=yes", "--demo takes no value"},
      {"--autoplay --bot-profile lucky", "--bot-profile wants perfect or human, got \"lucky\""},
      {"--render-scale 0.1", "--render-scale wants a number from 0.25 to 1, got \"0.1\""},
      {"--render-scale 1.5", "--render-scale wants a number from 0.25 to 1"},
      {"--render-scale half", "--render-scale wants a number from 0.25 to 1"},
      {"--headless --scene Nowhere", "no scene named \"Nowhere\""},
      {"--scenario x.scenario --demo", "cannot be combined"},
      {"--seconds 0x10", "--seconds wants a number of seconds above 0, got \"0x10\""},
      {"--seconds inf", "--seconds wants a number of seconds above 0"},
      {"--seconds \" 5\"", "--seconds wants a number of seconds above 0"},
      {"--headless --mode 1", "--mode needs --autoplay"},
      {"--headless --level 3", "--level needs --autoplay"},
      {"--headless --bot-profile human", "--bot-profile needs --autoplay"},
      {"--width 16384", "--width wants a whole number from 160 to 7680"},
      {"--width 7680 --height 7680", "7680 x 7680, more pixels than 7680 x 4320"},
  };
  // Runs that get as far as opening a store keep it out of the home directory.
  const std::string dataDir = " --data-dir " + ::testing::TempDir() + "wb-command-line";
  // The data directory goes on the end, so the bare "--seed" row is really followed by
  // "--data-dir": the parser must report a missing value there and not swallow the next option,
  // yet still take "-3" as a value.
  for (const Case& c : cases) {
    GameRun run = runGame(c.arguments + dataDir);
    EXPECT_EQ(run.exitCode, 2) << c.arguments;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
  }
}

// No frame limit is given, so the demo has to end by itself for runGame to return. The two scene
// names and the first tick show that it got past the splash.
TEST(CommandLine, DemoRunsHeadlessFromSplashToSecondScene) {
  GameRun run = runGame("--headless --demo --fps 30");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.output.find("scene \"DemoSplash\""), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("scene \"DemoSecond\""), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Tick 1"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace wb
