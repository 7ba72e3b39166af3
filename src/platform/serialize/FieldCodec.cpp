/*
 * Turns a field value held behind a void pointer into JSON, back from JSON, or into a clone's
 * copy, with the tag of a FieldKind choosing the branch. WriteField, ReadField and CopyField find
 * the member inside its owner and pass it to WriteValue, ReadValue and CopyValue. Those recurse:
 * records go back through the field functions, and lists and arrays go through the sequence
 * helpers. Reading a reference takes two steps: its shape and ids are checked at once, but the
 * pointer is set in a call deferred until the objects exist. WithPath wraps nested steps, so a
 * FieldValueError gathers its location on the way out.
 */
#include "platform/serialize/FieldCodec.h"

#include <string>

#include "platform/base/Asset.h"
#include "platform/base/AssetRegistry.h"
#include "platform/reflect/EnumTable.h"
#include "platform/reflect/RecordTable.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace sf {
namespace {

using detail::WithPath;
using Target = FieldKind::Target;

// Unchecked view of the storage as a T. The caller must already have matched kind.tag to T, since
// a wrong pairing is undefined behaviour.
template <class T>
const T& As(const void* value) {
    return *static_cast<const T*>(value);
}

// One path step for an entry, so 2 gives "[2]". Nested calls to WithPath join the steps, as in
// "[2].name" for a field of a record in a list.
std::string Index(size_t i) {
    return "[" + std::to_string(i) + "]";
}

// --- references ---------------------------------------------------------------------------------

struct RefSpec {
    // True stands for an empty reference. The other two members mean something only when this is
    // false.
    bool null = true;
    int64_t object = 0;
    int component = -1;  // -1: the first component of the object that fits
};

// IdOf throws for an object that is not among those being written, so a reference leaving that set
// fails the write instead of becoming an id nobody can resolve.
Json WriteObjectRef(const SceneObject& target, WriteContext& context) {
    return context.IdOf(target);
}

// Picks the short or the long form. With firstThatFits the bare object id is enough, because
// reading it back searches the object for the same component. Otherwise the position is spelled
// out: the component at index 2 of object 7 becomes {"object": 7, "component": 2}.
Json WriteComponentRef(const Component& target, bool firstThatFits, WriteContext& context) {
    const SceneObject& object = target.sceneObject();
    const int64_t id = context.IdOf(object);
    if (firstThatFits) {
        return id;
    }
    const auto& components = object.components();
    for (size_t i = 0; i < components.size(); ++i) {
        // Matched by address, since an object can hold several components of one type. The index
        // counts the whole component list, which is how ComponentAt looks it up again.
        if (components[i].get() == &target) {
            Json out = Json::object();
            out["object"] = id;
            out["component"] = static_cast<int64_t>(i);
            return out;
        }
    }
    throw FieldValueError("the referenced component is not on its object");
}

// Parses and checks a reference without touching any object, so it works in a check-only pass too.
// Accepts null or an integer id and, if allowComponent is set, the object form. The ids are tested
// against what the context says the file contains.
RefSpec ReadRefSpec(const Json& in, ReadContext& context, bool allowComponent) {
    RefSpec spec;
    if (in.is_null()) {
        return spec;
    }
    // Starts at the whole value, which covers the bare id form. After the loop below, a pointer
    // still equal to &in means that no "object" key was seen, as with {} or {"component": 1}.
    const Json* objectId = &in;
    const Json* componentIndex = nullptr;
    if (in.is_object() && allowComponent) {
        for (const auto& member : in.items()) {
            const std::string& key = member.key();
            const Json& item = member.value();
            if (key == "object")
                objectId = &item;
            else if (key == "component")
                componentIndex = &item;
            else
                throw FieldValueError("a component reference has only \"object\" and \"component\", not \"" +
                                      key + "\"");
        }
        if (objectId == &in)
            throw FieldValueError("a component reference needs an \"object\" id");
    }
    // Also catches an object given where allowComponent is false: the loop was skipped, objectId
    // still points at that object, and it is no integer.
    if (!objectId->is_number_integer()) {
        detail::ThrowExpected(allowComponent ? "an object id, {\"object\": id, \"component\": index} or null"
                                             : "an object id or null",
                              in);
    }
    spec.null = false;
    // An unsigned id above INT64_MAX does not fit int64_t and would wrap to some negative number.
    // Such ids become -1 for the lookup, while the error text prints the number as it stood in the
    // file.
    spec.object = objectId->is_number_unsigned() && objectId->get<uint64_t>() > uint64_t(INT64_MAX)
                      ? -1
                      : objectId->get<int64_t>();
    if (!context.HasObject(spec.object)) {
        throw FieldValueError("dangling reference: no object with id " + objectId->dump() + " in the file");
    }
    if (componentIndex != nullptr) {
        const int count = context.ComponentCount(spec.object);
        // The type test comes first because get<int64_t>() throws the JSON library's own exception
        // on a string or null. An unsigned index too big for int64_t turns negative in the
        // conversion and is refused by the < 0 test.
        if (!componentIndex->is_number_integer() || componentIndex->get<int64_t>() < 0 ||
            componentIndex->get<int64_t>() >= count) {
            throw FieldValueError("dangling reference: object " + std::to_string(spec.object) +
                                  " has no component " + detail::Shown(*componentIndex) + " (it has " +
                                  std::to_string(count) + ")");
        }
        // The index is below count, which is an int, so the narrowing loses nothing.
        spec.component = static_cast<int>(componentIndex->get<int64_t>());
    }
    return spec;
}

// The component at `index` of `object`; throws FieldValueError when out of range.
Component& ComponentAt(SceneObject& object, int index, int64_t fileId) {
    const auto& components = object.components();
    if (index < 0 || static_cast<size_t>(index) >= components.size()) {
        throw FieldValueError("dangling reference: object " + std::to_string(fileId) + " has no component " +
                              std::to_string(index));
    }
    return *components[static_cast<size_t>(index)];
}

// The first component of `object` that `fits`; nullptr if none.
Component* FirstFitting(SceneObject& object, bool (*fits)(Object&)) {
    for (const auto& component : object.components()) {
        if (fits(*component))
            return component.get();
    }
    return nullptr;
}

// Writes null for an empty reference. Otherwise the declared target of the reference, not just the
// object it points at, decides the form, because ReadReference interprets a bare id by that
// declared target.
void WriteReference(const FieldKind::Reference& reference, const void* value, Json& out,
                    WriteContext& context) {
    Object* target = reference.get(value);
    if (target == nullptr) {
        out = nullptr;
        return;
    }
    switch (reference.target) {
        case Target::SceneObject:
            out = WriteObjectRef(static_cast<SceneObject&>(*target), context);
            return;
        case Target::Transform:
            // A Transform is written as the id of its object, without an index. Reading goes back
            // through object.transform().
            out = WriteObjectRef(static_cast<Transform&>(*target).sceneObject(), context);
            return;
        case Target::Object:
            if (SceneObject* object = dynamic_cast<SceneObject*>(target)) {
                out = WriteObjectRef(*object, context);
            } else if (Component* component = dynamic_cast<Component*>(target)) {
                // Passes false even for a component that comes first: under an Object target a
                // bare id means the scene object itself, so a component must carry its index.
                out = WriteComponentRef(*component, false, context);
            } else {
                throw FieldValueError(
                    "the reference points at something that is neither an object nor a component");
            }
            return;
        case Target::Component: {
            Component* component = dynamic_cast<Component*>(target);
            if (component == nullptr) {
                throw FieldValueError("the reference points at something that is not a component");
            }
            // If an object holds two fitting components at indexes 1 and 2, a reference to the
            // first is written as the bare id and one to the second with "component": 2. Using the
            // bare id for the second would read back as the first.
            const bool first = FirstFitting(component->sceneObject(), reference.fits) == component;
            out = WriteComponentRef(*component, first, context);
            return;
        }
    }
}

// Stores nothing until every object of the file exists; then points the reference at its target.
void ReadReference(const FieldKind& kind, void* value, const Json& in, ReadContext& context) {
    const FieldKind::Reference& reference = kind.reference;
    const bool allowComponent = reference.target == Target::Object || reference.target == Target::Component;
    // Runs before the null test on value, so a check without storage still reports a malformed or
    // dangling reference.
    const RefSpec spec = ReadRefSpec(in, context, allowComponent);
    if (value == nullptr)
        return;
    // Cleared before anything is deferred. A null in the file thus ends up as an empty reference,
    // and a pending one does not keep its former target in the meantime.
    reference.set(value, nullptr);
    if (spec.null)
        return;
    // The call runs later, so value must stay at the same address, and kind and context must stay
    // alive, until then. spec is captured by copy because it is a local of this function.
    context.Defer([value, spec, &context, &kind] {
        const FieldKind::Reference& reference = kind.reference;
        SceneObject& object = context.ObjectById(spec.object);
        // For an Object target a missing index selects the scene object. For a Component target
        // the same spec falls through to the last branch, which searches for a component.
        if (reference.target == Target::SceneObject ||
            (reference.target == Target::Object && spec.component < 0)) {
            reference.set(value, &object);
        } else if (reference.target == Target::Transform) {
            reference.set(value, &object.transform());
        } else if (spec.component >= 0) {
            Component& component = ComponentAt(object, spec.component, spec.object);
            // The index was checked for range but not for type, which is known only now that the
            // component exists. Without this test a reference could be set to a component of the
            // wrong class.
            if (!reference.fits(component)) {
                throw FieldValueError("component " + std::to_string(spec.component) + " of object " +
                                      std::to_string(spec.object) + " is a " + component.GetType().name +
                                      ", not a " + kind.name());
            }
            reference.set(value, &component);
        } else {
            Component* target = FirstFitting(object, reference.fits);
            if (target == nullptr) {
                throw FieldValueError("object " + std::to_string(spec.object) + " has no component for a " +
                                      kind.name());
            }
            reference.set(value, target);
        }
    });
}

// --- numbers ------------------------------------------------------------------------------------

template <class T>
void ReadPlain(void* value, const Json& in) {
    T v{};
    detail::ReadScalar(in, v);
    if (value != nullptr)
        *static_cast<T*>(value) = std::move(v);
}

// The number `in` holds as a value of an integer kind (already checked to fit).
double IntegerNumber(const FieldKind::Integer& integer, const Json& in) {
    if (integer.isUnsigned64) {
        uint64_t v = 0;
        detail::ReadScalar(in, v);
        return static_cast<double>(v);
    }
    int64_t v = 0;
    detail::ReadScalar(in, v, integer.min, integer.max);
    return static_cast<double>(v);
}

// Kinds flagged isUnsigned64 have their own path since their upper half does not fit the int64_t
// bounds used by the other one. A uint32_t field can take the second path, as its maximum fits
// int64_t.
void ReadInteger(const FieldKind::Integer& integer, void* value, const Json& in) {
    if (integer.isUnsigned64) {
        uint64_t v = 0;
        detail::ReadScalar(in, v);
        if (value != nullptr)
            integer.store(value, v);
    } else {
        int64_t v = 0;
        detail::ReadScalar(in, v, integer.min, integer.max);
        if (value != nullptr)
            integer.store(value, static_cast<uint64_t>(v));
    }
}

void CheckNumber(double number, const FieldRange& range) {
    // Written as a negated "inside" test on purpose: comparisons with NaN are false, so NaN is
    // refused. Testing for "below min or above max" would let it through.
    if (!(number >= range.min && number <= range.max)) {
        throw FieldValueError(detail::ShownNumber(number) + " is outside " + detail::ShownNumber(range.min) +
                              ".." + detail::ShownNumber(range.max));
    }
}

// `in`, already read without error as a value of `kind`, inside `range` (every entry of a list).
void CheckRange(const FieldKind& kind, const Json& in, const FieldRange& range) {
    switch (kind.tag) {
        case FieldKindTag::Integer:
            CheckNumber(IntegerNumber(kind.integer, in), range);
            return;
        case FieldKindTag::Float: {
            // Read as a float and widened afterwards, so the comparison sees the rounded value
            // that the member would hold, not the decimal in the file.
            float v = 0.0f;
            detail::ReadScalar(in, v);
            CheckNumber(static_cast<double>(v), range);
            return;
        }
        case FieldKindTag::Double: {
            double v = 0.0;
            detail::ReadScalar(in, v);
            CheckNumber(v, range);
            return;
        }
        case FieldKindTag::List:
        case FieldKindTag::Array:
            for (size_t i = 0; i < in.size(); ++i) {
                // With a range of 0 to 100, the input [5, 200] passes entry 0 and throws for entry
                // 1 with the path "[1]". Nested sequences recurse and add one step per level.
                WithPath(Index(i), [&] { CheckRange(*kind.sequence.element, in[i], range); });
            }
            return;
        default:
            return;  // registration allows ranges on numbers only
    }
}

// --- sequences ----------------------------------------------------------------------------------

void WriteSequence(const FieldKind& kind, const void* value, Json& out, WriteContext& context) {
    const FieldKind::Sequence& sequence = kind.sequence;
    const size_t size = kind.tag == FieldKindTag::List ? sequence.size(value) : sequence.fixedSize;
    out = Json::array();
    for (size_t i = 0; i < size; ++i) {
        Json item;
        WithPath(Index(i), [&] {
            // at is null for a sequence whose entries have no address of their own. Those are
            // handled as bools through bit and setBit, here and in the read and copy functions.
            // The const_cast is needed because at takes a mutable pointer; the entry is only read.
            if (sequence.at != nullptr)
                WriteValue(*sequence.element, sequence.at(const_cast<void*>(value), i), item, context);
            else
                item = detail::WriteScalar(sequence.bit(value, i));
        });
        out.push_back(std::move(item));
    }
}

void ReadSequence(const FieldKind& kind, void* value, const Json& in, ReadContext& context) {
    const FieldKind::Sequence& sequence = kind.sequence;
    if (kind.tag == FieldKindTag::List) {
        if (!in.is_array())
            detail::ThrowExpected("a list", in);
        // Tested before resize, so an oversized list is refused without allocating for it. Exactly
        // 65536 entries are accepted and 65537 are not.
        if (in.size() > kMaxListLength) {
            throw FieldValueError("a list of " + std::to_string(in.size()) + " entries, more than the " +
                                  std::to_string(kMaxListLength) + " a field may hold");
        }
        // Sized once, before any entry is read. Entries that are references hand their address to
        // a deferred call, so growing the list during the loop could move them and leave those
        // addresses dangling.
        if (value != nullptr)
            sequence.resize(value, in.size());
    } else {
        if (!in.is_array())
            detail::ThrowExpected("an array", in);
        if (in.size() != sequence.fixedSize)
            throw FieldValueError(detail::ArrayLengthMessage(sequence.fixedSize, in.size()));
    }
    for (size_t i = 0; i < in.size(); ++i) {
        WithPath(Index(i), [&] {
            // A null value is passed down as a null entry, so a check-only read still visits the
            // entries and reports their errors with an index.
            if (sequence.at != nullptr) {
                ReadValue(*sequence.element, value != nullptr ? sequence.at(value, i) : nullptr, in[i],
                          context);
            } else {
                bool bit = false;
                ReadPlain<bool>(&bit, in[i]);
                if (value != nullptr)
                    sequence.setBit(value, i, bit);
            }
        });
    }
}

// Copies entry by entry instead of assigning the container whole, because a reference inside an
// entry has to go through the CloneContext.
void CopySequence(const FieldKind& kind, const void* from, void* to, CloneContext& context) {
    const FieldKind::Sequence& sequence = kind.sequence;
    size_t size = sequence.fixedSize;
    if (kind.tag == FieldKindTag::List) {
        size = sequence.size(from);
        // The target must have its final size before the loop, which takes addresses of entries in
        // it. An array skips this, as both sides have fixedSize entries.
        sequence.resize(to, size);
    }
    for (size_t i = 0; i < size; ++i) {
        if (sequence.at != nullptr)
            CopyValue(*sequence.element, sequence.at(const_cast<void*>(from), i), sequence.at(to, i),
                      context);
        else
            sequence.setBit(to, i, sequence.bit(from, i));
    }
}

}  // namespace

void WriteField(const FieldInfo& field, const void* owner, Json& out, WriteContext& context) {
    WriteValue(field.kind(), field.MemberOf(owner), out, context);
}

void ReadField(const FieldInfo& field, void* owner, const Json& in, ReadContext& context) {
    // MemberOf is called on a real owner only. A null owner becomes a null member, which ReadValue
    // takes as "check without storing".
    void* member = owner != nullptr ? field.MemberOf(owner) : nullptr;
    if (const std::optional<FieldRange>& range = field.range()) {
        // A ranged field is read twice. This pass stores nothing and proves that the input parses,
        // as CheckRange requires. With a range of 0 to 100, 101 parses, CheckRange throws and the
        // storing read below is never reached. A list with one bad entry is likewise refused
        // before the member is resized.
        ReadValue(field.kind(), nullptr, in, context);
        CheckRange(field.kind(), in, *range);
    }
    ReadValue(field.kind(), member, in, context);
}

// Both owners must be of the type the field was registered on, since the member is located in each
// of them in the same way.
void CopyField(const FieldInfo& field, const void* from, void* to, CloneContext& context) {
    CopyValue(field.kind(), field.MemberOf(from), field.MemberOf(to), context);
}

// Assigns out as a whole in the scalar cases and builds it up for records and sequences. If an
// error is thrown halfway, out may hold part of the value, so the caller should not use it.
void WriteValue(const FieldKind& kind, const void* value, Json& out, WriteContext& context) {
    switch (kind.tag) {
        case FieldKindTag::Bool:
            out = detail::WriteScalar(As<bool>(value));
            return;
        case FieldKindTag::Integer: {
            // load returns the value as 64 raw bits whatever the member's width. isSigned then
            // picks the overload, so a stored -1 is written as -1 and not as 18446744073709551615.
            const uint64_t bits = kind.integer.load(value);
            out = kind.integer.isSigned ? detail::WriteScalar(static_cast<int64_t>(bits))
                                        : detail::WriteScalar(bits);
            return;
        }
        case FieldKindTag::Float:
            out = detail::WriteScalar(As<float>(value));
            return;
        case FieldKindTag::Double:
            out = detail::WriteScalar(As<double>(value));
            return;
        case FieldKindTag::String:
            out = detail::WriteScalar(As<std::string>(value));
            return;
        case FieldKindTag::Vec2:
            out = detail::WriteScalar(As<glm::vec2>(value));
            return;
        case FieldKindTag::Vec3:
            out = detail::WriteScalar(As<glm::vec3>(value));
            return;
        case FieldKindTag::Vec4:
            out = detail::WriteScalar(As<glm::vec4>(value));
            return;
        case FieldKindTag::Quat:
            out = detail::WriteScalar(As<glm::quat>(value));
            return;
        case FieldKindTag::Color:
            out = detail::WriteScalar(As<Color>(value));
            return;
        case FieldKindTag::Color32:
            out = detail::WriteScalar(As<Color32>(value));
            return;
        case FieldKindTag::Enum: {
            const EnumTable& table = kind.enumTable();
            const int64_t number = static_cast<int64_t>(kind.integer.load(value));
            const std::string* name = table.NameOf(number);
            // A number without an enumerator is refused here, because ReadValue accepts names only
            // and could not read it back.
            if (name == nullptr) {
                throw FieldValueError("value " + std::to_string(number) + " has no name in " +
                                      table.typeName());
            }
            out = *name;
            return;
        }
        case FieldKindTag::Record:
            out = Json::object();
            for (const auto& field : kind.recordTable().fields) {
                WithPath("." + field->name(),
                         [&] { WriteField(*field, value, out[field->name()], context); });
            }
            return;
        case FieldKindTag::List:
        case FieldKindTag::Array:
            WriteSequence(kind, value, out, context);
            return;
        case FieldKindTag::Reference:
            WriteReference(kind.reference, value, out, context);
            return;
        case FieldKindTag::Asset: {
            const Asset* asset = kind.asset.get(value);
            if (asset == nullptr) {
                // An empty asset reference becomes null, which ReadValue turns back into a reset.
                // An asset that exists but has no name must not take this route, or the reference
                // would silently be lost on reading.
                out = nullptr;
            } else if (asset->assetName().empty()) {
                throw FieldValueError("the " + kind.name() +
                                      " has no asset name, so the file could not load it");
            } else {
                out = asset->assetName();
            }
            return;
        }
    }
}

// Each case validates in even when value is null. What is stored before an error stays stored: if
// the third entry of a list without a range fails, the list is already resized and its first two
// entries are set.
void ReadValue(const FieldKind& kind, void* value, const Json& in, ReadContext& context) {
    switch (kind.tag) {
        case FieldKindTag::Bool:
            ReadPlain<bool>(value, in);
            return;
        case FieldKindTag::Integer:
            ReadInteger(kind.integer, value, in);
            return;
        case FieldKindTag::Float:
            ReadPlain<float>(value, in);
            return;
        case FieldKindTag::Double:
            ReadPlain<double>(value, in);
            return;
        case FieldKindTag::String:
            ReadPlain<std::string>(value, in);
            return;
        case FieldKindTag::Vec2:
            ReadPlain<glm::vec2>(value, in);
            return;
        case FieldKindTag::Vec3:
            ReadPlain<glm::vec3>(value, in);
            return;
        case FieldKindTag::Vec4:
            ReadPlain<glm::vec4>(value, in);
            return;
        case FieldKindTag::Quat:
            ReadPlain<glm::quat>(value, in);
            return;
        case FieldKindTag::Color:
            ReadPlain<Color>(value, in);
            return;
        case FieldKindTag::Color32:
            ReadPlain<Color32>(value, in);
            return;
        case FieldKindTag::Enum: {
            const EnumTable& table = kind.enumTable();
            int64_t number = 0;
            // The is_string test must come first, since get_ref on another type throws the JSON
            // library's exception, which WithPath does not catch. Numbers are refused even when
            // they match an enumerator.
            if (!in.is_string() || !table.ValueOf(in.get_ref<const std::string&>(), number)) {
                throw FieldValueError("expected one of " + table.NameList() + ", got " + detail::Shown(in));
            }
            if (value != nullptr)
                kind.integer.store(value, static_cast<uint64_t>(number));
            return;
        }
        case FieldKindTag::Record: {
            const RecordTable& table = kind.recordTable();
            if (!in.is_object())
                detail::ThrowExpected("an object", in);
            // Walks the members of the JSON, not the fields of the table. Unknown keys are
            // therefore errors, while a field that the JSON leaves out keeps the value it already
            // had.
            for (const auto& member : in.items()) {
                const std::string& key = member.key();
                const Json& item = member.value();
                const FieldInfo* field = table.Find(key);
                if (field == nullptr) {
                    // Thrown outside WithPath, so the path step for the key is passed in by hand.
                    throw FieldValueError(table.name + " has no field '" + key + "'", "." + key);
                }
                // value is the record itself and serves as the owner of its fields. When it is
                // null, ReadField carries the check-only mode on into the nested fields.
                WithPath("." + key, [&] { ReadField(*field, value, item, context); });
            }
            return;
        }
        case FieldKindTag::List:
        case FieldKindTag::Array:
            ReadSequence(kind, value, in, context);
            return;
        case FieldKindTag::Reference:
            ReadReference(kind, value, in, context);
            return;
        case FieldKindTag::Asset:
            if (in.is_null()) {
                if (value != nullptr)
                    kind.asset.reset(value);
                return;
            }
            if (!in.is_string())
                detail::ThrowExpected("an asset name", in);
            // Turned into a FieldValueError because WithPath adds its steps to that type alone; an
            // AssetError would travel out without the location inside the field.
            try {
                kind.asset.load(value, in.get_ref<const std::string&>());
            } catch (const AssetError& e) {
                throw FieldValueError(e.what());
            }
            return;
    }
}

// Splits the kinds by whether a reference can sit inside them. Records and sequences are walked
// down to their parts so that each reference found is mapped on its own.
void CopyValue(const FieldKind& kind, const void* from, void* to, CloneContext& context) {
    switch (kind.tag) {
        case FieldKindTag::Record:
            for (const auto& field : kind.recordTable().fields) {
                CopyField(*field, from, to, context);
            }
            return;
        case FieldKindTag::List:
        case FieldKindTag::Array:
            CopySequence(kind, from, to, context);
            return;
        case FieldKindTag::Reference: {
            Object* target = kind.reference.get(from);
            // Map keeps references inside the copied subtree pointing at the copies, and leaves
            // those to outside objects unchanged. A null target skips the call and clears the
            // reference in the copy.
            kind.reference.set(to, target != nullptr ? context.Map(target) : nullptr);
            return;
        }
        // The remaining kinds, such as numbers, strings, enums and assets, hold nothing for the
        // context to map, so the kind's own assignment is enough.
        default:
            kind.assign(from, to);
            return;
    }
}

}  // namespace sf
