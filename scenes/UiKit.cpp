/*
 * Builds UI objects under a given parent by stacking small builders. node() creates the object and
 * places its rectangle, then panel(), label(), image() and slider() each add a component to a
 * node, and the buttons, dialog and loading panel are put together from those. canvas() makes the
 * root that a screen hangs from. Nothing is kept here between calls: callers get references into
 * the scene and use them to wire scripts, change text or show and hide things.
 */
#include "scenes/UiKit.h"

#include "platform/runtime/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DevicePrompt.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace wb::ui {
namespace {

// Turns a Place into anchors. `stretch` is tested first and so wins over `acrossWidth`; it uses
// only size.x, as the inset, and ignores anchor, offset and size.y.
void applyPlace(RectTransform& rt, const Place& p) {
  if (p.stretch) {
    rt.fill(p.size.x);
    return;
  }
  if (p.acrossWidth) {
    // Anchors at x 0 and 1 make the width follow the parent, so sizeDelta.x is what to add to the
    // parent's width. An inset of 40 gives -80: 1840 wide in a 1920 parent. offset.x is not used.
    rt.anchorMin = {0, p.anchor.y}, rt.anchorMax = {1, p.anchor.y}, rt.pivot = p.anchor;
    rt.anchoredPosition = {0, p.offset.y}, rt.sizeDelta = {-2 * p.size.x, p.size.y};
    return;
  }
  rt.at(p.anchor, p.offset, p.size);
}

Color styleColor(ButtonStyle s) {
  switch (s) {
    case ButtonStyle::Primary:
      return palette::kAccent;
    case ButtonStyle::Secondary:
      return palette::kNeutral;
    case ButtonStyle::Danger:
      return palette::kDanger;
    case ButtonStyle::Good:
      return palette::kGood;
    case ButtonStyle::Ghost:
      return Color::rgb(255, 255, 255, 0.12f);
  }
  // Reached only by a value outside the enumerators; leaving `default` out of the switch lets a
  // compiler warn when a new style has no case.
  return palette::kAccent;
}

}  // namespace

SceneObject& canvas(Scene& scene, const std::string& name, int sortOrder, Canvas::Role role) {
  SceneObject& c = scene.create(name);
  Canvas& layout = c.add<Canvas>();
  layout.sortOrder = sortOrder;
  layout.role = role;
  c.add<RectTransform>().fill();
  return c;
}

SceneObject& node(SceneObject& parent, const std::string& name, const Place& place) {
  SceneObject& o = parent.scene().create(name, &parent);
  applyPlace(o.add<RectTransform>(), place);
  return o;
}

SceneObject& panel(SceneObject& parent, const std::string& name, const Place& place, Color color,
                   float radius, bool blocksTaps) {
  SceneObject& o = node(parent, name, place);
  Image& img = o.add<Image>();
  img.color = color;
  img.cornerRadius = radius;
  img.raycastTarget = blocksTaps;
  return o;
}

SceneObject& label(SceneObject& parent, const std::string& name, const std::string& text,
                   const Place& place, float fontSize, Color color, TextAlign align, bool bold) {
  SceneObject& o = node(parent, name, place);
  TextLabel& t = o.add<TextLabel>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  t.align = align;
  t.bold = bold;
  return o;
}

SceneObject& image(SceneObject& parent, const std::string& name, const std::string& sprite,
                   const Place& place, Color tint) {
  SceneObject& o = node(parent, name, place);
  Image& img = o.add<Image>();
  img.sprite.name = sprite;
  // The sprite gets the place's size as its own, so `place` should carry a real width and height
  // here and not the inset of Place::fill().
  img.sprite.size = place.size;
  img.color = tint;
  img.raycastTarget = false;
  return o;
}

namespace {

// A panel in the style's colour that runs `onClick` when tapped.
SceneObject& tappable(SceneObject& parent, const std::string& name, const Place& place,
                      ButtonStyle style, float radius, std::function<void()> onClick) {
  // Relies on panel()'s default of blocking taps: the button's graphic has to be a raycast target.
  SceneObject& o = panel(parent, name, place, styleColor(style), radius);
  Button& b = o.add<Button>();
  b.targetGraphic = o.get<Image>();
  // An empty function is left out of the list because calling an empty std::function throws.
  if (onClick) b.onClick.push_back(std::move(onClick));
  return o;
}

}  // namespace

SceneObject& button(SceneObject& parent, const std::string& name, const std::string& caption,
                    const Place& place, std::function<void()> onClick, ButtonStyle style,
                    float fontSize) {
  // Corners are half the height up to a cap of 30: a 40 high button is fully rounded at 20, a 120
  // high one gets 30 and not 60.
  SceneObject& o =
      tappable(parent, name, place, style, std::min(place.size.y * 0.5f, 30.f), std::move(onClick));
  label(o, "Text", caption, Place::fill(), fontSize, palette::kText, TextAlign::Center, true);
  return o;
}

SceneObject& iconButton(SceneObject& parent, const std::string& name, const std::string& sprite,
                        const Place& place, std::function<void()> onClick, ButtonStyle style) {
  SceneObject& o = tappable(parent, name, place, style, place.size.y * 0.5f, std::move(onClick));
  // Sized by the shorter side so the icon stays inside an oblong button; 130 x 130 gives a 78 unit
  // icon.
  float icon = std::min(place.size.x, place.size.y) * 0.6f;
  image(o, "Icon", sprite, Place::center(0, 0, icon, icon));
  return o;
}

Slider& slider(SceneObject& parent, const std::string& name, const Place& place, float min,
               float max, Color fill) {
  SceneObject& o = node(parent, name, place);
  Slider& s = o.add<Slider>();
  s.minValue = min;
  s.maxValue = max;
  s.fillColor = fill;
  return s;
}

SceneObject& sideShade(SceneObject& parent, const std::string& name, float width, Color color) {
  SceneObject& o = image(parent, name, "fade_right", Place::at(kLeft, 0, 0, width, 100), color);
  RectTransform& rt = *o.get<RectTransform>();
  rt.anchorMin = {0, 0}, rt.anchorMax = {0, 1}, rt.pivot = {0, 0.5f};
  rt.sizeDelta = {width, 0};
  return o;
}

SceneObject& dialog(SceneObject& parent, const std::string& name, const std::string& title,
                    Vec2 cardSize) {
  SceneObject& dim = panel(parent, name, Place::fill(), palette::kBackdrop, 0, true);
  SceneObject& c =
      panel(dim, "Card", Place::center(0, 0, cardSize.x, cardSize.y), palette::kCard, 36);
  if (!title.empty())
    label(c, "Title", title, Place::at(kTop, 0, 70, cardSize.x - 80, 90), 60, palette::kText,
          TextAlign::Center, true);
  return dim;
}

// Finds the card by the name dialog() gave it and dereferences the result unchecked, so pass only
// an object that dialog() returned and keep the name "Card" the same in both.
SceneObject& card(SceneObject& dialog) {
  return *dialog.findChild("Card");
}

SceneObject& loadingPanel(SceneObject& parent, const std::string& name, Slider*& bar) {
  SceneObject& p = panel(parent, name, Place::fill(), Color::rgb(10, 12, 20, 0.97f), 0, true);
  label(p, "Title", "LOADING", Place::center(0, -80, 900, 110), 72, palette::kText,
        TextAlign::Center, true);
  // Hands the bar back through the reference, so a caller can pass a script's own Slider pointer
  // and have it filled in.
  bar = &slider(p, "Bar", Place::center(0, 60, 900, 36), 0, 100);
  p.setActive(false);
  return p;
}

TextLabel* labelOf(SceneObject& label) {
  return label.get<TextLabel>();
}

SceneObject& devicePrompt(SceneObject& label, const std::string& touch, const std::string& keyboard,
                          const std::string& pad) {
  // `label` must already carry a TextLabel, as one made by label() does, since the prompt is
  // pointed at that component.
  DevicePrompt& p = label.add<DevicePrompt>();
  p.label = label.get<TextLabel>();
  p.touchText = touch, p.keyboardText = keyboard, p.padText = pad;
  return label;
}

}  // namespace wb::ui
