#pragma once

#include <string>

namespace wb {

class ControlLayoutEditor;
class Scene;

// The control layout editor on three canvases of its own from `sortOrder` up, named `prefix` +
// "SampleCanvas", "Canvas" and "ControlsCanvas". With a prefix it is an overlay, built hidden
// and opened over the screens under it; without one it is the whole scene.
ControlLayoutEditor& buildControlLayoutEditor(Scene& scene, const std::string& prefix,
                                              int sortOrder);

}  // namespace wb
