#pragma once

namespace wb {

class AudioScript;
class Scene;
class SceneObject;

// The sound objects of a front-end scene: a looping music object and the sound-effects object
// with the scene's AudioScript under it, so muting effects is deactivating that one object.
// Both are roots; the screen's behaviour switches them from the stored settings.
struct FrontendSounds {
  SceneObject* backgroundMusic = nullptr;
  SceneObject* soundEffects = nullptr;
  AudioScript* audio = nullptr;
};

FrontendSounds addFrontendSounds(Scene& scene, float musicRootHz);

}  // namespace wb
