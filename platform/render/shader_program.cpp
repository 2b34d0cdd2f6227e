/*
 * Builds GLSL text into a linked GL program and owns its id. build() puts one header before both
 * stages, compiles them, links them, and swaps the result in only once linking has succeeded.
 * uniform() answers from a name-to-location cache that belongs to that one program, so a
 * successful build clears it and a move takes it along. A context must be current for building,
 * for use and for destroying an object that holds a program.
 */
#include "platform/render/shader_program.h"

#include <utility>

#include "platform/render/gl_api.h"

namespace rs {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // GL's length counts the closing NUL and is 0 when there is no log; the trailing NULs and
  // newlines are trimmed below.
  std::string log(static_cast<size_t>(length > 1 ? length : 1), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, log.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, log.data());
  }
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

// The explicit lengths mean neither view needs a closing NUL. Returns 0 on failure with the shader
// already deleted.
GLuint compile(GLenum stage, std::string_view header, std::string_view source, std::string* log) {
  GLuint shader = glCreateShader(stage);
  const char* parts[] = {header.data(), source.data()};
  const GLint lengths[] = {static_cast<GLint>(header.size()), static_cast<GLint>(source.size())};
  glShaderSource(shader, 2, parts, lengths);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    *log = infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : id_(std::exchange(other.id_, 0)), uniforms_(std::move(other.uniforms_)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
  if (this != &other) {
    if (id_) glDeleteProgram(id_);
    id_ = std::exchange(other.id_, 0);
    uniforms_ = std::move(other.uniforms_);
  }
  return *this;
}

ShaderProgram::~ShaderProgram() {
  if (id_) glDeleteProgram(id_);
}

bool ShaderProgram::build(std::string_view name, GlDialect dialect, std::string_view defines,
                          std::string_view vertexSource, std::string_view fragmentSource,
                          std::string* error) {
  std::string header = dialect == GlDialect::Es300 ? "#version 300 es\n" : "#version 330 core\n";
  header += "precision highp float;\nprecision highp int;\n";
  header += defines;
  std::string log;
  GLuint vertex = compile(GL_VERTEX_SHADER, header, vertexSource, &log);
  if (!vertex) {
    if (error) *error = "shader '" + std::string(name) + "': vertex stage: " + log;
    return false;
  }
  GLuint fragment = compile(GL_FRAGMENT_SHADER, header, fragmentSource, &log);
  if (!fragment) {
    glDeleteShader(vertex);
    if (error) *error = "shader '" + std::string(name) + "': fragment stage: " + log;
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here; GL frees them with the program, so both
  // paths below have just the program to look after.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    if (error) *error = "shader '" + std::string(name) + "': link: " + infoLog(program, true);
    glDeleteProgram(program);
    return false;
  }
  // Reached only after a good link, so a failed rebuild leaves the previous program usable.
  if (id_) glDeleteProgram(id_);
  id_ = program;
  uniforms_.clear();
  return true;
}

void ShaderProgram::use() const {
  glUseProgram(id_);
}

int ShaderProgram::uniform(const char* name) const {
  auto found = uniforms_.find(name);
  if (found != uniforms_.end()) return found->second;
  int location = glGetUniformLocation(id_, name);
  // A location of -1 is cached too, so a missing uniform costs one driver query per build.
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace rs
