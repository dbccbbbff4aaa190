#pragma once

#include <cstdint>
#include <map>

#include "platform/runtime/Input.h"
#include "platform/ui/UiPointer.h"

union SDL_Event;

namespace wb {

class Engine;

// Turns SDL events into the engine's input: keys (the device back key is Escape), mouse
// buttons as MouseLeft/MouseRight, pointer motion on the "Mouse X"/"Mouse Y" axes (pixels,
// up positive), fingers as touches in drawable pixels. Presses also go to the UI pointer so
// buttons work by mouse and by touch; a mouse press taken by a control does not reach the
// game as a MouseLeft.
class WindowInput {
 public:
  explicit WindowInput(Engine& engine) : engine_(engine), pointer_(engine) {}

  // `pixelScale`: drawable pixels per window coordinate (above 1 on high-density screens).
  void handle(const SDL_Event& event, float pixelScale);

  // The same steps without SDL types; positions in drawable pixels.
  void key(Key k, bool down);
  void mouseButton(Key button, bool down, Vec2 position);
  void mouseMotion(Vec2 position, Vec2 relative);
  enum class FingerEvent { Down, Move, Up };
  void finger(std::int64_t fingerId, FingerEvent event, Vec2 position);
  // After each frame: finger phases settle as the engine's input did.
  void afterFrame();
  void cancel();
  static Key keyFor(int scancode);

 private:
  void publishTouches();

  Engine& engine_;
  UiPointer pointer_;
  std::map<std::int64_t, Touch> fingers_;
  std::int64_t primaryFinger_ = -1;
};

}  // namespace wb
