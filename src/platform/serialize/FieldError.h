#pragma once

#include <stdexcept>
#include <string>

namespace sf {

// A value that does not fit its field. `path` locates it inside the field ("[2].name"); readers
// prepend to it as the error travels out, and the scene reader adds file, object and component.
class FieldValueError : public std::runtime_error {
public:
    explicit FieldValueError(const std::string& message, std::string path = {})
        : std::runtime_error(message), path_(std::move(path)) {}
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A scene or template file that cannot be loaded. The message names the file and, where they apply,
// the object (id and name), the component and the field.
class SceneFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace sf
