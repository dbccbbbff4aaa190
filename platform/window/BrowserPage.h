#pragma once

namespace wb {

class WindowInput;

// What the browser around the game needs beyond SDL: its back gesture or button arrives as the
// device back key (Escape), caught through a history entry of our own, and the mouse taken
// back by the browser itself (its own Escape, a switch of tab) counts as focus lost, so a level
// pauses as a phone app does when it goes to the background. Outside the browser every call
// does nothing.
class BrowserPage {
 public:
  // Adds the history entry that a back gesture takes away instead of leaving the page.
  void open();
  // Before each frame's events: a back press seen since the last frame goes down now and up in
  // the next frame, so the game sees a whole press.
  void passBackPresses(WindowInput& input);
  // After each frame, with whether the game holds the mouse: asks for the lock at once while the
  // browser still counts the click that took the mouse as the player's (SDL would wait for the
  // next click), and returns true once when the browser, not the game, released it.
  bool followPointerLock(bool wanted);

 private:
  bool backHeld_ = false;
  bool hadLock_ = false;
  int framesSinceLockAsked_ = 0;
};

}  // namespace wb
