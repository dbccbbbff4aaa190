/*
 * Draws small user interfaces off screen and checks the pixels that come out. The fixture sets up
 * a canvas with a dark backdrop; each test adds elements in reference units, renders, and then
 * samples points or counts pixels close to a colour. At 1920 x 1080 reference units equal pixels,
 * so most tests use their layout numbers directly as sample positions; tests at other sizes ask
 * the layout for the rectangle on screen. Several tests change an element and render again to
 * compare the two results.
 */
#include "platform/window/UiRenderer.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiLayout.h"
#include "tests/window/RenderFixture.h"

namespace wb {
namespace {

const Color kBackground = Color::rgb(20, 20, 30);
const Color kButtonColor = Color::rgb(40, 160, 90);
const Color kWhite{1, 1, 1, 1};

// A 1920 x 1080 reference canvas with a full-screen dark backdrop; elements are placed in
// reference units and checked in the pixels of the rendered screen.
struct UiRender : RenderFixture {
  SceneObject* canvas = nullptr;

  void SetUp() override {
    RenderFixture::SetUp();
    // Returning early in the base SetUp does not stop this override, so without a renderer no
    // scene is built and canvas stays null.
    if (!gl) return;
    start([&](Scene& s) {
      canvas = &s.create("Canvas");
      canvas->add<Canvas>();
      canvas->add<RectTransform>().fill();
      element("Backdrop", {0, 0}, {1920, 1080}).add<Image>().color = kBackground;
    });
  }
  // Positions run right and down from the parent's top left corner. A null parent means the
  // fixture's canvas; a test with a second canvas passes that one.
  SceneObject& element(const std::string& name, Vec2 topLeft, Vec2 size,
                       SceneObject* parent = nullptr) {
    SceneObject& o = engine.scene().create(name, parent ? parent : canvas);
    o.add<RectTransform>().at({0, 0}, topLeft, size);
    return o;
  }
  SceneObject& button(const std::string& caption, Vec2 topLeft, Vec2 size) {
    SceneObject& b = element("Button", topLeft, size);
    Image& img = b.add<Image>();
    img.color = kButtonColor;
    img.cornerRadius = 20;
    // The button tints this image, so the colour set above is what shows in the normal state.
    b.add<Button>().targetGraphic = &img;
    SceneObject& text = engine.scene().create("Text", &b);
    text.add<RectTransform>().fill();
    TextLabel& t = text.add<TextLabel>();
    t.text = caption;
    t.fontSize = 60;
    t.color = kWhite;
    return b;
  }
  // The result is dereferenced unchecked, so the object needs a rectangle. It follows the engine's
  // current screen size, which must therefore be set first.
  Rect screenRect(SceneObject& o) { return *UiLayout::rectOf(o, engine.screenSize()); }
};

TEST_F(UiRender, ButtonFillsItsRectangleWithItsColourAndItsLabelDrawsWhiteText) {
  SceneObject& b = button("PLAY", {660, 440}, {600, 200});
  Pixels px = render(1280, 720);
  // The scale is 1280 / 1920 = 2/3, so the button starts at x = 440 and is 400 pixels wide; the
  // sample at x = 460 lies left of the caption.
  Rect r = screenRect(b);
  // Just inside the left edge, clear of the centred caption and the rounded corners.
  EXPECT_TRUE(Pixels::near(px.at(r.x + 20, r.y + r.h / 2), kButtonColor))
      << printColor(px.at(r.x + 20, r.y + r.h / 2));
  EXPECT_TRUE(Pixels::near(px.at(r.x - 10, r.y + r.h / 2), kBackground)) << "nothing outside";
  int textPixels = px.count(r, kWhite, 0.1f);
  EXPECT_GT(textPixels, 300) << "the caption is drawn";
  // The counted strip runs from the top of the screen to 12 pixels above the button.
  EXPECT_EQ(px.count({0, 0, 1280, r.y - 12}, kWhite, 0.1f), 0) << "and only inside the button";
}

TEST_F(UiRender, ButtonTintFollowsPressedAndDisabledStates) {
  SceneObject& b = button("", {660, 440}, {600, 200});
  Button& button = *b.get<Button>();
  render(1280, 720);
  Rect r = screenRect(b);
  // Each call renders anew, so the sample shows the state set just before it. The empty caption
  // keeps letters away from the centre.
  auto centre = [&] { return render(1280, 720).at(r.x + r.w / 2, r.y + r.h / 2); };
  Color normal = centre();
  button.pressed = true;
  Color pressed = centre();
  EXPECT_NEAR(pressed.g, normal.g * button.pressedTint.g, 0.02f);
  button.pressed = false;
  button.interactable = false;
  Color disabled = centre();
  EXPECT_LT(disabled.g, normal.g * 0.8f) << "disabled tint darkens and fades";
}

TEST_F(UiRender, TextIsRenderedAtFontSizeTimesCanvasScale) {
  SceneObject& label = element("Label", {0, 0}, {1920, 1080});
  TextLabel& t = label.add<TextLabel>();
  t.text = "H";
  t.fontSize = 200;
  auto glyphHeight = [&](int w, int h) {
    Pixels px = render(w, h);
    // With no white row found, the height comes out as -1 - h + 1 = -h, which fails the checks
    // below.
    int top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
      if (px.count({0, static_cast<float>(y), static_cast<float>(w), 1}, kWhite, 0.3f) > 0)
        top = std::min(top, y), bottom = std::max(bottom, y);
    return bottom - top + 1;
  };
  int full = glyphHeight(1920, 1080);
  int half = glyphHeight(960, 540);
  // 200 units times 0.73 gives 146 pixels at full scale.
  EXPECT_NEAR(full, 146, 6) << "a capital H is about 0.73 em in this font";
  EXPECT_NEAR(half, full / 2.0, 2) << "half the screen, half the pixels";
}

TEST_F(UiRender, TextAlignsLeftCentreAndRightInsideItsRectangle) {
  struct Case {
    TextAlign align;
    // The box runs from x = 200 to 1720 with its middle at 960. A narrow "I" therefore starts at
    // about 200, a little before 1720, or a little before 960.
    float expectedLeft;  // screen pixels at 1920 x 1080
  };
  for (const Case& c :
       {Case{TextAlign::Left, 200}, Case{TextAlign::Right, 1700}, Case{TextAlign::Center, 950}}) {
    SceneObject& label = element("Label", {200, 400}, {1520, 200});
    TextLabel& t = label.add<TextLabel>();
    t.text = "I";
    t.fontSize = 120;
    t.align = c.align;
    Pixels px = render(1920, 1080);
    int left = -1;
    for (int x = 0; x < 1920 && left < 0; ++x)
      if (px.count({static_cast<float>(x), 400, 1, 200}, kWhite, 0.3f) > 0) left = x;
    EXPECT_NEAR(left, c.expectedLeft, 25) << static_cast<int>(c.align);
    engine.scene().destroy(label);
    // The old label has to be gone before the next case draws, or its letter could be found first.
    engine.frame(1.0 / 60);
  }
}

// Money chips and price tags hold one unbreakable word; a long amount must stay in its box.
TEST_F(UiRender, WordWiderThanItsBoxShrinksToFitAndAFittingWordKeepsItsSize) {
  auto inkSpan = [&](const std::string& text, float boxWidth) {
    SceneObject& label = element("Label", {400, 400}, {boxWidth, 200});
    TextLabel& t = label.add<TextLabel>();
    t.text = text;
    t.fontSize = 120;
    t.align = TextAlign::Right;
    Pixels px = render(1920, 1080);
    int left = 1920, right = -1, top = 1080, bottom = -1;
    // The rows reach 100 pixels above and below the box, so ink that spills out vertically is
    // measured as well.
    for (int y = 300; y < 700; ++y)
      for (int x = 0; x < 1920; ++x)
        if (Pixels::near(px.at(static_cast<float>(x), static_cast<float>(y)), kWhite, 0.3f))
          left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
          bottom = std::max(bottom, y);
    engine.scene().destroy(label);
    engine.frame(1.0 / 60);
    return std::array<int, 3>{left, right, bottom - top + 1};
  };
  auto [wideLeft, wideRight, wideHeight] = inkSpan("1234567$", 300);
  EXPECT_GE(wideLeft, 400) << "the long word starts inside the box";
  EXPECT_LE(wideRight, 700);
  auto [fitLeft, fitRight, fitHeight] = inkSpan("12$", 300);
  EXPECT_GE(fitLeft, 400);
  // Both texts ask for size 120 in a box 300 wide, so a clear difference in height shows that only
  // the long one was shrunk.
  EXPECT_GT(fitHeight, wideHeight + 20) << "only the word that does not fit is made smaller";
  EXPECT_NEAR(fitRight, 700, 20) << "still right-aligned";
}

TEST_F(UiRender, SliderFillsByItsNormalizedValue) {
  SceneObject& o = element("Bar", {160, 500}, {1600, 40});
  Slider& s = o.add<Slider>();
  // 50 out of 0 to 200 is a quarter, so the fill ends at 160 + 400 = 560. The samples at 480 and
  // 640 lie on either side of that edge.
  s.minValue = 0, s.maxValue = 200;
  s.setValue(50);
  s.fillColor = Color::rgb(250, 60, 60);
  s.backgroundColor = Color::rgb(60, 60, 250);
  Pixels px = render(1920, 1080);
  EXPECT_TRUE(Pixels::near(px.at(160 + 1600 * 0.20f, 520), s.fillColor));
  EXPECT_TRUE(Pixels::near(px.at(160 + 1600 * 0.30f, 520), s.backgroundColor));
  EXPECT_TRUE(Pixels::near(px.at(160 + 1600 * 0.90f, 520), s.backgroundColor));
}

// The player's HUD opacity: every colour a faded canvas draws (image, slider, text) is blended
// at that share over what lies under it; the backdrop's canvas keeps its own.
TEST_F(UiRender, ACanvasOpacityFadesImagesSlidersAndText) {
  SceneObject& hud = engine.scene().create("Hud");
  // The higher order draws this canvas over the backdrop's.
  hud.add<Canvas>().sortOrder = 1;
  hud.add<RectTransform>().fill();
  element("Patch", {100, 100}, {400, 300}, &hud).add<Image>().color = kWhite;
  Slider& bar = element("Bar", {100, 600}, {800, 40}, &hud).add<Slider>();
  // With both parts the same colour, the sample does not depend on the slider's value.
  bar.backgroundColor = bar.fillColor = kWhite;
  TextLabel& text = element("Text", {1000, 100}, {800, 300}, &hud).add<TextLabel>();
  text.text = "100";
  text.fontSize = 200;
  text.color = kWhite;
  // Half white over the backdrop is the mean of the two: for red, (20 + 255) / 2 = 137.5 out of
  // 255.
  const Color half{(kBackground.r + 1) / 2, (kBackground.g + 1) / 2, (kBackground.b + 1) / 2, 1};
  for (float opacity : {1.0f, 0.5f}) {
    SCOPED_TRACE(opacity);
    hud.get<Canvas>()->opacity = opacity;
    const Color expected = opacity == 1 ? kWhite : half;
    Pixels px = render(1920, 1080);
    EXPECT_TRUE(Pixels::near(px.at(300, 250), expected)) << printColor(px.at(300, 250));
    EXPECT_TRUE(Pixels::near(px.at(500, 620), expected)) << printColor(px.at(500, 620));
    // At full opacity the digits are pure white; at half, not one pixel may come close to it.
    EXPECT_EQ(px.count({1000, 100, 800, 300}, kWhite, 0.1f) > 0, opacity == 1);
    EXPECT_GT(px.count({1000, 100, 800, 300}, expected, 0.1f), 300) << "the digits";
    EXPECT_TRUE(Pixels::near(px.at(1500, 900), kBackground)) << "the backdrop's canvas";
  }
}

TEST_F(UiRender, ImageFillAmountKeepsOnlyTheLeftPart) {
  SceneObject& o = element("Fill", {200, 200}, {1000, 300});
  Image& img = o.add<Image>();
  img.color = Color::rgb(250, 200, 40);
  // 0.4 of 1000 units puts the edge at x = 600, between the samples at 550 and 650.
  img.fillAmount = 0.4f;
  Pixels px = render(1920, 1080);
  EXPECT_TRUE(Pixels::near(px.at(200 + 1000 * 0.35f, 350), img.color));
  EXPECT_TRUE(Pixels::near(px.at(200 + 1000 * 0.45f, 350), kBackground));
}

TEST_F(UiRender, KnownSpriteDrawsItsShapeAndUnknownNamesDrawTheWholeRectangle) {
  SceneObject& star = element("Star", {200, 200}, {400, 400});
  Image& a = star.add<Image>();
  a.sprite.name = "star";
  a.color = Color::rgb(255, 210, 60);
  SceneObject& other = element("Other", {1000, 200}, {400, 400});
  Image& b = other.add<Image>();
  b.sprite.name = "no_such_sprite";
  b.color = Color::rgb(90, 200, 250);
  Pixels px = render(1920, 1080);
  EXPECT_TRUE(Pixels::near(px.at(400, 400), a.color)) << "the star's centre";
  EXPECT_TRUE(Pixels::near(px.at(215, 585), kBackground)) << "a corner outside the star";
  EXPECT_TRUE(Pixels::near(px.at(1200, 400), b.color));
  // This point is only 20 pixels below the top edge, so a shape with a margin or a rounded outline
  // could miss it.
  EXPECT_TRUE(Pixels::near(px.at(1200, 220), b.color)) << "unknown: the rectangle, edge to edge";
}

// The damage arc bulges above its square's centre; turned, it points the way it is turned.
TEST_F(UiRender, RotatedSpriteTurnsClockwiseAboutItsCentre) {
  const Color red = Color::rgb(235, 40, 30);
  const float turns[] = {0, 90, 180, -90};
  for (float turn : turns) {
    SceneObject& o = element("Arc", {560, 140}, {800, 800});
    Image& arc = o.add<Image>();
    arc.sprite.name = "damage_arc";
    arc.color = red;
    arc.rotation = turn;
    Pixels px = render(1920, 1080);
    // The arc's middle is 0.3 of the half side (120 units) off the centre (960, 540).
    const Vec2 top{960, 420}, right{1080, 540}, bottom{960, 660}, left{840, 540};
    // A positive turn is clockwise: 90 moves the arc from the top to the right, and -90 falls
    // through to the left.
    const Vec2 expected = turn == 0 ? top : turn == 90 ? right : turn == 180 ? bottom : left;
    // Exactly one of the four points may be red, so an arc left in its old place fails too.
    for (Vec2 p : {top, right, bottom, left})
      EXPECT_EQ(Pixels::near(px.at(p.x, p.y), red), p.x == expected.x && p.y == expected.y)
          << "turned " << turn << ", at " << p.x << ", " << p.y;
    engine.scene().destroy(o);
    engine.frame(1.0 / 60);
  }
}

TEST_F(UiRender, RoundedCornersLeaveTheCornerPixelUncovered) {
  SceneObject& o = element("Card", {400, 300}, {800, 400});
  Image& img = o.add<Image>();
  img.color = Color::rgb(230, 230, 240);
  img.cornerRadius = 80;
  Pixels px = render(1920, 1080);
  // The corner's circle has its centre at (480, 380) and a radius of 80. This point is 78 pixels
  // away on both axes, about 110 in all, and so lies outside it.
  EXPECT_FALSE(Pixels::near(px.at(402, 302), img.color, 0.1f)) << "cut corner";
  EXPECT_TRUE(Pixels::near(px.at(480, 380), img.color)) << "inside the rounding";
  EXPECT_TRUE(Pixels::near(px.at(800, 302), img.color)) << "straight top edge";
}

// Translucent layers of different kinds blend in the order they are drawn where they overlap,
// though the renderer gathers each kind into few draws: a later panel must not join the draw of
// an earlier one past the sprite between them.
TEST_F(UiRender, OverlappingLayersOfDifferentKindsBlendInDrawOrder) {
  const Color red = Color::rgb(230, 40, 40, 0.5f), green = Color::rgb(40, 220, 60, 0.5f),
              blue = Color::rgb(40, 60, 230, 0.5f);
  // The layers share one rectangle, so only the order of creation decides which is drawn on top.
  auto layer = [&](const char* name, Color c, const std::string& sprite) {
    Image& img = element(name, {560, 140}, {800, 800}).add<Image>();
    img.color = c;
    img.sprite.name = sprite;
  };
  layer("Under", red, "");
  layer("Middle", green, "circle");
  layer("Over", blue, "");
  // A panel apart from the stack blends once.
  SceneObject& aside = element("Aside", {40, 40}, {300, 300});
  aside.add<Image>().color = red;
  Pixels px = render(1920, 1080);
  // Ordinary alpha blending, applied once per layer from the bottom up. The blue channel goes 30,
  // 35, 47.5, 138.75 out of 255. Were the blue panel drawn before the green circle, it would end
  // at 96.25, far outside the tolerance.
  auto blend = [](Color dst, Color src) {
    return Color{dst.r + (src.r - dst.r) * src.a, dst.g + (src.g - dst.g) * src.a,
                 dst.b + (src.b - dst.b) * src.a, 1};
  };
  const Color expected = blend(blend(blend(kBackground, red), green), blue);
  EXPECT_TRUE(Pixels::near(px.at(960, 540), expected, 0.03f))
      << printColor(px.at(960, 540)) << " for " << printColor(expected);
  EXPECT_TRUE(Pixels::near(px.at(190, 190), blend(kBackground, red), 0.03f));
}

// Buttons apart share their draws (drop shadow, edge, fill, caption), however many there are.
TEST_F(UiRender, ButtonsApartShareTheirDraws) {
  // Kept between calls, so the second call adds eleven buttons to the first one. They stand 300
  // units apart and measure 250 x 150, so none touches another.
  int shown = 0;
  auto drawsWith = [&](int buttons) {
    for (; shown < buttons; ++shown)
      button(std::to_string(shown),
             {100 + 300 * static_cast<float>(shown % 6), 100 + 300 * static_cast<float>(shown / 6)},
             {250, 150});
    render(1920, 1080);
    return gl->frame()->drawCalls();
  };
  const int one = drawsWith(1);
  // The backdrop is drawn in both frames, so its share of the count cancels out.
  EXPECT_EQ(drawsWith(12), one);
}

// The controller's focus is a gold frame just outside the focused button, drawn only once the
// controller was used and gone again after the mouse moves.
TEST_F(UiRender, ControllerFocusFramesTheFocusedButtonOnlyAfterTheControllerIsUsed) {
  SceneObject& b = button("", {660, 440}, {600, 200});
  // The rectangle is needed before the first render, so the size and one frame of layout are set
  // up here.
  engine.setScreenSize({1280, 720});
  engine.frame(1.0 / 60);
  Rect r = screenRect(b);
  const Color gold = Color::rgb(255, 205, 60);
  auto frameShown = [&] {
    Pixels px = render(1280, 720);
    // The strip starts 12 pixels above the button and is 10 high, so it ends 2 pixels short of it
    // and counts none of the button's own edge.
    return px.count({r.x - 12, r.y - 12, r.w + 24, 10}, gold, 0.1f) > 100;
  };
  EXPECT_FALSE(frameShown());
  engine.input().padButton(PadButton::DpadDown, true);
  engine.frame(1.0 / 60);
  ASSERT_EQ(engine.menuFocus().focused(), &b);
  EXPECT_TRUE(frameShown());
  engine.input().addMouseMotion(5, 0);
  EXPECT_FALSE(frameShown()) << "the mouse hides it";
}

}  // namespace
}  // namespace wb
