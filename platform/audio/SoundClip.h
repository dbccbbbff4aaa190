#pragma once

#include <memory>
#include <string>
#include <vector>

namespace wb {

// A sound: mono float samples at `sampleRate`. The name is what plays are counted under,
// normally the field that holds the clip ("clickSound").
struct SoundClip {
  std::string name;
  std::shared_ptr<const std::vector<float>> samples;
  int sampleRate = 44100;

  bool empty() const { return !samples || samples->empty(); }
  double lengthSeconds() const { return empty() ? 0.0 : double(samples->size()) / sampleRate; }
};

}  // namespace wb
