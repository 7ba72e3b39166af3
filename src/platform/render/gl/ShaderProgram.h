#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace sf {

// A linked GLSL ES 3.00 program with its uniform locations looked up once per name. Attribute
// locations are fixed by `layout(location = N)` in the sources (see GlMeshCache::Attribute).
class ShaderProgram {
public:
    // Throws std::runtime_error naming `name` and carrying the compiler's log on failure.
    ShaderProgram(std::string name, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    unsigned id() const { return program_; }
    // -1 for uniforms the program does not use (setting those does nothing).
    int Location(std::string_view uniform);

    void Set(std::string_view uniform, int value);
    void Set(std::string_view uniform, float value);
    void Set(std::string_view uniform, const glm::vec2& value);
    void Set(std::string_view uniform, const glm::vec3& value);
    void Set(std::string_view uniform, const glm::vec4& value);
    void Set(std::string_view uniform, const glm::mat3& value);
    void Set(std::string_view uniform, const glm::mat4& value);

private:
    std::string name_;
    unsigned program_ = 0;
    // Found by name without making a string: a program has a few dozen uniforms at most.
    std::map<std::string, int, std::less<>> locations_;
};

}  // namespace sf
