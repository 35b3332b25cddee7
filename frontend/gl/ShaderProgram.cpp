/*
 * Compiles a vertex and a fragment source behind the shared version line, links them and keeps the
 * program with a cache of uniform locations. A build replaces the held program only once the new
 * one has linked, so a failed rebuild leaves the old one usable. The calls need a current GL
 * context.
 */
#include "frontend/gl/ShaderProgram.hpp"

#include <string>
#include <vector>

#include "frontend/gl/Shaders.hpp"
#include "platform/core/Log.hpp"

namespace frontend {

namespace {
GLuint compile(std::string_view name, GLenum stage, const char* source) {
    GLuint s = glCreateShader(stage);
    const char* parts[] = {shaders::kVersionLine, source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one byte, so text.data() is a terminated string even when the driver has no
        // message.
        std::vector<char> text(std::size_t(len > 1 ? len : 1));
        glGetShaderInfoLog(s, GLsizei(text.size()), nullptr, text.data());
        vt::Log::error("shader " + std::string(name) + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                       " does not compile: " + text.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::build(std::string_view name, const char* vs, const char* fs) {
    // Both stages compile before either is checked, so one attempt logs the errors of both.
    GLuint v = compile(name, GL_VERTEX_SHADER, vs);
    GLuint f = compile(name, GL_FRAGMENT_SHADER, fs);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Still attached, the shaders are only marked here; GL frees them along with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetProgramInfoLog(p, sizeof text, nullptr, text);
        vt::Log::error("shader " + std::string(name) + " does not link: " + text);
        glDeleteProgram(p);
        return false;
    }
    if (program_) glDeleteProgram(program_);
    program_ = p;
    // Locations belong to one link and may differ in the next.
    uniforms_.clear();
    return true;
}

GLint ShaderProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = program_ ? glGetUniformLocation(program_, name) : -1;
    // A miss is stored as -1 too, so GL is asked once per name and build.
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace frontend
