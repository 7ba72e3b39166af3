/*
 * Builds a GL program from two source strings and sets its uniforms by name. The constructor
 * compiles, links and throws on failure, so an existing object holds a linked program. Each Set
 * goes through Location, which asks GL once per name and then answers from the map. GL applies
 * uniform values to the program in use, so Use has to come before Set.
 */
#include "platform/render/gl/ShaderProgram.h"

#include <stdexcept>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl/Gl.h"

namespace sf {

namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte is kept, so an empty log still reads as a valid empty string.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

GLuint Compile(const std::string& name, GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log has to be fetched before the shader is deleted.
        std::string log = ShaderLog(shader);
        glDeleteShader(shader);
        throw std::runtime_error("shader '" + name + "' (" +
                                 (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 ") does not compile: " + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string name, const char* vertexSource, const char* fragmentSource)
    : name_(std::move(name)) {
    GLuint vs = Compile(name_, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    // A throwing constructor never runs the destructor, so the vertex shader is freed here if the
    // fragment shader fails.
    try {
        fs = Compile(name_, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        // Link logs longer than 2047 characters are cut off.
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        glDeleteProgram(program_);
        throw std::runtime_error("shader '" + name_ + "' does not link: " + log);
    }
}

ShaderProgram::~ShaderProgram() {
    if (program_ != 0)
        glDeleteProgram(program_);
}

void ShaderProgram::Use() const {
    glUseProgram(program_);
}

int ShaderProgram::Location(std::string_view uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end())
        return it->second;
    // GL needs a terminated string, which a string_view doesn't promise. A result of -1 is cached
    // too, so absent uniforms aren't looked up again.
    std::string key(uniform);
    int location = glGetUniformLocation(program_, key.c_str());
    locations_.emplace(std::move(key), location);
    return location;
}

void ShaderProgram::Set(std::string_view u, int v) {
    glUniform1i(Location(u), v);
}
void ShaderProgram::Set(std::string_view u, float v) {
    glUniform1f(Location(u), v);
}
void ShaderProgram::Set(std::string_view u, const glm::vec2& v) {
    glUniform2fv(Location(u), 1, glm::value_ptr(v));
}
void ShaderProgram::Set(std::string_view u, const glm::vec3& v) {
    glUniform3fv(Location(u), 1, glm::value_ptr(v));
}
void ShaderProgram::Set(std::string_view u, const glm::vec4& v) {
    glUniform4fv(Location(u), 1, glm::value_ptr(v));
}
// GL_FALSE means no transposing: glm stores matrices by column, as GL expects.
void ShaderProgram::Set(std::string_view u, const glm::mat3& v) {
    glUniformMatrix3fv(Location(u), 1, GL_FALSE, glm::value_ptr(v));
}
void ShaderProgram::Set(std::string_view u, const glm::mat4& v) {
    glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace sf
