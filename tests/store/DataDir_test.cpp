#include "platform/store/DataDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace wb {
namespace {

struct DirCase {
  const char* name;
  std::optional<std::string> xdgDataHome;
  std::string expected;
};

// Sets the two variables for one case and puts the process environment back afterwards.
class DefaultDataDirTest : public ::testing::TestWithParam<DirCase> {
 protected:
  void SetUp() override {
    save("XDG_DATA_HOME", savedXdg_);
    save("HOME", savedHome_);
    setenv("HOME", "/home/player", 1);
    if (GetParam().xdgDataHome)
      setenv("XDG_DATA_HOME", GetParam().xdgDataHome->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }
  void TearDown() override {
    restore("XDG_DATA_HOME", savedXdg_);
    restore("HOME", savedHome_);
  }

 private:
  static void save(const char* name, std::optional<std::string>& slot) {
    if (const char* value = getenv(name)) slot = value;
  }
  static void restore(const char* name, const std::optional<std::string>& slot) {
    if (slot)
      setenv(name, slot->c_str(), 1);
    else
      unsetenv(name);
  }
  std::optional<std::string> savedXdg_, savedHome_;
};

TEST_P(DefaultDataDirTest, FollowsXdgDataHomeElseHome) {
  EXPECT_EQ(defaultDataDir(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultDataDirTest,
    ::testing::Values(DirCase{"XdgSet", "/data/xdg", "/data/xdg/wavebreak"},
                      DirCase{"XdgUnset", std::nullopt, "/home/player/.local/share/wavebreak"},
                      DirCase{"XdgEmpty", "", "/home/player/.local/share/wavebreak"},
                      // A relative value is invalid by the XDG rules; honouring it would scatter
                      // saves across whatever directory the game was started from.
                      DirCase{"XdgRelative", "data", "/home/player/.local/share/wavebreak"}),
    [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace wb
