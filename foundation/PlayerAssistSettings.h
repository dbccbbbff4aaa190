#pragma once

namespace wb {

class Engine;

// The player's aim-assist level from the settings ("Settings.AimAssist"): 0 off, 1 low, 2 high.
int aimAssistSetting(Engine& engine);

// The player's CONTROLS SIZE ("Settings.ControlsSize") as a factor over the touch controls
// built-in sizes, as their canvas applies it.
float touchControlsSize(Engine& engine);

// The player's vibration switch ("Settings.Vibration") over every pulse the engine sends, in
// every scene. It reads the stored value at each pulse, so a flip holds from the next one on.
void followVibrationSetting(Engine& engine);

}  // namespace wb
