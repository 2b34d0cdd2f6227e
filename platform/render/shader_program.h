// A linked vertex + fragment program. Sources are written in GLSL ES 3.00 without a #version
// line; the program adds the one the context speaks, so the same text runs on desktop GL 3.3.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/render_context.h"

namespace rs {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  ShaderProgram(ShaderProgram&& other) noexcept;
  ShaderProgram& operator=(ShaderProgram&& other) noexcept;
  ~ShaderProgram();

  // `defines` is prepended after the version line ("#define SKINNED\n"). On failure returns false
  // and `error` names the program and carries the driver's log.
  bool build(std::string_view name, GlDialect dialect, std::string_view defines,
             std::string_view vertexSource, std::string_view fragmentSource, std::string* error);

  bool valid() const { return id_ != 0; }
  void use() const;
  // -1 when the program has no such uniform (the driver dropped it or it was never declared);
  // the glUniform calls ignore -1, so callers need not check.
  int uniform(const char* name) const;
  unsigned id() const { return id_; }

 private:
  unsigned id_ = 0;
  mutable std::unordered_map<std::string, int> uniforms_;
};

}  // namespace rs
