/*
 * Toggles the object that holds an InvokeEventsOnEnable and compares the recorded calls with the
 * expected order. The build step sets the object's active state before adding the component and
 * then fills the two lists, so the same setup covers both a popup hidden at load and one shown at
 * load.
 */
#include "effects/InvokeEventsOnEnable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/EngineFixture.h"

namespace wb {
namespace {

struct InvokeEventsTest : EngineFixture {
  SceneObject* holder = nullptr;
  InvokeEventsOnEnable* events = nullptr;
  void build(bool withActions, bool startActive) {
    start([&](Scene& s) {
      holder = &s.create("Popup");
      // With false here nothing fires during the scene load, and the first entry recorded comes
      // from the test's own activation.
      holder->setActive(startActive);
      events = &holder->add<InvokeEventsOnEnable>();
      if (withActions) {
        events->onEnableevent.add([this] { calls.push_back("enable"); });
        events->onDisableEvent.add([this] { calls.push_back("disable"); });
      }
    });
  }
};

TEST_F(InvokeEventsTest, ThreeShowHideCyclesFireEachListThreeTimesAlternatingEnableFirst) {
  build(true, false);
  for (int i = 0; i < 3; ++i) {
    holder->setActive(true);
    frames(1);
    holder->setActive(false);
    frames(1);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"enable", "disable", "enable", "disable", "enable",
                                             "disable"}));
}

TEST_F(InvokeEventsTest, ActiveAtSceneLoadFiresTheEnableListOnce) {
  build(true, true);
  frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"enable"}));
}

TEST_F(InvokeEventsTest, EmptyListsFireNothingAndLogNothing) {
  build(false, true);
  // Counted after the load, so only lines logged by the toggling below can change the result.
  std::size_t linesBefore = engine.log().lines().size();
  holder->setActive(false);
  holder->setActive(true);
  frames(1);
  EXPECT_TRUE(events->onEnableevent.empty());
  EXPECT_EQ(engine.log().lines().size(), linesBefore);
}

TEST_F(InvokeEventsTest, ListActionsRunInTheirStoredOrder) {
  build(false, false);
  for (const char* name : {"first", "second", "third"})
    events->onEnableevent.add([this, name] { calls.push_back(name); });
  holder->setActive(true);
  // Checked without running a frame: the list runs inside setActive.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
}

}  // namespace
}  // namespace wb
