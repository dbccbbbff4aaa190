#include "platform/runtime/Engine.h"

#include <algorithm>

#include "platform/physics/PhysicsWorld.h"

namespace wb {

Engine::Engine(EngineConfig config)
    : store_(std::move(config.store)),
      audio_(config.audio ? std::move(config.audio) : std::make_unique<AudioDevice>()),
      app_(config.app ? std::move(config.app) : std::make_unique<AppServices>()),
      random_(config.seed),
      screenSize_(config.screenSize),
      asyncLoadFrames_(std::max(0, config.asyncLoadFrames)),
      physicsFactory_(std::move(config.physicsFactory)),
      scene_(std::make_unique<Scene>(*this, "")) {
  scene_->goLive();
  store_->reportNoticesTo([this](const std::string& text) { notify(text); });
}

Engine::~Engine() {
  scene_.reset();
  // The store outlives the other services; what it says while closing goes nowhere.
  store_->reportNoticesTo({});
}

void Engine::notify(const std::string& text) {
  notices_.post(text, time_.realTime);
  log_.line("Notice: " + text);
}

bool Engine::loadScene(const std::string& name) {
  if (!scenes_.find(name)) {
    log_.line("No scene named \"" + name + "\"");
    return false;
  }
  pendingScene_ = name;
  return true;
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(const std::string& name) {
  auto load = std::make_shared<AsyncLoad>();
  load->sceneName = name;
  if (!scenes_.find(name)) {
    log_.line("No scene named \"" + name + "\"");
    return load;  // never progresses: a missing scene is a build fault, not a crash
  }
  asyncLoads_.push_back(load);
  if (asyncLoadFrames_ == 0) pollAsyncLoads();
  return load;
}

bool Engine::startScene(const std::string& name) {
  if (inFrame_) return loadScene(name);
  if (!scenes_.find(name)) {
    log_.line("No scene named \"" + name + "\"");
    return false;
  }
  replaceScene(name);
  return true;
}

void Engine::replaceScene(const std::string& requested) {
  const std::string name = requested;  // may refer to pendingScene_, cleared below
  pendingScene_.clear();
  asyncLoads_.clear();
  scene_.reset();  // the old scene is gone before the new one wakes, as instance slots expect
  scene_ = std::make_unique<Scene>(*this, name);
  // Waits set while the scene wakes count from the frame after this one.
  scene_->routines().beginFrame(time_.frameCount);
  if (physicsFactory_) scene_->setPhysics(physicsFactory_(*scene_));
  (*scenes_.find(name))(*scene_);
  scene_->goLive();
}

void Engine::pollAsyncLoads() {
  for (auto& load : asyncLoads_) {
    if (load->isDone) continue;
    float step = asyncLoadFrames_ == 0 ? 1.0f : 0.9f / static_cast<float>(asyncLoadFrames_);
    load->progress = std::min(0.9f, load->progress + step);
    if (load->progress >= 0.9f - 1e-6f && load->allowSceneActivation) {
      load->progress = 1;
      load->isDone = true;
      pendingScene_ = load->sceneName;
    }
  }
}

void Engine::frame(double realDeltaTime) {
  inFrame_ = true;
  time_.advance(realDeltaTime);
  if (!pendingScene_.empty()) replaceScene(pendingScene_);
  Scene& s = *scene_;
  s.routines().beginFrame(time_.frameCount);
  if (s.physics()) s.physics()->step(time_.deltaTime);
  s.runStarts();
  menuFocus_.update(*this);
  s.runUpdates();
  s.routines().tick(time_);
  pollAsyncLoads();
  s.processDestroys(time_.deltaTime);
  audio_->update(s);
  input_.endFrame();
  inFrame_ = false;
  // Observers run between frames, so they may start scenes and drive the engine.
  for (std::size_t i = 0; i < observers_.size(); ++i) observers_[i]();
}

void Engine::notifyFocus(bool focused) {
  if (!focused) input_.releaseAll();
  scene_->notifyFocus(focused);
}

void Engine::notifyPadRemoved() {
  input_.setPadConnected(false);
  // Focus comes straight back: the level stays paused until the player resumes it.
  notifyFocus(false);
  notifyFocus(true);
}

}  // namespace wb
