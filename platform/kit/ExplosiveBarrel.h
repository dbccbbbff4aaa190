#pragma once

#include "platform/audio/SoundClip.h"
#include "platform/kit/DamageInfo.h"
#include "platform/runtime/Behaviour.h"

namespace wb {

class SoundSource;

// A barrel that blows up when shot to 0 hit points: everything that can be hurt within
// `radius` metres takes explosion damage falling off with distance (full at the centre, a
// quarter at the edge), once per target (an enemy through its nearest body part), and dynamic
// bodies are thrown outwards. Blasts reach other barrels, so they chain.
class ExplosiveBarrel : public Behaviour, public DamageReceiver {
 public:
  const char* className() const override { return "ExplosiveBarrel"; }
  void reflect(Reflection& r) override;
  void Update() override;

  float hitPoints = 25;
  float radius = 6;
  float damage = 160;
  float force = 60;
  SoundSource* source = nullptr;
  SoundClip explosionSound;

  void receiveDamage(const DamageInfo& info) override;
  bool exploded() const { return exploded_; }
  void explode(bool byPlayer);

 private:
  bool exploded_ = false;
  bool byPlayer_ = false;
  float fuse_ = 0;
  SceneObject* blast_ = nullptr;
  float blastAge_ = 0;
};

}  // namespace wb
