#pragma once
// Writes scene and template files (layout in SceneDocument.h). Output is deterministic: objects
// depth-first in sibling order with ids 1, 2, 3... in that order, keys in a fixed order, fields in
// registration order, floats in their shortest exact form, lists of numbers on one line.

#include <string>
#include <vector>

#include "platform/serialize/Json.h"
#include "platform/serialize/SceneDocument.h"

namespace sf {

class Scene;
class SceneObject;

class SceneWriter {
public:
    // Every root of `scene` and their subtrees.
    static std::string WriteScene(const Scene& scene);
    // `root` and its subtree as a template.
    static std::string WriteTemplate(const SceneObject& root);
    // Throws SceneFileError when a value cannot be written (a reference to an object outside the
    // written ones, an asset without a name, an enum value without a name).
    static Json ToJson(const std::vector<const SceneObject*>& roots, SceneFileKind kind);
    // Two-space indentation; arrays of numbers, strings and booleans stay on one line.
    static std::string Format(const Json& json);
};

}  // namespace sf
