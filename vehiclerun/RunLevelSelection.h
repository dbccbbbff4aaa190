#pragma once

#include <string>
#include <vector>

#include "platform/audio/SoundClip.h"
#include "platform/runtime/Behaviour.h"

namespace wb {

class SceneObject;
class Slider;

// The page of run levels that the vehicle shop's Next opens. Every level is open; a level
// button stores "Level" (counted from 1) and loads the run behind the loading bar. Back hands
// over to the vehicle shop, whose showroom camera is still on.
class RunLevelSelection : public Behaviour {
 public:
  int levelCount = 1;
  SceneObject* levelSelectionPanel = nullptr;
  SceneObject* levelSelectionScript = nullptr;
  SceneObject* shopPanel = nullptr;
  SceneObject* shopScript = nullptr;
  SceneObject* loading = nullptr;
  Slider* loadingbar = nullptr;
  SoundClip click{"click", {}, 44100};

  const char* className() const override { return "RunLevelSelection"; }
  void reflect(Reflection& r) override;
  void Awake() override;

  // The level number as text ("1" to levelCount); anything else is refused with a log line.
  void LoadLevel(const std::string& level);
  void BackButton();
};

}  // namespace wb
