#pragma once

namespace wb {

class AudioScript;
class Scene;
class SceneObject;

// The sound objects of a scene: a looping music object and the sound-effects object with the
// scene's AudioScript under it (every clip it plays), so muting effects is deactivating that one
// object. Both are roots; the scene's behaviour switches them from the stored settings.
struct SceneSounds {
  SceneObject* backgroundMusic = nullptr;
  SceneObject* soundEffects = nullptr;
  AudioScript* audio = nullptr;
};

SceneSounds addSceneSounds(Scene& scene, float musicRootHz);

}  // namespace wb
