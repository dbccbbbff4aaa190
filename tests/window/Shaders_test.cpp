/*
 * Checks that every shader program compiles in both GLSL dialects and in each of its variants. The
 * offline test writes the versioned text to a temporary file and runs glslangValidator on it; the
 * live tests build the same sources in a real context and compare a frame drawn by desktop GL with
 * one drawn by OpenGL ES. Tests that need a missing tool or context go through the skip macro.
 */
#include "platform/window/Shaders.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/window/GlProgram.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/SkipUnlessCi.h"
#include "tests/window/RenderFixture.h"

namespace wb {
namespace {

namespace fs = std::filesystem;

struct Stage {
  const char* extension;
  // A pointer to member, so one loop can read either stage's text as s.*(stage.text).
  const char* ShaderSource::*text;
};
constexpr Stage kStages[] = {{"vert", &ShaderSource::vertex}, {"frag", &ShaderSource::fragment}};

// Compiles one stage with the reference compiler; returns its messages when it fails.
std::string validate(const std::string& text, const std::string& file) {
  // The process id keeps parallel test runs (other build trees) from sharing a file.
  fs::path path = fs::temp_directory_path() / (std::to_string(::getpid()) + "_" + file);
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // compiler opens the file.
  std::ofstream(path) << text;
  std::string command = "glslangValidator " + path.string() + " 2>&1";
  std::string output;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) output += buf;
    // pclose waits for the compiler to end, so the file is removed only after it was read.
    int status = pclose(p);
    fs::remove(path);
    // A failure without messages still returns a non-empty string, because the caller takes "" to
    // mean success.
    return status == 0 ? "" : output.empty() ? "failed" : output;
  }
  return "could not run glslangValidator";
}

// A program's variants, or its plain text when it has none.
std::vector<std::string> variantsOf(const ShaderSource& s) {
  // One empty variant makes the callers' loops run once for a program without variants, instead of
  // skipping it.
  return s.variants.empty() ? std::vector<std::string>{""} : s.variants;
}

TEST(Shaders, EveryProgramCompilesAsGlsl330CoreAndAsGlslEs300InEveryVariant) {
  if (std::system("glslangValidator --version > /dev/null 2>&1") != 0)
    WB_SKIP_UNLESS_CI() << "glslangValidator is not installed (Debian: glslang-tools)";
  ASSERT_FALSE(shaderSources().empty());
  for (const ShaderSource& s : shaderSources())
    for (const std::string& defines : variantsOf(s))
      for (GlslDialect d : {GlslDialect::Core330, GlslDialect::Es300})
        for (const Stage& stage : kStages) {
          // glslangValidator picks the stage from the extension, as in wb_mesh_es.frag.
          std::string file = std::string("wb_") + s.name +
                             (d == GlslDialect::Es300 ? "_es." : "_core.") + stage.extension;
          EXPECT_EQ(validate(withVersion(s.*(stage.text), d, defines), file), "")
              << file << " with\n"
              << defines;
        }
}

TEST(Shaders, MeshVariantsCoverEveryPatternAndLightingOnce) {
  const ShaderSource* mesh = shaderSource("mesh");
  ASSERT_NE(mesh, nullptr);
  // The set drops duplicates, so equal sizes mean that no variant is listed twice.
  std::set<std::string> distinct(mesh->variants.begin(), mesh->variants.end());
  EXPECT_EQ(distinct.size(), mesh->variants.size());
  EXPECT_EQ(mesh->variants.size(), static_cast<std::size_t>(kMeshPatterns * 3));
  struct Case {
    const char* texture;
    int pattern;
  } cases[] = {{"", 0}, {"checker", 1}, {"waves", 5}, {"no such", 0}};
  for (const Case& c : cases) EXPECT_EQ(meshPattern(c.texture), c.pattern) << c.texture;
}

TEST(Shaders, VersionLineComesFirstWithEsPrecision) {
  std::string es = withVersion("void main() {}", GlslDialect::Es300);
  // Searching backwards from position 0 can only match at the start, which makes this a prefix
  // test.
  EXPECT_EQ(es.rfind("#version 300 es\n", 0), 0u);
  EXPECT_NE(es.find("precision highp float;"), std::string::npos);
  EXPECT_EQ(withVersion("x", GlslDialect::Core330), "#version 330 core\nx");
  EXPECT_EQ(withVersion("x", GlslDialect::Core330, "#define A\n"),
            "#version 330 core\n#define A\nx");
  EXPECT_EQ(shaderSource("no such shader"), nullptr);
}

using LiveShaders = RenderFixture;

TEST_F(LiveShaders, EveryProgramBuildsInTheRunningContextInEveryVariant) {
  ASSERT_FALSE(shaderSources().empty());
  for (const ShaderSource& s : shaderSources())
    for (const std::string& defines : variantsOf(s)) {
      GlProgram p;
      std::string error;
      EXPECT_TRUE(p.build(s, GlslDialect::Core330, error, defines)) << error;
    }
}

// The phone's dialect for real: an ES 3.0 context (Mesa offers one through EGL) builds every
// program and draws the showcase (world, sprites, UI, text) as the desktop context does.
TEST_F(LiveShaders, Es300ContextDrawsTheSameFrameAsTheCoreContext) {
  OffscreenRenderer es;
  std::string error;
  if (!es.open(error, GlslDialect::Es300))
    WB_SKIP_UNLESS_CI() << "no OpenGL ES 3.0 context: " << error;
  registerRenderShowcaseScenes(engine);
  engine.startScene("RenderShowcase");
  engine.setScreenSize({480, 270});
  // One frame runs before both renders and none between them, so both contexts draw the same scene
  // state.
  engine.frame(1.0 / 60);
  std::vector<std::uint8_t> core = gl->render(engine.scene(), 480, 270);
  std::vector<std::uint8_t> mobile = es.render(engine.scene(), 480, 270);
  ASSERT_EQ(core.size(), mobile.size());
  double difference = 0;
  // The bytes are promoted to int before the subtraction, so a darker core pixel gives a negative
  // number and does not wrap round.
  for (std::size_t i = 0; i < core.size(); ++i) difference += std::abs(core[i] - mobile[i]);
  EXPECT_LT(difference / static_cast<double>(core.size()), 1.0) << "mean difference per channel";
}

}  // namespace
}  // namespace wb
