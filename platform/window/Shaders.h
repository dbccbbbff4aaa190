#pragma once

#include <string>
#include <vector>

namespace wb {

// The renderer's GLSL programs. Bodies carry no #version line: the same text compiles as
// GLSL 3.30 core on the desktop and GLSL ES 3.00 on the phone, with the version (and the ES
// default precision) prepended at run time by withVersion(). A program built in variants
// lists the #define lines of each; the same text then compiles with any of them.
struct ShaderSource {
  const char* name;
  const char* vertex;
  const char* fragment;
  std::vector<std::string> variants = {};
};

enum class GlslDialect { Core330, Es300 };

const std::vector<ShaderSource>& shaderSources();
const ShaderSource* shaderSource(const std::string& name);  // nullptr for unknown names
// The version line, then `defines`, then the body.
std::string withVersion(const char* body, GlslDialect dialect, const std::string& defines = "");

// The "mesh" program's variants: a surface pattern (0 none, then 1 to kMeshPatterns - 1 in the
// order meshPattern() names them) and how the surface is lit.
enum class MeshLighting { Unlit, Lit, Shadowed };
inline constexpr int kMeshPatterns = 6;
std::string meshDefines(int pattern, MeshLighting lighting);

// The "ui" program's variants: one per kind of flat quad, numbered as its source says.
inline constexpr int kUiModes = 6;
// The pattern of a material's texture name; 0 for "" and unknown names.
int meshPattern(const std::string& texture);

}  // namespace wb
