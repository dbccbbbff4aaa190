/*
 * Plays the game's sound through SDL: the audio callback pulls samples from a Mixer, while the
 * game side hands that mixer one-shots and, at each update, the current list of loops. mixer_
 * exists only once the output has opened; while it is null, playing and updating do nothing.
 */
#include "platform/window/SdlAudioDevice.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/audio/SoundSource.h"
#include "platform/runtime/Scene.h"
#include "platform/window/StderrCapture.h"

namespace wb {

SdlAudioDevice::SdlAudioDevice() {
  // Stderr is held back while the device opens: on success the captured text is passed on, on
  // failure the single line below replaces it.
  StderrCapture capture;
  std::string problem = open();
  std::string chatter = capture.finish();
  if (problem.empty())
    std::fputs(chatter.c_str(), stderr);
  else
    std::fprintf(stderr, "audio: no sound device (%s); the game plays silent\n", problem.c_str());
}

std::string SdlAudioDevice::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioDevice::callback;
  want.userdata = this;
  // Rate and channel count may come back changed, hence the reads from `have`; the format may not,
  // so callback() can write floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) {
    std::string problem = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return problem;
  }
  // Channel count and mixer must be set before unpausing, as the callback uses both from then on.
  channels_ = have.channels;
  mixer_ = std::make_unique<Mixer>(have.freq);
  SDL_PauseAudioDevice(device_, 0);
  return "";
}

SdlAudioDevice::~SdlAudioDevice() {
  if (device_ == 0) return;
  // Closing ends the callbacks before the mixer and buffer they use are destroyed.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::callback(void* userdata, unsigned char* stream, int bytes) {
  auto* self = static_cast<SdlAudioDevice*>(userdata);
  auto* out = reinterpret_cast<float*>(stream);
  // 8192 bytes of stereo floats are 8192 / 4 / 2 = 1024 frames.
  int frames = bytes / static_cast<int>(sizeof(float)) / self->channels_;
  self->mono_.resize(static_cast<std::size_t>(frames));
  self->mixer_->mix(self->mono_.data(), frames);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < self->channels_; ++c) out[i * self->channels_ + c] = self->mono_[i];
}

void SdlAudioDevice::mixOneShot(const SoundClip& clip, float volume) {
  if (mixer_) mixer_->play(clip, volume);
}

std::vector<Mixer::Loop> SdlAudioDevice::wantedLoops(const Scene& scene, float musicVolume) {
  std::vector<Mixer::Loop> loops;
  if (musicVolume <= 0) return loops;
  for (SoundSource* s : scene.findAll<SoundSource>())
    if (s->loop && s->enabled() && !s->clip.empty())
      loops.push_back({s, s->clip, s->volume * musicVolume});
  return loops;
}

void SdlAudioDevice::update(Scene& scene) {
  if (mixer_) mixer_->setLoops(wantedLoops(scene, musicVolume()));
}

}  // namespace wb
