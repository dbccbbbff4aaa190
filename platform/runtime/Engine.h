#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/runtime/AppServices.h"
#include "platform/runtime/AsyncLoad.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Notices.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneRegistry.h"
#include "platform/runtime/Time.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/MenuFocus.h"

namespace wb {

class PhysicsWorld;

struct EngineConfig {
  std::unique_ptr<SettingsStore> store;  // required
  std::unique_ptr<AudioDevice> audio;    // null device when absent
  std::unique_ptr<AppServices> app;      // recording services when absent
  std::uint32_t seed = 1;
  Vec2 screenSize{1920, 1080};
  // Frames an asynchronous load takes before it can activate (0: done at once).
  int asyncLoadFrames = 6;
  // Makes the physics world of each new scene; none when absent.
  std::function<std::unique_ptr<PhysicsWorld>(Scene&)> physicsFactory;
};

// Owns every service and the current scene, and runs the frame. Behaviours reach it through
// their object; there are no other globals. Frame order: pending scene change, physics step
// and trigger events, Start of new behaviours, the controller's menu focus, Update, due
// routines and delayed calls, async loads polled, deferred destroys. The back end renders
// after frame() returns.
class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  SettingsStore& store() { return *store_; }
  AudioDevice& audio() { return *audio_; }
  AppServices& app() { return *app_; }
  Log& log() { return log_; }
  const Notices& notices() const { return notices_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  const Time& time() const { return time_; }
  SceneRegistry& scenes() { return scenes_; }
  Resources& resources() { return resources_; }
  MenuFocus& menuFocus() { return menuFocus_; }

  float timeScale() const { return time_.timeScale; }
  void setTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }

  Vec2 screenSize() const { return screenSize_; }
  void setScreenSize(Vec2 size) { screenSize_ = size; }

  Scene& scene() { return *scene_; }
  // Replaces the current scene at the start of the next frame. False (and a log line) when
  // no scene has that name.
  bool loadScene(const std::string& name);
  std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
  // Replaces the scene right now: for start-up, tests and drivers, between frames. Asked from
  // inside a frame (a behaviour), it acts as loadScene, since the scene running the frame
  // must outlive it.
  bool startScene(const std::string& name);
  const std::string& pendingSceneName() const { return pendingScene_; }

  // Tells the player something whatever scene is up: a toast in the window and a
  // "Notice: ..." log line. The store's trouble arrives here.
  void notify(const std::string& text);

  void frame(double realDeltaTime);
  void notifyFocus(bool focused);
  // The controller in use went away: play pauses as it does when the window loses focus.
  void notifyPadRemoved();
  // Runs after each frame, once the frame's input edges are cleared: what an observer feeds
  // (a key press, a scene start) counts for the next frame.
  void addFrameObserver(std::function<void()> observer) {
    observers_.push_back(std::move(observer));
  }

 private:
  void replaceScene(const std::string& name);
  void pollAsyncLoads();

  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<AppServices> app_;
  Log log_;
  Notices notices_;
  Random random_;
  Input input_;
  Time time_;
  SceneRegistry scenes_;
  Resources resources_;
  Vec2 screenSize_;
  int asyncLoadFrames_;
  std::function<std::unique_ptr<PhysicsWorld>(Scene&)> physicsFactory_;
  // Before the scene, which its slot's guard sits in, so it outlives the scene.
  MenuFocus menuFocus_;
  std::unique_ptr<Scene> scene_;
  std::string pendingScene_;
  std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
  std::vector<std::function<void()>> observers_;
  bool inFrame_ = false;
};

}  // namespace wb
