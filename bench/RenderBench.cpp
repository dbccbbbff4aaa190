// Cost of one window frame on the software rasterizer (Mesa llvmpipe), drawn, swapped and
// finished: a scene of 200 lit primitives under a full menu screen at 1280 x 720, and a real
// level frame (the first arena with its HUD, 20 or 200 enemies walking, the game stepped
// between frames untimed) at 1280 x 720 and 2400 x 1080. The floor is a frame that only
// clears and swaps at the same size, measured in the same run; `ratio_to_clear` is the frame
// time over that floor, `ms_per_frame` the frame time itself and `cpu_ms` the processor time
// the process's threads (the rasterizer's too) spent on it: on a shared machine a steadier
// figure than the wall time, and the share of a two-core budget it takes. `draw_calls` and
// `fragments` (those passing the depth test in every pass) come from the renderer's own
// counters, the fragments from one frame counted apart so the count's wait is not timed;
// `shadow_fragments` are those of the sun's pass in that frame and `ui_fragments` those of the
// canvases (that frame drawn again without them). A level frame without its canvases prices the
// UI: the difference to the same frame with them. Run it
// under `xvfb-run -s "-screen 0 2400x1080x24"` where there is no display.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchLevels.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/window/FrameRenderer.h"
#include "platform/window/GlApi.h"
#include "platform/window/GlWindow.h"
#include "scenes/UiKit.h"

namespace wb {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kLargestWidth = 2400, kLargestHeight = 1080;
constexpr int kObjects = 200;
constexpr int kFloorFrames = 60;

void buildBenchScene(Scene& s) {
  SceneObject& cam = s.create("Camera");
  cam.add<Camera>();
  cam.localPosition = {0, 6, -14};
  cam.localRotation = Quat::euler(20, 0);
  s.create("Sun").add<Light>().object().localRotation = Quat::euler(45, 30);
  const Primitive kinds[] = {Primitive::Box, Primitive::Sphere, Primitive::Capsule,
                             Primitive::Cylinder};
  for (int i = 0; i < kObjects; ++i) {
    SceneObject& o = s.create("Prop" + std::to_string(i));
    auto& m = o.add<MeshRenderer>();
    m.primitive = kinds[i % 4];
    m.material->color = Color::rgb(80 + (i * 37) % 170, 90 + (i * 53) % 150, 100 + (i * 71) % 140);
    m.material->texture = i % 3 == 0 ? "checker" : "";
    o.localPosition = {static_cast<float>(i % 20) * 1.6f - 15, 0.6f,
                       static_cast<float>(i / 20) * 1.8f};
    o.localRotation = Quat::euler(0, static_cast<float>(i) * 17);
  }
  using namespace ui;
  SceneObject& canvas = ui::canvas(s, "Canvas");
  SceneObject& card = panel(canvas, "Menu", Place::center(0, 0, 1100, 900));
  label(card, "Title", "SELECT LEVEL", Place::at(kTop, 0, 80, 1000, 110), 84, palette::kAccent,
        TextAlign::Center, true);
  for (int i = 0; i < 12; ++i)
    button(card, "Level" + std::to_string(i + 1), std::to_string(i + 1),
           Place::at(kTop, -375 + static_cast<float>(i % 4) * 250,
                     220 + static_cast<float>(i / 4) * 170, 200, 140),
           {}, i < 8 ? ButtonStyle::Good : ButtonStyle::Secondary, 60);
  slider(card, "Progress", Place::at(kBottom, 0, -170, 900, 32), 0, 100).setValue(60);
  button(card, "Back", "BACK", Place::at(kBottom, -220, -40, 380, 110), {}, ButtonStyle::Secondary);
  button(card, "Play", "PLAY", Place::at(kBottom, 220, -40, 380, 110));
  for (int i = 0; i < 6; ++i)
    iconButton(canvas, "Icon" + std::to_string(i), i % 2 ? "sound_on" : "music_on",
               Place::at(kTopRight, -60 - static_cast<float>(i) * 150, 60, 120, 120));
  label(canvas, "Money", "$ 12,450", Place::at(kTopLeft, 60, 60, 420, 90), 60, palette::kGold,
        TextAlign::Left, true);
}

// A hidden window as large as the largest frame, with the renderer and the benchmark scene,
// made once.
struct Bench {
  GlWindow window;
  std::unique_ptr<FrameRenderer> renderer;
  std::unique_ptr<Engine> engine;
  std::string error;

  Bench() {
    GlWindow::Options o;
    o.width = kLargestWidth, o.height = kLargestHeight, o.hidden = true;
    if (!window.open(o, error)) return;
    renderer = std::make_unique<FrameRenderer>();
    if (!renderer->init(window.dialect(), GlWindow::fontPath(), error)) {
      renderer.reset();
      return;
    }
    EngineConfig c;
    c.store = std::make_unique<MemorySettingsStore>();
    c.screenSize = {kWidth, kHeight};
    engine = std::make_unique<Engine>(std::move(c));
    engine->scenes().add("Bench", buildBenchScene);
    engine->startScene("Bench");
    engine->frame(1.0 / 60);
  }
  int width = kWidth, height = kHeight;
  void clearFrame() {
    glViewport(0, 0, width, height);
    glClearColor(0.1f, 0.1f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window.swap();
    glFinish();
  }
  void fullFrame() {
    renderer->render(engine->scene(), width, height);
    window.swap();
    glFinish();
  }
  static Bench& get() {
    static Bench bench;
    return bench;
  }
};

// Wall seconds per frame; `cpuSeconds` adds the processor time of every thread of the
// process (the rasterizer's included) over the frames.
double secondsOf(void (Bench::*frame)(), Bench& b, int frames, double* cpuSeconds = nullptr) {
  const std::clock_t cpuStart = std::clock();
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) (b.*frame)();
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (cpuSeconds) *cpuSeconds += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  return wall / frames;
}

void report(benchmark::State& state, double perFrame, double floor, Bench& b, double cpu = 0,
            bool shadowsCounted = false) {
  state.counters["ms_per_frame"] = perFrame * 1e3;
  if (cpu > 0) state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations()) * 1e3;
  state.counters["clear_ms"] = floor * 1e3;
  state.counters["ratio_to_clear"] = perFrame / floor;
  b.renderer->setCountFragments(true);
  b.fullFrame();
  state.counters["draw_calls"] = b.renderer->drawCalls();
  state.counters["fragments"] = static_cast<double>(b.renderer->fragments());
  if (shadowsCounted) {
    // The same frame again without the sun's pass: the difference is that pass's share.
    b.renderer->setShadows(false);
    b.fullFrame();
    b.renderer->setShadows(true);
    state.counters["shadow_fragments"] =
        state.counters["fragments"] - static_cast<double>(b.renderer->fragments());
  }
  // The same frame again without the canvases that draw now: what is left is the UI's share.
  std::vector<Canvas*> shown = b.engine->scene().findAll<Canvas>();
  std::erase_if(shown, [](Canvas* c) { return !c->enabled(); });
  for (Canvas* c : shown) c->setEnabled(false);
  b.fullFrame();
  for (Canvas* c : shown) c->setEnabled(true);
  b.renderer->setCountFragments(false);
  state.counters["ui_fragments"] =
      state.counters["fragments"] - static_cast<double>(b.renderer->fragments());
}

void BM_ClearAndSwap(benchmark::State& state) {
  Bench& b = Bench::get();
  if (!b.renderer) return state.SkipWithError(("no GL context: " + b.error).c_str());
  double total = 0;
  for (auto _ : state) total += secondsOf(&Bench::clearFrame, b, 1);
  state.counters["ms_per_frame"] = total / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK(BM_ClearAndSwap)->Unit(benchmark::kMillisecond);

void BM_Frame200PrimitivesAndMenu(benchmark::State& state) {
  Bench& b = Bench::get();
  if (!b.renderer) return state.SkipWithError(("no GL context: " + b.error).c_str());
  b.fullFrame();  // glyphs and sprite textures are made on the first frame
  double floor = secondsOf(&Bench::clearFrame, b, kFloorFrames);
  double total = 0;
  for (auto _ : state) total += secondsOf(&Bench::fullFrame, b, 1);
  report(state, total / static_cast<double>(state.iterations()), floor, b);
}
BENCHMARK(BM_Frame200PrimitivesAndMenu)->Unit(benchmark::kMillisecond);

// A level frame: args are the live enemies, the frame's width and height, the render scale in
// percent, shadows on (1) or off (0), as the player's graphics settings choose, and the UI drawn
// (1) or every canvas switched off (0).
void BM_LevelFrame(benchmark::State& state) {
  Bench& b = Bench::get();
  if (!b.renderer) return state.SkipWithError(("no GL context: " + b.error).c_str());
  auto level = levelWithEnemies(static_cast<int>(state.range(0)));
  b.width = static_cast<int>(state.range(1)), b.height = static_cast<int>(state.range(2));
  level->setScreenSize({static_cast<float>(b.width), static_cast<float>(b.height)});
  level->frame(1.0 / 60);
  if (state.range(5) == 0)
    for (Canvas* c : level->scene().findAll<Canvas>()) c->setEnabled(false);
  std::swap(b.engine, level);  // the bench scene comes back at the end
  b.renderer->setRenderScale(static_cast<float>(state.range(3)) / 100);
  b.renderer->setShadows(state.range(4) != 0);
  b.fullFrame();
  double floor = secondsOf(&Bench::clearFrame, b, kFloorFrames);
  double total = 0, cpu = 0;
  for (auto _ : state) {
    b.engine->frame(1.0 / 60);
    total += secondsOf(&Bench::fullFrame, b, 1, &cpu);
  }
  // The counted frame follows a step of the game, as every timed one does.
  b.engine->frame(1.0 / 60);
  report(state, total / static_cast<double>(state.iterations()), floor, b, cpu,
         state.range(4) != 0);
  std::swap(b.engine, level);
  b.width = kWidth, b.height = kHeight;
  b.renderer->setRenderScale(1);
  b.renderer->setShadows(true);
}
BENCHMARK(BM_LevelFrame)
    ->ArgNames({"enemies", "w", "h", "scale", "shadows", "ui"})
    ->Args({20, 1280, 720, 100, 1, 1})
    ->Args({20, 2400, 1080, 100, 1, 1})
    ->Args({200, 1280, 720, 100, 1, 1})
    ->Args({200, 2400, 1080, 100, 1, 1})
    ->Args({20, 1280, 720, 50, 1, 1})
    ->Args({20, 1280, 720, 50, 0, 1})
    ->Args({20, 1280, 720, 50, 1, 0})
    ->Args({20, 1280, 720, 100, 1, 0})
    ->Args({20, 1280, 720, 60, 1, 1})
    ->Args({20, 1280, 720, 70, 1, 1})
    ->Args({20, 1280, 720, 85, 1, 1})
    ->Args({20, 2400, 1080, 50, 1, 1})
    ->Args({20, 2400, 1080, 100, 0, 1})
    ->Args({200, 2400, 1080, 100, 0, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wb
