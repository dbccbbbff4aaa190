#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/runtime/Input.h"
#include "platform/ui/UiPointer.h"

union SDL_Event;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

namespace wb {

class Engine;

// Turns SDL events into the engine's input: keys (the device back key is Escape), mouse
// buttons as MouseLeft/MouseRight, pointer motion on the "Mouse X"/"Mouse Y" axes (pixels,
// up positive), fingers as touches in drawable pixels, game controllers as the engine's pad.
// Presses also go to the UI pointer so buttons work by mouse and by touch; a mouse press taken
// by a control does not reach the game as a MouseLeft. Controllers come and go while the game
// runs; the one last used is the pad, and removing it pauses play as a focus loss does.
class WindowInput {
 public:
  explicit WindowInput(Engine& engine) : engine_(engine), pointer_(engine) {}
  ~WindowInput();
  WindowInput(const WindowInput&) = delete;
  WindowInput& operator=(const WindowInput&) = delete;

  // Opens SDL's controller subsystem and the controllers plugged in already (the app services
  // rumble every open one). False (with SDL's reason) when there is no controller support;
  // play goes on without.
  bool openControllers(std::string& error);
  std::size_t controllersOpen() const { return controllers_.size(); }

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
  // SDL's controller button and axis numbers in the engine's terms (Count for others).
  static PadButton padButtonFor(int sdlButton);
  static PadAxis padAxisFor(int sdlAxis);

 private:
  void publishTouches();
  void controllerAdded(int deviceIndex);
  void controllerRemoved(std::int32_t instanceId);
  void makeActive(std::int32_t instanceId);

  Engine& engine_;
  UiPointer pointer_;
  std::map<std::int64_t, Touch> fingers_;
  std::int64_t primaryFinger_ = -1;
  std::map<std::int32_t, SDL_GameController*> controllers_;
  std::int32_t activePad_ = -1;
  bool controllerSystem_ = false;
};

}  // namespace wb
