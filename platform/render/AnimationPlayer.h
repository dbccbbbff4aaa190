#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Component.h"

namespace wb {

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
};

// Plays named clips on layers; it can report the clips playing on a layer with their lengths.
class AnimationPlayer : public Component {
 public:
  std::vector<std::vector<AnimationClip>> layers{1};
  float time = 0;

  std::vector<AnimationClip> clipsOnLayer(std::size_t layer) const {
    return layer < layers.size() ? layers[layer] : std::vector<AnimationClip>{};
  }
};

}  // namespace wb
