#pragma once
// A linked vertex + fragment program with its uniform locations looked up once by name.
#include <string>
#include <string_view>
#include <unordered_map>

#include "frontend/gl/Gl.hpp"

namespace frontend {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False, with the compiler's message in the log, when either stage or the link fails.
    bool build(std::string_view name, const char* vertexSource, const char* fragmentSource);
    bool valid() const { return program_ != 0; }
    void use() const { glUseProgram(program_); }
    // -1 for a uniform the program does not use (GL ignores writes to -1).
    GLint uniform(const char* name);

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace frontend
