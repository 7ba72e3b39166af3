/*
 * Turns scene or template text into a checked document, and the document into live objects. Load
 * reads a file and hands its text to Parse, which checks limits, structure, ids and hierarchy and
 * then runs the field readers against a CheckContext that creates nothing. Instantiate relies on
 * those checks: it makes the objects first, reads the fields through a BuildContext second and
 * runs deferred work last. Component entries point into the JSON held by the same document, so
 * that JSON must stay unchanged. A Location follows the work and gives errors their file, object,
 * component and field.
 */
#include "platform/serialize/SceneDocument.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "platform/math/Rotation.h"
#include "platform/reflect/FieldInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/serialize/FieldCodec.h"
#include "platform/serialize/JsonNesting.h"
#include "platform/serialize/TextEscape.h"

namespace sf {
namespace {

using ObjectEntry = SceneDocument::ObjectEntry;
using ComponentEntry = SceneDocument::ComponentEntry;
using IdIndex = std::unordered_map<int64_t, size_t>;

// Where in the file a problem lies; every message starts with it.
struct Location {
    // Must be set before Describe or Fail is called, as it is dereferenced without a check. The
    // string belongs to someone else and has to outlive the Location.
    const std::string* file = nullptr;
    // Takes precedence over `objectId` and adds the name to the message.
    const ObjectEntry* object = nullptr;
    int64_t objectId = 0;  // when the entry is not complete yet
    const TypeInfo* componentType = nullptr;
    // -1 means no component. Listed components count from 1, because index 0 is the object's
    // Transform.
    int componentIndex = -1;
    std::string field;

    // Adds just the parts that are known, from the outside in, for example: level.json: object 7
    // "Door": component 1 (Hinge): field speed
    std::string Describe() const {
        std::string text = *file;
        const int64_t id = object != nullptr ? object->id : objectId;
        // Ids in a file are positive, so 0 can stand for an object that is not known.
        if (id != 0) {
            text += ": object " + std::to_string(id);
            if (object != nullptr)
                text += " \"" + object->name + "\"";
        }
        if (componentIndex >= 0) {
            text += ": component " + std::to_string(componentIndex);
            if (componentType != nullptr)
                text += " (" + componentType->name + ")";
        }
        if (!field.empty())
            text += ": field " + field;
        return text;
    }
    // Names, keys and values come from the file: control characters and stray bytes are escaped.
    [[noreturn]] void Fail(const std::string& message) const {
        throw SceneFileError(EscapedForLog(Describe() + ": " + message, kMaxMessageBytes));
    }
    static constexpr size_t kMaxMessageBytes = 4096;
};

// Runs `read` and turns a value error into a file error at `where` (plus the path inside the field).
template <class F>
void AtField(Location where, F&& read) {
    // `where` is a copy, so appending the inner path leaves the caller's Location as it was. Field
    // "points" with path "[2]" is reported as "points[2]". Exceptions of other types pass through
    // untouched.
    try {
        read();
    } catch (const FieldValueError& e) {
        where.field += e.path();
        where.Fail(e.what());
    }
}

using detail::Shown;

// Answers the field readers' questions from the parsed entries alone, so Parse can judge
// references before an object exists.
class CheckContext final : public ReadContext {
public:
    CheckContext(const IdIndex& ids, const std::vector<ObjectEntry>& objects)
        : ids_(ids), objects_(objects) {}
    bool checkOnly() const override { return true; }
    bool HasObject(int64_t id) const override { return ids_.count(id) != 0; }
    // The extra one is the Transform, which the file does not list among the components. An
    // unknown id makes at() throw, so HasObject has to be asked first.
    int ComponentCount(int64_t id) const override {
        return static_cast<int>(objects_[ids_.at(id)].components.size()) + 1;
    }
    // Dropped on purpose: deferred work exists to reach created objects, and a check has none.
    void Defer(std::function<void()>) override {}
    SceneObject& ObjectById(int64_t) override {
        throw std::logic_error("no objects exist while a file is checked");
    }

private:
    const IdIndex& ids_;
    const std::vector<ObjectEntry>& objects_;
};

// The counterpart used by Instantiate. It resolves ids to created objects and collects work that
// has to wait until the fields are read.
class BuildContext final : public ReadContext {
public:
    BuildContext(const IdIndex& ids, const std::vector<ObjectEntry>& objects,
                 const std::vector<SceneObject*>& created)
        : ids_(ids), objects_(objects), created_(created) {}
    bool checkOnly() const override { return false; }
    bool HasObject(int64_t id) const override { return ids_.count(id) != 0; }
    int ComponentCount(int64_t id) const override {
        return static_cast<int>(objects_[ids_.at(id)].components.size()) + 1;
    }
    // Stores the present location with the callback, because by the time it runs `current` has
    // moved on to the last field.
    void Defer(std::function<void()> resolve) override { deferred.push_back({std::move(resolve), current}); }
    // Usable only after the creation pass, when each slot of `created_` is filled.
    SceneObject& ObjectById(int64_t id) override { return *created_[ids_.at(id)]; }

    struct Deferred {
        std::function<void()> resolve;
        Location where;
    };
    std::vector<Deferred> deferred;
    // Instantiate sets this before each field is read; a stale value would blame the wrong field
    // for a deferred error.
    Location current;

private:
    // These refer to locals and members of the running Instantiate call, so the context must not
    // outlive it.
    const IdIndex& ids_;
    const std::vector<ObjectEntry>& objects_;
    const std::vector<SceneObject*>& created_;
};

// Searches from the type itself up through its bases, so a field of the derived type wins over a
// base field of the same name. Returns null if no level has it.
const FieldInfo* FindField(const TypeInfo& type, std::string_view name) {
    for (const TypeInfo* t = &type; t != nullptr; t = t->base) {
        for (const auto& field : t->fields) {
            if (field->name() == name)
                return field.get();
        }
    }
    return nullptr;
}

template <class T>
T ReadPart(const Json& in, Location where, const char* key) {
    // Returned by value, so a failed read leaves the entry's member untouched. `where` is a copy,
    // and naming the key in it does not affect the caller.
    T value{};
    where.field = key;
    AtField(where, [&] { detail::ReadScalar(in, value); });
    return value;
}

bool SameRotation(const glm::vec3& a, const glm::vec3& b) {
    for (int i = 0; i < 3; ++i) {
        const float d = std::fabs(DeltaAngle(a[i], b[i]));
        // Written as a negation so that NaN counts as different.
        if (!(d < 0.001f))
            return false;
    }
    return true;
}

// Keys that are absent leave the entry's defaults in place.
void ParseTransform(const Json& in, ObjectEntry& entry, const Location& where) {
    if (!in.is_object())
        where.Fail("\"transform\" must be an object, got " + Shown(in));
    // The two rotation forms are only remembered during the loop, since they may come in either
    // order and the choice needs both.
    const Json* euler = nullptr;
    const Json* rotation = nullptr;
    for (const auto& member : in.items()) {
        const std::string& key = member.key();
        const Json& value = member.value();
        if (key == "position")
            entry.position = ReadPart<glm::vec3>(value, where, "transform.position");
        else if (key == "scale")
            entry.scale = ReadPart<glm::vec3>(value, where, "transform.scale");
        else if (key == "euler")
            euler = &value;
        else if (key == "rotation")
            rotation = &value;
        else
            where.Fail("unknown transform key \"" + key + "\"");
    }
    if (rotation != nullptr) {
        entry.rotation = ReadPart<glm::quat>(*rotation, where, "transform.rotation");
        const float length = glm::length(entry.rotation);
        // The negated test also refuses NaN. A length of 1.0005 passes, 1.002 does not.
        if (!(std::fabs(length - 1.0f) < 0.001f)) {
            Location at = where;
            at.field = "transform.rotation";
            at.Fail("not a unit quaternion (length " + std::to_string(length) + ")");
        }
    }
    if (euler != nullptr) {
        // Read even when the quaternion ends up being kept, so malformed angles are still
        // reported. With an identity quaternion, angles [0, 0, 0] match and the quaternion stays;
        // [0, 90, 0] differ and replace it.
        const glm::vec3 degrees = ReadPart<glm::vec3>(*euler, where, "transform.euler");
        // The quaternion is exact; Euler angles are what a designer edits. An edit wins.
        if (rotation == nullptr || !SameRotation(degrees, QuaternionToEuler(entry.rotation))) {
            entry.rotation = EulerToQuaternion(degrees);
        }
    }
}

void ParseComponents(const Json& in, ObjectEntry& entry, Location where,
                     std::vector<const Json*>& fieldsJson) {
    if (!in.is_array())
        where.Fail("\"components\" must be a list, got " + Shown(in));
    // `where` is this function's own copy. The number and type are reset per item so that an error
    // does not show the previous component's type.
    for (size_t i = 0; i < in.size(); ++i) {
        const Json& item = in[i];
        where.componentIndex = static_cast<int>(i) + 1;
        where.componentType = nullptr;
        if (!item.is_object())
            where.Fail("a component must be an object, got " + Shown(item));
        ComponentEntry component;
        // Resolved after the loop because "type" may follow the other keys.
        const Json* type = nullptr;
        for (const auto& member : item.items()) {
            const std::string& key = member.key();
            const Json& value = member.value();
            if (key == "type")
                type = &value;
            else if (key == "enabled")
                component.enabled = ReadPart<bool>(value, where, "enabled");
            else if (key == "fields")
                component.fields = &value;
            else
                where.Fail("unknown component key \"" + key + "\"");
        }
        if (type == nullptr || !type->is_string())
            where.Fail("a component needs a \"type\" name");
        const std::string& typeName = type->get_ref<const std::string&>();
        // The type is looked up while parsing, so Instantiate can add the component without a
        // further search.
        component.type = TypeRegistry::Find(typeName);
        if (component.type == nullptr)
            where.Fail("unknown component type \"" + typeName + "\"");
        where.componentType = component.type;
        // Each object already has its Transform; a listed one would be a second and would shift
        // the component numbers.
        if (component.type == &Transform::StaticType()) {
            where.Fail("the Transform is written as the object's \"transform\", not as a component");
        }
        // Without a create function Instantiate could not make the component, so the file is
        // refused now.
        if (!component.type->create)
            where.Fail("component type " + typeName + " is abstract");
        // Leaving "fields" out is fine, but a present null is not: the pointer is then set and the
        // value is not an object.
        if (component.fields != nullptr && !component.fields->is_object()) {
            where.Fail("\"fields\" must be an object, got " + Shown(*component.fields));
        }
        fieldsJson.push_back(component.fields);
        entry.components.push_back(component);
    }
}

ObjectEntry ParseObject(const Json& in, const Location& fileWhere, std::vector<const Json*>& fieldsJson) {
    if (!in.is_object())
        fileWhere.Fail("an object entry must be a JSON object, got " + Shown(in));
    ObjectEntry entry;
    const auto idIt = in.find("id");
    // The order matters: the missing and non-integer cases are ruled out before get() is called.
    // Zero is refused because it means "no parent" in an entry and "unknown" in a Location.
    // Numbers above INT64_MAX do not fit the id type.
    if (idIt == in.end() || !idIt->is_number_integer() || idIt->get<int64_t>() <= 0 ||
        (idIt->is_number_unsigned() && idIt->get<uint64_t>() > uint64_t(INT64_MAX))) {
        fileWhere.Fail("every object needs an \"id\", a positive integer" +
                       (idIt == in.end() ? std::string() : " (got " + Shown(*idIt) + ")"));
    }
    entry.id = idIt->get<int64_t>();
    // Read ahead of the other keys so that their errors can show the name wherever it stands in
    // the object. Until it is read, messages carry the id alone.
    if (const auto name = in.find("name"); name != in.end()) {
        Location at = fileWhere;
        at.objectId = entry.id;
        entry.name = ReadPart<std::string>(*name, at, "name");
    }
    // Points at the local entry and is valid only inside this function; Parse builds its own
    // locations for the stored entries.
    Location where = fileWhere;
    where.object = &entry;
    for (const auto& member : in.items()) {
        const std::string& key = member.key();
        const Json& value = member.value();
        if (key == "id" || key == "name")
            continue;
        if (key == "tag")
            entry.tag = ReadPart<std::string>(value, where, "tag");
        else if (key == "active")
            entry.active = ReadPart<bool>(value, where, "active");
        else if (key == "layer") {
            // Read as 64 bits and limited to 0..kLayerCount - 1, so the narrowing to int below
            // loses nothing.
            int64_t layer = 0;
            Location at = where;
            at.field = "layer";
            AtField(at, [&] { detail::ReadScalar(value, layer, 0, SceneObject::kLayerCount - 1); });
            entry.layer = static_cast<int>(layer);
        } else if (key == "parent") {
            // An explicit null means the same as leaving the key out: the object is a root.
            if (!value.is_null()) {
                if (!value.is_number_integer() || value.get<int64_t>() <= 0 ||
                    (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(INT64_MAX))) {
                    where.Fail("\"parent\" must be an object id or null, got " + Shown(value));
                }
                // Whether that object exists is not checked here, since it may come later in the
                // file. Parse looks once all ids are known.
                entry.parent = value.get<int64_t>();
            }
        } else if (key == "transform") {
            ParseTransform(value, entry, where);
        } else if (key == "components") {
            ParseComponents(value, entry, where, fieldsJson);
        } else {
            where.Fail("unknown object key \"" + key + "\"");
        }
    }
    return entry;
}

// Objects not reachable from a root sit on a parent cycle. Objects nested deeper than
// SceneDocument::kMaxObjectDepth are refused: the engine walks hierarchies recursively (activation,
// destruction, world placement), and no scene needs more.
void CheckHierarchy(const std::vector<ObjectEntry>& objects, const std::vector<size_t>& roots,
                    const Location& where) {
    // Roots have no parent and other entries have exactly one, so the walk visits an object at
    // most once and ends even if the file contains a cycle.
    std::vector<bool> reached(objects.size(), false);
    std::vector<std::pair<size_t, size_t>> stack;  // (object, depth: 1 for a root)
    // Pushed in reverse so that the stack yields them in file order, which makes the first
    // reported error predictable.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        stack.emplace_back(*it, 1);
    while (!stack.empty()) {
        const auto [index, depth] = stack.back();
        stack.pop_back();
        reached[index] = true;
        // A depth equal to the limit is still accepted.
        if (depth > SceneDocument::kMaxObjectDepth) {
            Location at = where;
            at.object = &objects[index];
            at.Fail("the object is nested " + std::to_string(depth) + " levels deep, more than the " +
                    std::to_string(SceneDocument::kMaxObjectDepth) + " a scene may use");
        }
        for (auto it = objects[index].children.rbegin(); it != objects[index].children.rend(); ++it) {
            stack.emplace_back(*it, depth + 1);
        }
    }
    // With object 2 under 3 and object 3 under 2, neither is a root, so the walk reaches neither
    // and the one listed first is reported.
    for (size_t i = 0; i < objects.size(); ++i) {
        if (!reached[i]) {
            Location at = where;
            at.object = &objects[i];
            at.Fail("parent cycle: the object is its own ancestor (through parent " +
                    std::to_string(objects[i].parent) + ")");
        }
    }
}

}  // namespace

// Returns a document only if all checks pass; otherwise a SceneFileError carries the first problem
// found. The order runs from cheap limits to full field checks, and later steps rely on earlier
// ones.
std::shared_ptr<const SceneDocument> SceneDocument::Parse(std::string_view text, std::string fileName,
                                                          SceneFileKind kind) {
    auto document = std::shared_ptr<SceneDocument>(new SceneDocument());
    document->fileName_ = std::move(fileName);
    document->kind_ = kind;
    // Its file pointer refers to the name stored in the document, so the name has to be moved
    // there first.
    Location where;
    where.file = &document->fileName_;

    // Comes before the nesting scan and the parser, so neither has to work through oversized text.
    if (text.size() > kMaxFileBytes) {
        where.Fail("the text holds " + std::to_string(text.size()) + " bytes, more than the " +
                   std::to_string(kMaxFileBytes) + " a scene may hold");
    }
    if (JsonNestingDepth(text) > kMaxJsonNesting) {
        where.Fail("values are nested deeper than " + std::to_string(kMaxJsonNesting) + " levels");
    }
    try {
        // Kept in the document rather than in a local, because the component entries hold pointers
        // to their "fields" values.
        document->json_ = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        where.Fail(std::string("bad JSON: ") + e.what());
    }
    const Json& root = document->json_;
    if (!root.is_object())
        where.Fail("the file must hold a JSON object, got " + Shown(root));
    const char* expectedFormat = kind == SceneFileKind::Scene ? kSceneFormat : kTemplateFormat;
    // Only noted in the loop. The list is parsed once format and version are confirmed, whatever
    // the order of the keys.
    const Json* objects = nullptr;
    bool formatSeen = false;
    bool versionSeen = false;
    for (const auto& member : root.items()) {
        const std::string& key = member.key();
        const Json& value = member.value();
        if (key == "format") {
            if (!value.is_string() || value.get_ref<const std::string&>() != expectedFormat) {
                where.Fail(std::string("\"format\" must be \"") + expectedFormat + "\", got " + Shown(value));
            }
            formatSeen = true;
        } else if (key == "version") {
            if (!value.is_number_integer() || value.get<int64_t>() < 1) {
                where.Fail("\"version\" must be a positive integer, got " + Shown(value));
            }
            // Versions from 1 up to kVersion are accepted, so older files remain readable.
            if (value.get<int64_t>() > kVersion) {
                where.Fail("version " + value.dump() + " is newer than this game reads (" +
                           std::to_string(kVersion) + ")");
            }
            versionSeen = true;
        } else if (key == "objects") {
            objects = &value;
        } else {
            where.Fail("unknown key \"" + key + "\"");
        }
    }
    if (!formatSeen)
        where.Fail(std::string("missing \"format\": \"") + expectedFormat + "\"");
    if (!versionSeen)
        where.Fail("missing \"version\"");
    if (objects == nullptr || !objects->is_array())
        where.Fail("missing \"objects\" list");
    // Checked before the reserve below, so the file cannot ask for an unbounded allocation.
    if (objects->size() > kMaxObjects) {
        where.Fail("the file lists " + std::to_string(objects->size()) + " objects, more than the " +
                   std::to_string(kMaxObjects) + " a scene may hold");
    }

    std::vector<ObjectEntry>& entries = document->objects_;
    std::vector<const Json*> fieldsJson;
    entries.reserve(objects->size());
    IdIndex ids;
    for (const Json& item : *objects) {
        entries.push_back(ParseObject(item, where, fieldsJson));
        const ObjectEntry& entry = entries.back();
        // A failed emplace keeps the earlier index, so the lookup in the message finds the first
        // object with this id.
        if (!ids.emplace(entry.id, entries.size() - 1).second) {
            Location at = where;
            at.object = &entry;
            at.Fail("duplicate id " + std::to_string(entry.id) + " (also object \"" +
                    entries[ids[entry.id]].name + "\")");
        }
    }
    // Needs the full id index, because a child may be listed before its parent. If entry 0 has
    // parent 9 and entry 1 has id 9, roots become [1] and entry 1 gets children [0]. Going upward
    // through the entries keeps siblings in file order.
    for (size_t i = 0; i < entries.size(); ++i) {
        ObjectEntry& entry = entries[i];
        if (entry.parent == 0) {
            document->roots_.push_back(i);
            continue;
        }
        auto parent = ids.find(entry.parent);
        if (parent == ids.end()) {
            Location at = where;
            at.object = &entry;
            at.Fail("parent " + std::to_string(entry.parent) + " is not an object of the file");
        }
        // An object naming itself as parent gets through here as its own child, and CheckHierarchy
        // then refuses it as a cycle.
        entries[parent->second].children.push_back(i);
    }
    CheckHierarchy(entries, document->roots_, where);
    // CloneTemplate returns a single object and takes the first root, so a second one would be
    // left without an owner in the caller's hands.
    if (kind == SceneFileKind::Template && document->roots_.size() != 1) {
        where.Fail("a template holds exactly one root object, this one has " +
                   std::to_string(document->roots_.size()));
    }

    // Field values, reference targets and assets, without a world.
    CheckContext check(ids, entries);
    for (const ObjectEntry& entry : entries) {
        Location at = where;
        at.object = &entry;
        for (size_t c = 0; c < entry.components.size(); ++c) {
            const ComponentEntry& component = entry.components[c];
            at.componentIndex = static_cast<int>(c) + 1;
            at.componentType = component.type;
            // No "fields" key means that the component keeps the values it is created with.
            if (component.fields == nullptr)
                continue;
            for (const auto& member : component.fields->items()) {
                const std::string& key = member.key();
                const Json& value = member.value();
                at.field = key;
                // Instantiate repeats this lookup without testing for null, so an unknown name has
                // to be stopped here.
                const FieldInfo* field = FindField(*component.type, key);
                if (field == nullptr)
                    at.Fail("unknown field \"" + key + "\" of " + component.type->name);
                // The owner is null because no component exists yet; a reader must look at
                // checkOnly() before it touches the target.
                AtField(at, [&] { ReadField(*field, nullptr, value, check); });
            }
        }
    }
    return document;
}

std::shared_ptr<const SceneDocument> SceneDocument::Load(const std::string& path, SceneFileKind kind) {
    std::error_code error;
    // The error_code overload does not throw. A missing file passes both tests below and is
    // reported when the stream fails to open.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status)) {
        throw SceneFileError(path + ": is a directory, not a scene file");
    }
    // Tested before opening, since opening something like a named pipe could block.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        throw SceneFileError(path + ": is not a regular file");
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw SceneFileError(path + ": cannot open the file");
    }
    // Keeps an oversized file from being read into memory. If the size cannot be found, Parse
    // still checks the length of the text.
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > kMaxFileBytes) {
        throw SceneFileError(path + ": the file holds " + std::to_string(size) + " bytes, more than the " +
                             std::to_string(kMaxFileBytes) + " a scene may hold");
    }
    std::ostringstream text;
    // An empty file sets the fail state of `text`, not the bad state of `file`, so it goes on to
    // Parse as empty text and is reported there as bad JSON.
    text << file.rdbuf();
    if (file.bad()) {
        throw SceneFileError(path + ": cannot read the file");
    }
    return Parse(text.str(), path, kind);
}

// Builds the whole document below `parent`, or as scene roots if it is null, and returns the roots
// in file order. It can run repeatedly on one document, since it changes nothing in it. Hooks are
// the caller's concern: CloneTemplate runs it inside a batch.
std::vector<SceneObject*> SceneDocument::Instantiate(Scene& scene, SceneObject* parent) const {
    std::vector<SceneObject*> created(objects_.size(), nullptr);
    std::vector<SceneObject*> madeRoots;
    // Parse's index was local to that call, so it is rebuilt; ids are known to be unique by now.
    IdIndex ids;
    for (size_t i = 0; i < objects_.size(); ++i)
        ids.emplace(objects_[i].id, i);

    const auto create = [&](size_t index, SceneObject* under) -> SceneObject& {
        const ObjectEntry& entry = objects_[index];
        SceneObject& object =
            under != nullptr ? SceneObject::Create(entry.name, under) : scene.CreateObject(entry.name);
        // Stored by position in the file, not by order of creation, so that an id's index leads to
        // its object.
        created[index] = &object;
        // True for roots alone, as children are created under an object made in this call.
        // Recording happens before the setters and components, so a throw from those still leaves
        // the root to be cleaned up.
        if (under == parent)
            madeRoots.push_back(&object);
        object.SetTag(entry.tag);
        object.SetLayer(entry.layer);
        object.SetActive(entry.active);
        Transform& transform = object.transform();
        transform.SetLocalPosition(entry.position);
        transform.SetLocalRotation(entry.rotation);
        transform.SetLocalScale(entry.scale);
        // Added in file order; the field pass below finds each one by its position.
        for (const ComponentEntry& component : entry.components) {
            Component& made = object.AddComponent(*component.type);
            if (!component.enabled)
                made.SetEnabled(false);
        }
        return object;
    };

    try {
        // Depth-first, parents before children, siblings in file order; an explicit stack, so the
        // depth of the file's hierarchy never reaches the call stack.
        std::vector<std::pair<size_t, SceneObject*>> pending;
        for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
            pending.emplace_back(*it, parent);
        while (!pending.empty()) {
            // Copied, not bound by reference, because pop_back destroys the element.
            const auto [index, under] = pending.back();
            pending.pop_back();
            SceneObject& object = create(index, under);
            const std::vector<size_t>& children = objects_[index].children;
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                pending.emplace_back(*it, &object);
        }

        Location where;
        where.file = &fileName_;
        BuildContext build(ids, objects_, created);
        // Starts only after all objects and components exist, so a reference to an object further
        // down the file can be resolved.
        for (size_t i = 0; i < objects_.size(); ++i) {
            const ObjectEntry& entry = objects_[i];
            // Not null: CheckHierarchy proved that each entry is reachable from a root, so the
            // pass above created it.
            const auto& components = created[i]->components();
            for (size_t c = 0; c < entry.components.size(); ++c) {
                const ComponentEntry& component = entry.components[c];
                if (component.fields == nullptr)
                    continue;
                // Skips the Transform at index 0: the first listed component is number 1.
                Component& target = *components[c + 1];
                for (const auto& member : component.fields->items()) {
                    const std::string& key = member.key();
                    const Json& value = member.value();
                    const FieldInfo* field = FindField(*component.type, key);
                    // Starts again from the bare file location for each field, so nothing of the
                    // previous one remains.
                    build.current = where;
                    build.current.object = &entry;
                    build.current.componentIndex = static_cast<int>(c) + 1;
                    build.current.componentType = component.type;
                    build.current.field = key;
                    AtField(build.current, [&] { ReadField(*field, field->OwnerOf(target), value, build); });
                }
            }
        }
        // Runs in the order of deferral, with plain field values already in place. A callback must
        // not defer more work, because that would grow the vector being walked.
        for (const BuildContext::Deferred& deferred : build.deferred) {
            AtField(deferred.where, deferred.resolve);
        }
    } catch (...) {
        // Works from the roots, newest first, and covers failures in all three stages. Under
        // InBatch this happens while the batch is still open; the rethrow then lets InBatch
        // abandon it.
        Lifecycle& lifecycle = scene.manager().lifecycle();
        for (auto it = madeRoots.rbegin(); it != madeRoots.rend(); ++it)
            lifecycle.DestroyNow(**it);
        throw;
    }
    return madeRoots;
}

}  // namespace sf
