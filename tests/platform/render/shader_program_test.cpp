/*
 * Builds small shader programs on the shared GL context to check that compile errors say where
 * they arose, that defines reach the source, and how uniforms are looked up.
 */
#include "platform/render/shader_program.h"

#include "tests/platform/render/render_fixture.h"

namespace rs::testing {
namespace {

class ShaderProgramTest : public RenderTest {};

// The smallest valid vertex stage, for cases where only the fragment stage matters.
constexpr const char* kVertex = "void main() { gl_Position = vec4(0.0); }\n";

TEST_F(ShaderProgramTest, CompileErrorNamesTheProgramAndStage) {
  struct Case {
    const char* vertex;
    const char* fragment;
    const char* expected;
  };
  const Case cases[] = {
      {"void main() { gl_Position = nonsense; }\n", "out vec4 c; void main() { c = vec4(1.0); }\n",
       "shader 'broken': vertex stage:"},
      {kVertex, "out vec4 c; void main() { c = vec3(1.0); }\n", "shader 'broken': fragment stage:"},
  };
  for (const Case& c : cases) {
    // A new program for each case, so valid() cannot reflect an earlier build.
    ShaderProgram program;
    std::string error;
    EXPECT_FALSE(program.build("broken", GlDialect::Es300, "", c.vertex, c.fragment, &error));
    EXPECT_FALSE(program.valid());
    // Tests that the message starts with this prefix; what follows is left open, because compiler
    // wording differs between drivers.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
  }
}

TEST_F(ShaderProgramTest, DefinesReachTheSourceAndUnknownUniformsAreMinusOne) {
  ShaderProgram program;
  std::string error;
  // Without RED the other branch uses an undeclared name and fails to compile, so a successful
  // build proves the define arrived. The output uses uColour because a compiler may drop an unused
  // uniform, which would then also read as -1.
  const char* fragment =
      "uniform vec4 uColour; out vec4 c;\n"
      "void main() {\n#ifdef RED\n c = uColour;\n#else\n c = undefinedName;\n#endif\n}\n";
  ASSERT_TRUE(
      program.build("defines", GlDialect::Es300, "#define RED\n", kVertex, fragment, &error))
      << error;
  EXPECT_GE(program.uniform("uColour"), 0);
  EXPECT_EQ(program.uniform("uMissing"), -1);
}

}  // namespace
}  // namespace rs::testing
