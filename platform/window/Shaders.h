#pragma once

#include <string>
#include <vector>

namespace wb {

// The renderer's GLSL programs. Bodies carry no #version line: the same text compiles as
// GLSL 3.30 core on the desktop and GLSL ES 3.00 on the phone, with the version (and the ES
// default precision) prepended at run time by withVersion().
struct ShaderSource {
  const char* name;
  const char* vertex;
  const char* fragment;
};

enum class GlslDialect { Core330, Es300 };

const std::vector<ShaderSource>& shaderSources();
const ShaderSource* shaderSource(const std::string& name);  // nullptr for unknown names
std::string withVersion(const char* body, GlslDialect dialect);

}  // namespace wb
