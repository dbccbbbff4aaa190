#pragma once

namespace wb {

class ControlsScreen;
class SceneObject;

// The controls screen on `panel` (a full-screen node), run by `script`: both stay hidden until
// it opens, when it hides `returnPanel` and `returnScript` (either may be null) until Back.
ControlsScreen& buildControlsScreen(SceneObject& panel, SceneObject& script,
                                    SceneObject* returnPanel, SceneObject* returnScript);

}  // namespace wb
