// Notices for the player: how long each stays on screen and fades, and how the store's trouble
// reaches them and the log through the engine, even trouble met before the engine existed.
#include "platform/runtime/Notices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"

namespace wb {
namespace {

using Shown = Notices::Shown;

}  // namespace

void PrintTo(const Notices::Shown& shown, std::ostream* os) {
  *os << '"' << shown.text << "\" at " << shown.opacity;
}

namespace {

TEST(Notices, EachShowsForSixSecondsAndFadesOverTheLastHalf) {
  struct Case {
    double now;
    std::vector<Shown> shown;
  };
  Notices notices;
  notices.post("first", 0);
  EXPECT_EQ(notices.showing(1), (std::vector<Shown>{{"first", 1}}));
  notices.post("second", 2);
  const std::vector<Case> cases = {
      {2, {{"first", 1}, {"second", 1}}},
      {5.5, {{"first", 1}, {"second", 1}}},
      {5.75, {{"first", 0.5f}, {"second", 1}}},
      {6, {{"second", 1}}},
      {7.75, {{"second", 0.5f}}},
      {8, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(notices.showing(c.now), c.shown) << "at " << c.now;
}

// A store that met trouble before anyone listened, as the file store does while it opens.
class TroubledStore : public MemorySettingsStore {
 public:
  void say(const std::string& notice) {
    if (listener_)
      listener_(notice);
    else
      unheard_.push_back(notice);
  }
  void reportNoticesTo(NoticeFn notice) override {
    listener_ = std::move(notice);
    if (!listener_) return;
    for (const std::string& n : unheard_) listener_(n);
    unheard_.clear();
  }

 private:
  NoticeFn listener_;
  std::vector<std::string> unheard_;
};

TEST(Notices, StoreTroubleIsLoggedAndShown_FromBeforeTheEngineAndDuringPlay) {
  auto owned = std::make_unique<TroubledStore>();
  TroubledStore& store = *owned;
  store.say("Progress will not be saved: the save file is read-only.");
  EngineConfig config;
  config.store = std::move(owned);
  Engine engine(std::move(config));
  EXPECT_THAT(engine.log().lines(),
              ::testing::ElementsAre("Notice: Progress will not be saved: the save file is "
                                     "read-only."));
  for (int i = 0; i < 240; ++i) engine.frame(1.0 / 60);
  store.say("Progress could not be saved (disk full); the game keeps it and tries again.");
  // Real time, not game time, so the notice clears while the game is frozen too.
  engine.setTimeScale(0);
  for (int i = 0; i < 240; ++i) engine.frame(1.0 / 60);
  const auto shown = engine.notices().showing(engine.time().realTime);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_THAT(shown[0].text, ::testing::HasSubstr("could not be saved"));
  EXPECT_EQ(engine.log().lines().size(), 2u);
}

}  // namespace
}  // namespace wb
