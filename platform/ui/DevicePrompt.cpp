/*
 * Each update picks one of three texts by the device used last, expands its braces through format
 * and writes the label only when the result differs. Formatting is repeated every time because the
 * bindings may have changed since.
 */
#include "platform/ui/DevicePrompt.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/KeyBindings.h"
#include "platform/ui/TextLabel.h"

namespace wb {
void DevicePrompt::reflect(Reflection& r) {
  WB_REF(r, label);
  WB_FIELD(r, touchText);
  WB_FIELD(r, keyboardText);
  WB_FIELD(r, padText);
}

void DevicePrompt::Update() {
  if (!label) return;
  const InputDevice device = input().lastDevice();
  const std::string& text = device == InputDevice::Touch     ? touchText
                            : device == InputDevice::Gamepad ? padText
                                                             : keyboardText;
  std::string shown = format(text, input().bindings());
  if (label->text != shown) label->text = std::move(shown);
}

std::string DevicePrompt::format(const std::string& text, const KeyBindings& bindings) {
  static constexpr std::string_view kPad = "pad:";
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    // With no '{' left, or one that is not closed, the loop ends and the return copies the
    // remainder as it stands.
    const std::size_t open = text.find('{', at), close = text.find('}', open);
    if (open == std::string::npos || close == std::string::npos) break;
    std::string name = text.substr(open + 1, close - open - 1);
    const bool pad = name.starts_with(kPad);
    // Only the lookup name loses its prefix; an unknown name is copied from text, so its "pad:"
    // stays.
    if (pad) name.erase(0, kPad.size());
    out += text.substr(at, open - at);
    if (std::optional<Action> action = actionFromName(name))
      out += pad ? padButtonCaption(padButtonFor(*action)) : keyCaption(bindings.key(*action));
    else
      out += text.substr(open, close - open + 1);
    at = close + 1;
  }
  return out + text.substr(at);
}

}  // namespace wb
