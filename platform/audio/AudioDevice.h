#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "platform/audio/SoundClip.h"

namespace wb {

class Scene;

// Where sound goes. Every device counts one-shot plays per clip name, so tests and scenarios
// can see what was heard; the window back end also mixes them. The null device only counts.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // One-shots are the sound effects (music loops on its sources): while `muted` answers true
  // none plays, nor counts. The game hands in its player's effects switch.
  void muteEffectsWhile(std::function<bool()> muted) { effectsMuted_ = std::move(muted); }
  bool effectsMuted() const { return effectsMuted_ && effectsMuted_(); }

  // The player's volumes, 0..1: effects scale every one-shot, music every looping source. A
  // volume of 0 silences like the switch: nothing plays, nothing counts.
  void setMusicVolume(float v) { musicVolume_ = std::clamp(v, 0.0f, 1.0f); }
  void setEffectsVolume(float v) { effectsVolume_ = std::clamp(v, 0.0f, 1.0f); }
  float musicVolume() const { return musicVolume_; }
  float effectsVolume() const { return effectsVolume_; }

  void playOneShot(const SoundClip& clip, float volume) {
    if (effectsMuted() || effectsVolume_ <= 0) return;
    ++plays_[clip.name];
    mixOneShot(clip, volume * effectsVolume_);
  }
  // Called once per frame: looping sources (music) on active objects keep playing.
  virtual void update(Scene&) {}

  int playCount(const std::string& clipName) const {
    auto it = plays_.find(clipName);
    return it == plays_.end() ? 0 : it->second;
  }
  const std::map<std::string, int>& playCounts() const { return plays_; }
  void clearCounts() { plays_.clear(); }

 protected:
  virtual void mixOneShot(const SoundClip&, float /*volume*/) {}

 private:
  std::map<std::string, int> plays_;
  std::function<bool()> effectsMuted_;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
};

}  // namespace wb
