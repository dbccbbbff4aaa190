#pragma once

namespace wb {

// Whether a window can open here: a desktop session (DISPLAY or WAYLAND_DISPLAY) natively, a
// page with a document in the web build (under Node there is none, so it plays headless).
bool hasDisplay();

}  // namespace wb
