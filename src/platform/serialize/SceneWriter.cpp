/*
 * Turns live objects into JSON text in three steps. ToJson() first walks the trees and gives every
 * object an id, then writes each object with those ids at hand, and Format() lays out the result
 * as text. The ids live in one IdContext that serves both parent links and object references
 * inside fields. WriteScene() and WriteTemplate() differ only in the roots and the kind they pass.
 */
#include "platform/serialize/SceneWriter.h"

#include <unordered_map>

#include "platform/math/Rotation.h"
#include "platform/reflect/FieldInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/serialize/FieldCodec.h"

namespace sf {
namespace {

// Answers WriteField() when a field refers to an object. The ids must be complete before the first
// field is written; an object not found in the map counts as outside the file and raises an error.
class IdContext final : public WriteContext {
public:
    int64_t IdOf(const SceneObject& object) override {
        auto it = ids.find(&object);
        if (it == ids.end()) {
            throw FieldValueError("the reference points at object \"" + object.name() +
                                  "\", which is not being written");
        }
        return it->second;
    }
    std::unordered_map<const SceneObject*, int64_t> ids;
};

// Numbers an object before its children, so the id is always its place in `order` plus one: root A
// with child B, followed by root C, gives 1, 2, 3. Ids start at 1 because 0 means "no parent" when
// the file is read.
void Number(const SceneObject& object, IdContext& context, std::vector<const SceneObject*>& order) {
    context.ids.emplace(&object, static_cast<int64_t>(order.size()) + 1);
    order.push_back(&object);
    for (const auto& child : object.children())
        Number(*child, context, order);
}

Json TransformJson(const Transform& transform) {
    Json out = Json::object();
    out["position"] = detail::WriteScalar(transform.localPosition());
    // Informational (the quaternion is exact): written without negative zeros.
    out["euler"] = detail::WriteScalar(QuaternionToEuler(transform.localRotation()) + glm::vec3(0.0f));
    out["rotation"] = detail::WriteScalar(transform.localRotation());
    out["scale"] = detail::WriteScalar(transform.localScale());
    return out;
}

// Expects `object` to be numbered already, as at() throws otherwise. Values equal to the reader's
// defaults are left out for enabled, fields and components, but name, tag, layer and active are
// always written.
Json ObjectJson(const SceneObject& object, IdContext& context) {
    Json out = Json::object();
    out["id"] = context.ids.at(&object);
    out["name"] = object.name();
    // The root of a template may have a parent in the live scene that is not being written. It
    // then gets no "parent" key and is read back as a root.
    if (object.parent() != nullptr) {
        auto parent = context.ids.find(object.parent());
        if (parent != context.ids.end())
            out["parent"] = parent->second;
    }
    out["active"] = object.activeSelf();
    out["tag"] = object.tag();
    out["layer"] = object.layer();
    out["transform"] = TransformJson(object.transform());
    Json components = Json::array();
    const auto& list = object.components();
    // Component 0 is the Transform, already written under "transform". Starting at 1 without
    // shifting keeps the index in error messages in line with how references count components.
    for (size_t i = 1; i < list.size(); ++i) {
        const Component& component = *list[i];
        const TypeInfo& type = component.GetType();
        Json entry = Json::object();
        entry["type"] = type.name;
        if (!component.enabled())
            entry["enabled"] = false;
        Json fields = Json::object();
        for (const FieldInfo* field : type.AllFields()) {
            try {
                WriteField(*field, field->OwnerOf(component), fields[field->name()], context);
            } catch (const FieldValueError& e) {
                // Adds the place to an error that knows only its value, for example: object 2
                // "Drone": component 1 (MeshFilter): field mesh: followed by the reason.
                throw SceneFileError("object " + std::to_string(context.ids.at(&object)) + " \"" +
                                     object.name() + "\": component " + std::to_string(i) + " (" + type.name +
                                     "): field " + field->name() + e.path() + ": " + e.what());
            }
        }
        if (!fields.empty())
            entry["fields"] = std::move(fields);
        components.push_back(std::move(entry));
    }
    if (!components.empty())
        out["components"] = std::move(components);
    return out;
}

bool IsFlat(const Json& array) {
    for (const Json& item : array) {
        if (item.is_structured())
            return false;
    }
    return true;
}

// `indent` is the column of the line on which the value starts, and the caller has already written
// that line's padding. Members go two columns deeper and the closing bracket returns to `indent`:
// at 0, members start at column 2 and the bracket at 0.
void FormatInto(const Json& json, std::string& out, int indent) {
    const std::string pad(static_cast<size_t>(indent + 2), ' ');
    if (json.is_object()) {
        if (json.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (const auto& [key, value] : json.items()) {
            if (!first)
                out += ",\n";
            first = false;
            // Dumping the key as a JSON string adds the quotes and escapes special characters in
            // it.
            out += pad + Json(key).dump() + ": ";
            FormatInto(value, out, indent + 2);
        }
        out += "\n" + std::string(static_cast<size_t>(indent), ' ') + "}";
    } else if (json.is_array()) {
        if (json.empty()) {
            out += "[]";
        } else if (IsFlat(json)) {
            out += "[";
            for (size_t i = 0; i < json.size(); ++i)
                out += (i ? ", " : "") + json[i].dump();
            out += "]";
        } else {
            out += "[\n";
            for (size_t i = 0; i < json.size(); ++i) {
                if (i)
                    out += ",\n";
                out += pad;
                FormatInto(json[i], out, indent + 2);
            }
            out += "\n" + std::string(static_cast<size_t>(indent), ' ') + "]";
        }
    } else {
        out += json.dump();
    }
}

}  // namespace

// Numbering has to finish for all roots before any object is written, because a field may refer to
// an object that comes later in the file. `roots` must not repeat an object or hold one below
// another, or it would be listed twice. `kind` only selects the format string; the number of roots
// is not checked here.
Json SceneWriter::ToJson(const std::vector<const SceneObject*>& roots, SceneFileKind kind) {
    IdContext context;
    std::vector<const SceneObject*> order;
    for (const SceneObject* root : roots)
        Number(*root, context, order);
    Json out = Json::object();
    out["format"] =
        kind == SceneFileKind::Scene ? SceneDocument::kSceneFormat : SceneDocument::kTemplateFormat;
    out["version"] = SceneDocument::kVersion;
    Json objects = Json::array();
    for (const SceneObject* object : order)
        objects.push_back(ObjectJson(*object, context));
    out["objects"] = std::move(objects);
    return out;
}

std::string SceneWriter::Format(const Json& json) {
    std::string out;
    FormatInto(json, out, 0);
    out += "\n";
    return out;
}

std::string SceneWriter::WriteScene(const Scene& scene) {
    std::vector<const SceneObject*> roots;
    for (const auto& root : scene.roots())
        roots.push_back(root.get());
    return Format(ToJson(roots, SceneFileKind::Scene));
}

std::string SceneWriter::WriteTemplate(const SceneObject& root) {
    return Format(ToJson({&root}, SceneFileKind::Template));
}

}  // namespace sf
