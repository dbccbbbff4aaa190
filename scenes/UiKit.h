#pragma once

#include <functional>
#include <string>

#include "platform/runtime/Math.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"

namespace wb {

class Scene;
class SceneObject;
class Slider;

// Builders for the game's UI with one consistent look: dark translucent cards, rounded
// corners, an orange accent, touch-sized buttons (at least 96 reference units high). Every
// screen is laid out in a 1920 x 1080 reference canvas that scales to the screen.
namespace ui {

namespace palette {
inline const Color kBackdrop = Color::rgb(12, 16, 28, 0.72f);
inline const Color kCard = Color::rgb(24, 30, 48, 0.94f);
inline const Color kCardEdge = Color::rgb(48, 58, 88, 1);
inline const Color kAccent = Color::rgb(255, 140, 40);
inline const Color kAccentDark = Color::rgb(200, 96, 20);
inline const Color kGood = Color::rgb(70, 190, 110);
inline const Color kDanger = Color::rgb(225, 70, 70);
inline const Color kNeutral = Color::rgb(70, 82, 112);
inline const Color kText = Color::rgb(245, 247, 252);
inline const Color kMuted = Color::rgb(170, 180, 200);
inline const Color kGold = Color::rgb(255, 205, 60);
inline const Color kHudChip = Color::rgb(10, 14, 24, 0.6f);
}  // namespace palette

// Where an element sits: an anchor point on the parent (0,0 top-left .. 1,1 bottom-right),
// the offset of the element's same point from it, and its size, in reference units.
struct Place {
  Vec2 anchor{0.5f, 0.5f};
  Vec2 offset;
  Vec2 size{100, 100};
  bool stretch = false;      // fill the parent, `size` as an inset
  bool acrossWidth = false;  // span the parent's width less `size.x` at each side

  // A band as wide as the parent at any aspect (a top bar, a horizon), `h` high, its point at
  // height `anchorY` of the parent (0 top, 1 bottom) offset by `dy`.
  static Place row(float anchorY, float dy, float h, float inset = 0) {
    return {{0.5f, anchorY}, {0, dy}, {inset, h}, false, true};
  }

  static Place center(float dx, float dy, float w, float h) {
    return {{0.5f, 0.5f}, {dx, dy}, {w, h}};
  }
  static Place at(Vec2 anchor, float dx, float dy, float w, float h) {
    return {anchor, {dx, dy}, {w, h}};
  }
  static Place fill(float inset = 0) { return {{0, 0}, {}, {inset, inset}, true}; }
};

inline constexpr Vec2 kTopLeft{0, 0}, kTop{0.5f, 0}, kTopRight{1, 0}, kLeft{0, 0.5f},
    kCenter{0.5f, 0.5f}, kRight{1, 0.5f}, kBottomLeft{0, 1}, kBottom{0.5f, 1}, kBottomRight{1, 1};

enum class ButtonStyle { Primary, Secondary, Danger, Good, Ghost };

// `role` says which of the player's overlay settings (size, opacity, left-handed) it follows.
SceneObject& canvas(Scene& scene, const std::string& name, int sortOrder = 0,
                    Canvas::Role role = Canvas::Role::Screen);
SceneObject& node(SceneObject& parent, const std::string& name, const Place& place);
SceneObject& panel(SceneObject& parent, const std::string& name, const Place& place,
                   Color color = palette::kCard, float radius = 28, bool blocksTaps = true);
SceneObject& label(SceneObject& parent, const std::string& name, const std::string& text,
                   const Place& place, float fontSize = 44, Color color = palette::kText,
                   TextAlign align = TextAlign::Center, bool bold = false);
// The text of a label made by label().
TextLabel* labelOf(SceneObject& label);
SceneObject& image(SceneObject& parent, const std::string& name, const std::string& sprite,
                   const Place& place, Color tint = palette::kText);
// A button with a centred caption in a child "Text"; `onClick` may be empty (wired later).
SceneObject& button(SceneObject& parent, const std::string& name, const std::string& caption,
                    const Place& place, std::function<void()> onClick = {},
                    ButtonStyle style = ButtonStyle::Primary, float fontSize = 46);
// A round button showing a sprite icon.
SceneObject& iconButton(SceneObject& parent, const std::string& name, const std::string& sprite,
                        const Place& place, std::function<void()> onClick = {},
                        ButtonStyle style = ButtonStyle::Secondary);
Slider& slider(SceneObject& parent, const std::string& name, const Place& place, float min,
               float max, Color fill = palette::kAccent);
// A shade down the parent's left edge, as tall as the parent at any aspect and `width` wide,
// solid over its left third and fading smoothly to clear at its right edge; takes no taps.
SceneObject& sideShade(SceneObject& parent, const std::string& name, float width, Color color);
// A full-screen dimmer that takes every tap, with a centred card; returns the dimmer (the
// dialog's object to show and hide); the card is its child "Card".
SceneObject& dialog(SceneObject& parent, const std::string& name, const std::string& title,
                    Vec2 cardSize = {1000, 600});
SceneObject& card(SceneObject& dialog);
// A full-screen loading panel (inactive) with a title and a 0..100 bar, named `name`; the bar
// is its child "Bar".
SceneObject& loadingPanel(SceneObject& parent, const std::string& name, Slider*& bar);
// Makes `label` name the controls of the device used last (DevicePrompt: "{Heal}" is the heal
// key, "{pad:Heal}" its controller button); returns the label.
SceneObject& devicePrompt(SceneObject& label, const std::string& touch, const std::string& keyboard,
                          const std::string& pad);

}  // namespace ui
}  // namespace wb
