#pragma once
// How each kind of field value is written to JSON, read back and copied by a clone.
//
// Field kinds (members registered with Field(name, &Class::member)):
//   bool, int32_t (and other integers up to 64 bits, range-checked), float, double, std::string
//   glm::vec2 / vec3 / vec4        [x, y, z, w] arrays
//   glm::quat                      [x, y, z, w]
//   sf::Color                      [r, g, b, a] floats;  sf::Color32  "#rrggbbaa"
//   enums registered with SF_ENUM  the enumerator's name (other enums: their number)
//   records registered with SF_RECORD   a JSON object of the record's fields
//   std::array<E, N>, std::vector<E>    JSON arrays of any kind above
//   sf::Ref<SceneObject>, sf::Ref<Transform>   the object's file id
//   sf::Ref<Object>                the object's file id, or {"object": id, "component": index}
//   sf::Ref<C> of a component class or an interface: the object's file id (the first component of
//                                  that object that is a C), or {"object": id, "component": index}
//                                  with the index in the object's component list (0 = Transform)
//   sf::AssetRef<A> of any Asset   the asset's name, resolved by the AssetRegistry (templates too)
// Empty references and assets are null. Floats are written in the shortest form that reads back bit
// for bit; NaN and infinities as the strings "nan", "inf" and "-inf". A list read from a file holds
// at most kMaxListLength entries.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/base/AssetRegistry.h"
#include "platform/math/Color.h"
#include "platform/scene/Ref.h"
#include "platform/serialize/EnumTable.h"
#include "platform/serialize/FieldContext.h"
#include "platform/serialize/FieldError.h"
#include "platform/serialize/Json.h"

namespace sf {

class Component;
class SceneObject;
class Transform;

inline constexpr size_t kMaxListLength = 1u << 16;

namespace detail {

template <class T>
struct VectorTraits : std::false_type {};
template <class E, class A>
struct VectorTraits<std::vector<E, A>> : std::true_type {
    using Element = E;
};
template <class T>
struct ArrayTraits : std::false_type {};
template <class E, size_t N>
struct ArrayTraits<std::array<E, N>> : std::true_type {
    using Element = E;
    static constexpr size_t kSize = N;
};
template <class T>
struct RefTraits : std::false_type {};
template <class T>
struct RefTraits<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct AssetTraits : std::false_type {};
template <class T>
struct AssetTraits<std::shared_ptr<T>> : std::bool_constant<std::is_base_of_v<Asset, T>> {
    using Target = T;
};

template <class T>
concept RecordType = requires(T* p) {
    SfRecordTable(p);
};
template <class T>
concept EnumType = std::is_enum_v<T> && requires(T* p) {
    SfEnumTable(p);
};
template <class T>
concept IntegerType = std::is_integral_v<T> && !std::is_same_v<T, bool> && sizeof(T) <= 8;
// An enum without SF_ENUM is stored as its number; registering it makes files readable.
template <class T>
concept PlainEnumType = std::is_enum_v<T> && !EnumType<T>;

template <class T>
inline constexpr bool kScalar =
    std::is_same_v<T, bool> || IntegerType<T> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
    std::is_same_v<T, std::string> || std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
    std::is_same_v<T, glm::vec4> || std::is_same_v<T, glm::quat> || std::is_same_v<T, Color> ||
    std::is_same_v<T, Color32>;

// Scalars (FieldCodec.cpp).
Json WriteScalar(bool value);
Json WriteScalar(int64_t value);
Json WriteScalar(uint64_t value);
Json WriteScalar(float value);
Json WriteScalar(double value);
Json WriteScalar(const std::string& value);
Json WriteScalar(const glm::vec2& value);
Json WriteScalar(const glm::vec3& value);
Json WriteScalar(const glm::vec4& value);
Json WriteScalar(const glm::quat& value);
Json WriteScalar(const Color& value);
Json WriteScalar(const Color32& value);
void ReadScalar(const Json& in, bool& value);
void ReadScalar(const Json& in, int64_t& value, int64_t min, int64_t max);
void ReadScalar(const Json& in, uint64_t& value);
void ReadScalar(const Json& in, float& value);
void ReadScalar(const Json& in, double& value);
void ReadScalar(const Json& in, std::string& value);
void ReadScalar(const Json& in, glm::vec2& value);
void ReadScalar(const Json& in, glm::vec3& value);
void ReadScalar(const Json& in, glm::vec4& value);
void ReadScalar(const Json& in, glm::quat& value);
void ReadScalar(const Json& in, Color& value);
void ReadScalar(const Json& in, Color32& value);

// References (FieldCodec.cpp).
struct RefSpec {
    bool null = true;
    int64_t object = 0;
    int component = -1;  // -1: the first component of the object that fits
};
Json WriteObjectRef(const SceneObject& target, WriteContext& context);
Json WriteComponentRef(const Component& target, bool firstThatFits, WriteContext& context);
RefSpec ReadRefSpec(const Json& in, ReadContext& context, bool allowComponent);
SceneObject& ObjectOf(const Component& component);
Object* ObjectBase(SceneObject& object);
Transform& TransformOf(SceneObject& object);
// The component at `index` of `object`; throws FieldValueError when out of range.
Component& ComponentAt(SceneObject& object, int index, int64_t fileId);
// The first component of `object` for which `fits` gives non-null; nullptr if none.
void* FirstComponent(SceneObject& object, void* (*fits)(Component&));
std::string ComponentTypeName(const Component& component);
std::string ArrayLengthMessage(size_t expected, size_t got);
[[noreturn]] void ThrowExpected(const char* what, const Json& got);
// A short form of `value` for messages (structured values by kind only).
std::string Shown(const Json& value);

template <class T>
void* CastTo(Component& component) {
    return dynamic_cast<T*>(&component);
}

template <class T>
Object* AsObject(T* target) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<Object*>(target);
    } else {
        return dynamic_cast<Object*>(target);
    }
}

template <class F>
void WithPath(const std::string& step, F&& body) {
    try {
        body();
    } catch (const FieldValueError& e) {
        throw FieldValueError(e.what(), step + e.path());
    }
}

}  // namespace detail

template <class T>
constexpr bool IsFieldTypeOf() {
    if constexpr (detail::kScalar<T> || std::is_enum_v<T> || detail::RecordType<T> ||
                  detail::RefTraits<T>::value || detail::AssetTraits<T>::value) {
        return true;
    } else if constexpr (detail::VectorTraits<T>::value) {
        return IsFieldTypeOf<typename detail::VectorTraits<T>::Element>();
    } else if constexpr (detail::ArrayTraits<T>::value) {
        return IsFieldTypeOf<typename detail::ArrayTraits<T>::Element>();
    } else {
        return false;
    }
}
template <class T>
inline constexpr bool IsFieldType = IsFieldTypeOf<T>();

template <class T>
std::string KindName() {
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (detail::IntegerType<T>)
        return "integer";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, double>)
        return "double";
    else if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else if constexpr (std::is_same_v<T, glm::vec2>)
        return "vec2";
    else if constexpr (std::is_same_v<T, glm::vec3>)
        return "vec3";
    else if constexpr (std::is_same_v<T, glm::vec4>)
        return "vec4";
    else if constexpr (std::is_same_v<T, glm::quat>)
        return "quaternion";
    else if constexpr (std::is_same_v<T, Color>)
        return "colour";
    else if constexpr (std::is_same_v<T, Color32>)
        return "colour32";
    else if constexpr (detail::EnumType<T>)
        return SfEnumTable(static_cast<T*>(nullptr)).typeName();
    else if constexpr (detail::RecordType<T>)
        return SfRecordTable(static_cast<T*>(nullptr)).name;
    else if constexpr (detail::VectorTraits<T>::value)
        return "list of " + KindName<typename detail::VectorTraits<T>::Element>();
    else if constexpr (detail::ArrayTraits<T>::value)
        return "array of " + std::to_string(detail::ArrayTraits<T>::kSize) + " " +
               KindName<typename detail::ArrayTraits<T>::Element>();
    else if constexpr (detail::RefTraits<T>::value) {
        using Target = typename detail::RefTraits<T>::Target;
        if constexpr (std::is_same_v<Target, SceneObject>)
            return "object reference";
        else if constexpr (std::is_same_v<Target, Transform>)
            return "transform reference";
        else if constexpr (std::is_base_of_v<Component, Target>)
            return Target::StaticType().name + " reference";
        else
            return "interface reference";
    } else if constexpr (detail::AssetTraits<T>::value) {
        return AssetRegistry::KindName<typename detail::AssetTraits<T>::Target>();
    } else {
        static_assert(IsFieldType<T>, "this member type cannot be a scene field (see FieldCodec.h)");
        return {};
    }
}

template <class T>
void WriteValue(const T& value, Json& out, WriteContext& context) {
    if constexpr (detail::IntegerType<T>) {
        if constexpr (std::is_signed_v<T>)
            out = detail::WriteScalar(static_cast<int64_t>(value));
        else
            out = detail::WriteScalar(static_cast<uint64_t>(value));
    } else if constexpr (detail::kScalar<T>) {
        out = detail::WriteScalar(value);
    } else if constexpr (detail::PlainEnumType<T>) {
        WriteValue(static_cast<std::underlying_type_t<T>>(value), out, context);
    } else if constexpr (detail::EnumType<T>) {
        const EnumTable& table = SfEnumTable(static_cast<T*>(nullptr));
        const std::string* name = table.NameOf(static_cast<int64_t>(value));
        if (name == nullptr) {
            throw FieldValueError("value " + std::to_string(static_cast<int64_t>(value)) +
                                  " has no name in " + table.typeName());
        }
        out = *name;
    } else if constexpr (detail::RecordType<T>) {
        out = Json::object();
        for (const auto& field : SfRecordTable(static_cast<T*>(nullptr)).fields) {
            detail::WithPath("." + field->name(), [&] { field->Write(&value, out[field->name()], context); });
        }
    } else if constexpr (detail::VectorTraits<T>::value || detail::ArrayTraits<T>::value) {
        out = Json::array();
        size_t index = 0;
        for (const auto& element : value) {
            using Element = std::decay_t<decltype(element)>;
            Json item;
            detail::WithPath("[" + std::to_string(index) + "]",
                             [&] { WriteValue<Element>(element, item, context); });
            out.push_back(std::move(item));
            ++index;
        }
    } else if constexpr (detail::RefTraits<T>::value) {
        using Target = typename detail::RefTraits<T>::Target;
        Target* target = value.Get();
        if (target == nullptr) {
            out = nullptr;
        } else if constexpr (std::is_same_v<Target, SceneObject>) {
            out = detail::WriteObjectRef(*target, context);
        } else if constexpr (std::is_same_v<Target, Transform>) {
            out = detail::WriteObjectRef(detail::ObjectOf(*target), context);
        } else if constexpr (std::is_same_v<Target, Object>) {
            if (SceneObject* object = dynamic_cast<SceneObject*>(target)) {
                out = detail::WriteObjectRef(*object, context);
            } else if (Component* component = dynamic_cast<Component*>(target)) {
                out = detail::WriteComponentRef(*component, false, context);
            } else {
                throw FieldValueError(
                    "the reference points at something that is neither an object nor a component");
            }
        } else {
            Component* component = dynamic_cast<Component*>(target);
            if (component == nullptr) {
                throw FieldValueError("the reference points at something that is not a component");
            }
            const bool first =
                detail::FirstComponent(detail::ObjectOf(*component), &detail::CastTo<Target>) == target;
            out = detail::WriteComponentRef(*component, first, context);
        }
    } else if constexpr (detail::AssetTraits<T>::value) {
        if (!value) {
            out = nullptr;
        } else if (value->assetName().empty()) {
            throw FieldValueError("the " + KindName<T>() +
                                  " has no asset name, so the file could not load it");
        } else {
            out = value->assetName();
        }
    } else {
        static_assert(IsFieldType<T>, "this member type cannot be a scene field (see FieldCodec.h)");
    }
}

// `value` null: checks `in` without storing it.
template <class T>
void ReadValue(T* value, const Json& in, ReadContext& context) {
    if constexpr (detail::IntegerType<T>) {
        if constexpr (std::is_same_v<T, uint64_t>) {
            uint64_t v = 0;
            detail::ReadScalar(in, v);
            if (value)
                *value = v;
        } else {
            int64_t v = 0;
            detail::ReadScalar(in, v, static_cast<int64_t>(std::numeric_limits<T>::min()),
                               static_cast<int64_t>(std::numeric_limits<T>::max()));
            if (value)
                *value = static_cast<T>(v);
        }
    } else if constexpr (detail::kScalar<T>) {
        T v{};
        detail::ReadScalar(in, v);
        if (value)
            *value = std::move(v);
    } else if constexpr (detail::PlainEnumType<T>) {
        std::underlying_type_t<T> v{};
        ReadValue(&v, in, context);
        if (value)
            *value = static_cast<T>(v);
    } else if constexpr (detail::EnumType<T>) {
        const EnumTable& table = SfEnumTable(static_cast<T*>(nullptr));
        int64_t v = 0;
        if (!in.is_string() || !table.ValueOf(in.get_ref<const std::string&>(), v)) {
            throw FieldValueError("expected one of " + table.NameList() + ", got " + detail::Shown(in));
        }
        if (value)
            *value = static_cast<T>(v);
    } else if constexpr (detail::RecordType<T>) {
        const auto& table = SfRecordTable(static_cast<T*>(nullptr));
        if (!in.is_object())
            detail::ThrowExpected("an object", in);
        for (const auto& member : in.items()) {
            const std::string& key = member.key();
            const Json& item = member.value();
            const auto* field = table.Find(key);
            if (field == nullptr) {
                throw FieldValueError(table.name + " has no field '" + key + "'", "." + key);
            }
            detail::WithPath("." + key, [&] { field->Read(value, item, context); });
        }
    } else if constexpr (detail::VectorTraits<T>::value) {
        using Element = typename detail::VectorTraits<T>::Element;
        if (!in.is_array())
            detail::ThrowExpected("a list", in);
        if (in.size() > kMaxListLength) {
            throw FieldValueError("a list of " + std::to_string(in.size()) + " entries, more than the " +
                                  std::to_string(kMaxListLength) + " a field may hold");
        }
        if constexpr (std::is_same_v<Element, bool>) {
            if (value)
                value->assign(in.size(), false);
            for (size_t i = 0; i < in.size(); ++i) {
                bool b = false;
                detail::WithPath("[" + std::to_string(i) + "]", [&] { ReadValue<bool>(&b, in[i], context); });
                if (value)
                    (*value)[i] = b;
            }
        } else {
            if (value) {
                value->clear();
                value->resize(in.size());
            }
            for (size_t i = 0; i < in.size(); ++i) {
                detail::WithPath("[" + std::to_string(i) + "]",
                                 [&] { ReadValue<Element>(value ? &(*value)[i] : nullptr, in[i], context); });
            }
        }
    } else if constexpr (detail::ArrayTraits<T>::value) {
        using Element = typename detail::ArrayTraits<T>::Element;
        constexpr size_t kSize = detail::ArrayTraits<T>::kSize;
        if (!in.is_array())
            detail::ThrowExpected("an array", in);
        if (in.size() != kSize)
            throw FieldValueError(detail::ArrayLengthMessage(kSize, in.size()));
        for (size_t i = 0; i < kSize; ++i) {
            detail::WithPath("[" + std::to_string(i) + "]",
                             [&] { ReadValue<Element>(value ? &(*value)[i] : nullptr, in[i], context); });
        }
    } else if constexpr (detail::RefTraits<T>::value) {
        using Target = typename detail::RefTraits<T>::Target;
        constexpr bool kComponent =
            !std::is_same_v<Target, SceneObject> && !std::is_same_v<Target, Transform>;
        const detail::RefSpec spec = detail::ReadRefSpec(in, context, kComponent);
        if (value == nullptr)
            return;
        value->Reset();
        if (spec.null)
            return;
        context.Defer([value, spec, &context] {
            SceneObject& object = context.ObjectById(spec.object);
            if constexpr (std::is_same_v<Target, SceneObject>) {
                value->Reset(&object);
            } else if constexpr (std::is_same_v<Target, Transform>) {
                value->Reset(&detail::TransformOf(object));
            } else if (std::is_same_v<Target, Object> && spec.component < 0) {
                value->Reset(dynamic_cast<Target*>(detail::ObjectBase(object)));
            } else if (spec.component >= 0) {
                Component& component = detail::ComponentAt(object, spec.component, spec.object);
                Target* target = dynamic_cast<Target*>(&component);
                if (target == nullptr) {
                    throw FieldValueError("component " + std::to_string(spec.component) + " of object " +
                                          std::to_string(spec.object) + " is a " +
                                          detail::ComponentTypeName(component) + ", not a " + KindName<T>());
                }
                value->Reset(target);
            } else {
                Target* target =
                    static_cast<Target*>(detail::FirstComponent(object, &detail::CastTo<Target>));
                if (target == nullptr) {
                    throw FieldValueError("object " + std::to_string(spec.object) +
                                          " has no component for a " + KindName<T>());
                }
                value->Reset(target);
            }
        });
    } else if constexpr (detail::AssetTraits<T>::value) {
        using Target = typename detail::AssetTraits<T>::Target;
        if (in.is_null()) {
            if (value)
                value->reset();
            return;
        }
        if (!in.is_string())
            detail::ThrowExpected("an asset name", in);
        try {
            AssetRef<Target> asset = AssetRegistry::Get<Target>(in.get_ref<const std::string&>());
            if (value)
                *value = std::move(asset);
        } catch (const AssetError& e) {
            throw FieldValueError(e.what());
        }
    } else {
        static_assert(IsFieldType<T>, "this member type cannot be a scene field (see FieldCodec.h)");
    }
}

template <class T>
void CopyValue(const T& from, T& to, CloneContext& context) {
    if constexpr (detail::RecordType<T>) {
        for (const auto& field : SfRecordTable(static_cast<T*>(nullptr)).fields) {
            field->Copy(&from, &to, context);
        }
    } else if constexpr (detail::VectorTraits<T>::value) {
        using Element = typename detail::VectorTraits<T>::Element;
        if constexpr (std::is_same_v<Element, bool>) {
            to = from;
        } else {
            to.clear();
            to.resize(from.size());
            for (size_t i = 0; i < from.size(); ++i)
                CopyValue<Element>(from[i], to[i], context);
        }
    } else if constexpr (detail::ArrayTraits<T>::value) {
        for (size_t i = 0; i < from.size(); ++i)
            CopyValue(from[i], to[i], context);
    } else if constexpr (detail::RefTraits<T>::value) {
        using Target = typename detail::RefTraits<T>::Target;
        Target* target = from.Get();
        if (target == nullptr) {
            to.Reset();
            return;
        }
        Object* mapped = context.Map(detail::AsObject(target));
        to.Reset(dynamic_cast<Target*>(mapped));
    } else {
        to = from;
    }
}

}  // namespace sf
