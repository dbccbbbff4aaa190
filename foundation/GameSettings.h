#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/InstanceSlot.h"

namespace wb {

// Puts the player's settings (foundation/SettingsTable.h) into effect in every scene: once
// when the scene starts, and again on Apply, which the settings screen calls after each change.
// Its read-outs show what the engine's services hold now (the mixer's volumes, the window's
// render scale, shadows and frame cap), so scenarios can see a setting arrive.
class GameSettings : public Behaviour {
 public:
  static inline InstanceSlot<GameSettings> instance;
  GameSettings() { instance.set(this); }

  const char* className() const override { return "GameSettings"; }
  void reflect(Reflection& r) override;
  void Start() override;
  void Update() override;

  void Apply();

  float musicVolume = 1;
  float effectsVolume = 1;
  bool renderScaleAuto = true;
  float renderScale = 1;
  bool shadows = true;
  int frameCap = 60;

 private:
  void readBack();
};

}  // namespace wb
