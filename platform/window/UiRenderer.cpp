/*
 * Lays out the scene's elements for the given screen size and turns each into quads and text on
 * the batch, in layout order, so later elements cover earlier ones. Button tints are gathered
 * before the drawing starts, because a button may tint an image on another object. Sizes given in
 * reference units are multiplied by the element's scale, and colours by its canvas's opacity. The
 * batch must already have been begun with a y-down pixel projection; draw() flushes it at the end.
 */
#include "platform/window/UiRenderer.h"

#include <algorithm>
#include <map>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiLayout.h"
#include "platform/window/SpriteBatch.h"

namespace wb {
namespace {

Color multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A colour at the opacity of the element's canvas (the player's HUD opacity).
Color faded(const UiElement& e, Color c) {
  if (e.canvas) c.a *= e.canvas->opacity;
  return c;
}

constexpr float kShadowOffset = 6;  // reference units
constexpr float kShadowSoftness = 16;
constexpr float kShadowAlpha = 0.3f;

// Which button tints each image: its target graphic, or the image on the button's object.
std::map<const Image*, const Button*> tintingButtons(const std::vector<UiElement>& elements) {
  std::map<const Image*, const Button*> out;
  for (const UiElement& e : elements) {
    const Button* b = e.object->get<Button>();
    // A disabled button leaves its image untinted. If two buttons share an image, the later one in
    // layout order wins.
    if (!b || !b->enabled()) continue;
    const Image* target = b->targetGraphic ? b->targetGraphic : e.object->get<Image>();
    if (target) out[target] = b;
  }
  return out;
}

void drawImage(const UiElement& e, const Image& img, const Button* tint, SpriteBatch& batch) {
  Color c = multiply(img.color, img.sprite.tint);
  if (tint) c = multiply(c, tint->currentTint());
  c = faded(e, c);
  // Tested after the tint and the canvas opacity, so either of them can hide the image altogether.
  if (c.a <= 0) return;
  const float radius = img.cornerRadius * e.scale;
  if (!img.sprite.empty()) {
    batch.sprite(e.rect, img.sprite.name, c, img.fillAmount, img.rotation);
    return;
  }
  // The shadow lies under the whole shape and would show through a faint one, so only rounded
  // images above half opacity get it. Its strength follows the image: alpha 0.8 gives 0.24.
  if (radius > 0 && c.a > 0.5f) {
    Rect shadow = e.rect;
    shadow.y += kShadowOffset * e.scale;
    batch.roundedRect(shadow, Color{0, 0, 0, kShadowAlpha * c.a}, radius, kShadowSoftness * e.scale,
                      img.fillAmount);
  }
  batch.roundedRect(e.rect, c, radius, 1, img.fillAmount);
}

void drawSlider(const UiElement& e, const Slider& s, SpriteBatch& batch) {
  const Rect& r = e.rect;
  float radius = r.h * 0.5f;
  batch.roundedRect(r, faded(e, s.backgroundColor), radius);
  float t = std::clamp(s.normalized(), 0.0f, 1.0f);
  // At zero no fill is drawn at all. On a 200 by 20 track, t = 0.05 would give a width of 10,
  // which is raised to 20, a full circle.
  if (t > 0) {
    // The fill is its own pill, at least round at both ends once it has any width.
    Rect fill{r.x, r.y, std::max(r.w * t, std::min(r.h, r.w)), r.h};
    batch.roundedRect(fill, faded(e, s.fillColor), radius);
  }
  if (s.interactable) {
    // The knob is centred on the end of the value, so at 0 and 1 half of it hangs over the track.
    // A track 20 high gets a knob of 36, starting 8 above it.
    float d = r.h * 1.8f;
    Rect knob{r.x + r.w * t - d * 0.5f, r.y + (r.h - d) * 0.5f, d, d};
    Rect shadow = knob;
    shadow.y += 3 * e.scale;
    batch.roundedRect(shadow, faded(e, Color{0, 0, 0, 0.3f}), d * 0.5f, 8 * e.scale);
    batch.roundedRect(knob, faded(e, Color::rgb(250, 250, 252)), d * 0.5f);
  }
}

void drawText(const UiElement& e, const TextLabel& t, SpriteBatch& batch) {
  const Color color = faded(e, t.color);
  if (t.text.empty() || color.a <= 0) return;
  float px = t.fontSize * e.scale;
  if (t.bold) {
    Rect shadow = e.rect;
    // At least one pixel, so the shadow doesn't vanish behind the text at small scales.
    shadow.y += std::max(1.0f, 3 * e.scale);
    batch.text(shadow, t.text, px, true, Color{0, 0, 0, 0.3f * color.a}, t.align);
  }
  batch.text(e.rect, t.text, px, t.bold, color, t.align);
}

// The controller's focus: a gold frame just outside the control, over a dark one for contrast on
// light buttons.
void drawFocus(const UiElement& e, SpriteBatch& batch) {
  const Color gold = Color::rgb(255, 205, 60);
  const float gap = 8 * e.scale, t = std::max(4.0f, 8 * e.scale);
  const Rect r{e.rect.x - gap, e.rect.y - gap, e.rect.w + 2 * gap, e.rect.h + 2 * gap};
  auto frame = [&](Rect o, float thickness, Color c) {
    const float round = thickness * 0.5f;
    batch.roundedRect({o.x, o.y, o.w, thickness}, c, round);
    batch.roundedRect({o.x, o.y + o.h - thickness, o.w, thickness}, c, round);
    batch.roundedRect({o.x, o.y, thickness, o.h}, c, round);
    batch.roundedRect({o.x + o.w - thickness, o.y, thickness, o.h}, c, round);
  };
  const float edge = std::max(2.0f, 3 * e.scale);
  // The dark frame goes first so that the gold covers its middle. At scale 1 it is 14 thick
  // against 8, and shows 3 on both the outer and inner side.
  frame({r.x - edge, r.y - edge, r.w + 2 * edge, r.h + 2 * edge}, t + 2 * edge,
        Color{0.04f, 0.05f, 0.09f, 0.7f});
  frame(r, t, gold);
}

}  // namespace

void UiRenderer::draw(const Scene& scene, Vec2 screen, SpriteBatch& batch) {
  std::vector<UiElement> elements = UiLayout::layout(scene, screen);
  auto tints = tintingButtons(elements);
  for (const UiElement& e : elements) {
    if (const Image* img = e.object->get<Image>(); img && img->enabled()) {
      auto it = tints.find(img);
      drawImage(e, *img, it == tints.end() ? nullptr : it->second, batch);
    }
    if (const Slider* s = e.object->get<Slider>(); s && s->enabled()) drawSlider(e, *s, batch);
    if (const TextLabel* t = e.object->get<TextLabel>(); t && t->enabled()) drawText(e, *t, batch);
  }
  // A second pass after all elements, so that no later element covers the focus frame. Nothing is
  // drawn if the focused object isn't in the layout.
  if (const SceneObject* focus = scene.engine().menuFocus().shown(scene.engine()))
    for (const UiElement& e : elements)
      if (e.object == focus) drawFocus(e, batch);
  batch.flush();
}

}  // namespace wb
