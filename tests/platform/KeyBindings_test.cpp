/*
 * Checks the way from a key, button or stick to a game action. KeyBindings gives each action a
 * bound key and in some cases alternatives, Input joins these with the controller's buttons into
 * pressed, held and released, and Gamepad limits the raw stick and trigger values. Pressed and
 * released last for one frame, while held lasts until the control goes up. No engine runs here, so
 * the tests call `endFrame` themselves where a frame has to pass.
 */
#include "platform/runtime/KeyBindings.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/runtime/Input.h"

namespace wb {
namespace {

// Keeps the order in which the keys are visited, so the tests also check that the bound key comes
// before its alternatives.
std::vector<Key> keysOf(const KeyBindings& b, Action a) {
  std::vector<Key> out;
  b.forEachKey(a, [&](Key k) { out.push_back(k); });
  return out;
}

TEST(KeyBindings, DefaultsGiveEveryActionItsOwnKeyAndAStableName) {
  KeyBindings b;
  std::set<Key> seen;
  std::set<std::string> names;
  for (std::size_t i = 0; i < kActionCount; ++i) {
    const auto a = static_cast<Action>(i);
    // `insert` gives false for a key that is already in the set, so two actions with the same
    // default fail here.
    EXPECT_TRUE(seen.insert(b.key(a)).second) << actionName(a) << " shares its key";
    EXPECT_EQ(actionFromName(actionName(a)), a);
    names.insert(actionName(a));
  }
  EXPECT_EQ(names.size(), kActionCount);
  EXPECT_EQ(b.key(Action::Fire), Key::MouseLeft);
  EXPECT_EQ(b.key(Action::Pause), Key::Escape);
  EXPECT_FALSE(actionFromName("Dance"));
}

TEST(KeyBindings, BindingSwapsWithTheActionThatHadTheKeyOrRefusesToMoveEscape) {
  struct Case {
    const char* what;
    Action action;
    Key key;
    bool bound;
    // The action that already has the key. After a swap it holds the key the first action gave up;
    // after a refusal it is still named but keeps its own.
    std::optional<Action> other;
    Key otherKeyAfter;  // the other action's key afterwards
  };
  // Each case starts from the defaults, with Reload on R, Jump on Space and MoveForward on W.
  // Binding Reload to Space therefore moves Jump to R. Binding Pause to W would in the same way
  // put MoveForward on Escape, so it is refused and both actions keep their keys.
  const Case cases[] = {
      {"a free key", Action::Reload, Key::T, true, std::nullopt, Key::Unknown},
      {"a taken key swaps", Action::Reload, Key::Space, true, Action::Jump, Key::R},
      {"its own key", Action::Reload, Key::R, true, std::nullopt, Key::Unknown},
      {"pause would hand out Escape", Action::Pause, Key::W, false, Action::MoveForward, Key::W},
      {"Escape itself", Action::Fire, Key::Escape, false, std::nullopt, Key::Unknown},
      {"a window key", Action::Fire, Key::F11, false, std::nullopt, Key::Unknown},
      {"no key", Action::Fire, Key::Unknown, false, std::nullopt, Key::Unknown},
  };
  for (const Case& c : cases) {
    KeyBindings b;
    const Key before = b.key(c.action);
    KeyBindings::BindResult r = b.bind(c.action, c.key);
    EXPECT_EQ(r.bound, c.bound) << c.what;
    EXPECT_EQ(r.other, c.other) << c.what;
    EXPECT_EQ(b.key(c.action), c.bound ? c.key : before) << c.what;
    if (c.other) {
      EXPECT_EQ(b.key(*c.other), c.otherKeyAfter) << c.what;
    }
  }
}

TEST(KeyBindings, ArrowsAndEscapeStayAlternativesUntilGivenToAnotherAction) {
  KeyBindings b;
  EXPECT_EQ(keysOf(b, Action::MoveForward), (std::vector<Key>{Key::W, Key::Up}));
  EXPECT_EQ(keysOf(b, Action::Fire), (std::vector<Key>{Key::MouseLeft}));
  // Up is an alternative of MoveForward and not its bound key. Giving it to Fire takes it off that
  // list, so one key does not drive two actions, and W stays.
  b.bind(Action::Fire, Key::Up);
  EXPECT_EQ(keysOf(b, Action::MoveForward), (std::vector<Key>{Key::W}));
  b.bind(Action::Pause, Key::P);
  EXPECT_EQ(keysOf(b, Action::Pause), (std::vector<Key>{Key::P, Key::Escape}))
      << "the device back key always pauses";
  b.reset();
  EXPECT_EQ(b.key(Action::Fire), Key::MouseLeft);
}

TEST(Input, ActionsComeFromTheBoundKeyAndTheControllerButton) {
  Input in;
  in.bindings().bind(Action::Reload, Key::T);
  in.keyDown(Key::R);
  EXPECT_FALSE(in.actionPressed(Action::Reload)) << "the old key";
  in.keyDown(Key::T);
  EXPECT_TRUE(in.actionPressed(Action::Reload));
  in.endFrame();
  EXPECT_TRUE(in.actionHeld(Action::Reload));
  EXPECT_FALSE(in.actionPressed(Action::Reload));
  // T is still held from the frame before, yet X counts as a new press: a press is judged for each
  // control, not for the action as a whole.
  in.padButton(PadButton::X, true);
  EXPECT_TRUE(in.actionPressed(Action::Reload));
  EXPECT_EQ(in.lastDevice(), InputDevice::Gamepad);
  // The fire trigger is a button once pulled past half way.
  in.padAxis(PadAxis::RightTrigger, 0.4f);
  EXPECT_FALSE(in.actionHeld(Action::Fire));
  in.padAxis(PadAxis::RightTrigger, 0.6f);
  EXPECT_TRUE(in.actionPressed(Action::Fire));
  // Falling back below half way is a release. No `endFrame` has come since the pull, so the press
  // and the release of a control can share a frame.
  in.padAxis(PadAxis::RightTrigger, 0);
  EXPECT_TRUE(in.actionReleased(Action::Fire));
  in.keyUp(Key::T);
  EXPECT_EQ(in.lastDevice(), InputDevice::Gamepad) << "a release is no use of the keyboard";
  in.keyDown(Key::W);
  EXPECT_EQ(in.lastDevice(), InputDevice::KeyboardMouse);
}

TEST(Input, ATappedKeyIsHeldForOneFrameAndSeenGoingUpInTheNext) {
  Input in;
  in.padButton(PadButton::B, true);
  // A tap needs no `keyUp`: the first `endFrame` lets the key go and reports the release, and the
  // second drops that report.
  in.tapKey(Key::Escape);
  EXPECT_TRUE(in.pressedThisFrame(Key::Escape));
  EXPECT_EQ(in.lastDevice(), InputDevice::Gamepad) << "the tap stands in for the controller";
  in.endFrame();
  EXPECT_FALSE(in.held(Key::Escape));
  EXPECT_TRUE(in.releasedThisFrame(Key::Escape));
  in.endFrame();
  EXPECT_FALSE(in.releasedThisFrame(Key::Escape));
}

TEST(Gamepad, SticksCutTheDeadZoneAndReachFullAtTheRim) {
  struct Case {
    float x, y;
    float length;
  };
  // The dead zone has a radius of 0.2 and the rest is stretched to reach 1, so 0.6 gives (0.6 -
  // 0.2) / (1 - 0.2) = 0.5. The length of both axes together counts: (0.1, 0.1) is about 0.14 long
  // and gives 0, and (1, 1) is about 1.41 long and is cut to 1.
  const Case cases[] = {
      {0.1f, 0.1f, 0},  // inside the dead zone
      {0.2f, 0, 0},     // its edge
      {0.6f, 0, 0.5f},  // half way between the edge and the rim
      {1, 0, 1},        // the rim
      {1, 1, 1},        // a corner is no faster than the rim
  };
  for (const Case& c : cases) {
    Gamepad pad;
    pad.setAxis(PadAxis::LeftX, c.x);
    pad.setAxis(PadAxis::LeftY, c.y);
    EXPECT_NEAR(pad.leftStick().length(), c.length, 1e-5f) << c.x << ", " << c.y;
  }
}

TEST(Gamepad, BadValuesAreClampedAndUnpluggingReleasesEverything) {
  Gamepad pad;
  pad.setAxis(PadAxis::LeftTrigger, -3);
  EXPECT_EQ(pad.axis(PadAxis::LeftTrigger), 0);
  pad.setAxis(PadAxis::RightX, 7);
  EXPECT_EQ(pad.axis(PadAxis::RightX), 1);
  // NaN compares false with either limit, so a clamp by comparison would let it through. The last
  // good value stays instead.
  pad.setAxis(PadAxis::RightX, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(pad.axis(PadAxis::RightX), 1) << "NaN is ignored";
  pad.setConnected(true);
  pad.buttonDown(PadButton::A);
  // Moves the press into the past, so A is simply held when the controller goes. Unplugging has to
  // report a release, or code waiting for one would never see it.
  pad.endFrame();
  pad.setConnected(false);
  EXPECT_FALSE(pad.held(PadButton::A));
  EXPECT_TRUE(pad.releasedThisFrame(PadButton::A));
  EXPECT_EQ(pad.axis(PadAxis::RightX), 0);
  EXPECT_EQ(padButtonFromName("RightShoulder"), PadButton::RightShoulder);
  // `Count` is the answer for an unknown button name, where `actionFromName` gives an empty
  // optional.
  EXPECT_EQ(padButtonFromName("Turbo"), PadButton::Count);
  EXPECT_EQ(padAxisFromName("LeftTrigger"), PadAxis::LeftTrigger);
}

}  // namespace
}  // namespace wb
