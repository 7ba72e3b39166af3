/*
 * Builds one constant table of function pointers per member type, through which code that holds
 * only a void pointer and a FieldKind can read and write the value. The concepts in `detail`
 * decide which specialisation of FieldKindOf matches a type, and each one fills just the parts of
 * FieldKind that its tag calls for, leaving the other pointers null. Lists and arrays point at the
 * kind of their element, so a nested type is walked link by link. The lambdas cast without
 * checking: a value must be of the very type its kind was made for.
 */
#pragma once
// FieldKindOf<T>::kind describes a member type that can be a field:
//   bool, int32_t (and other integers up to 64 bits), float, double, std::string
//   glm::vec2 / vec3 / vec4, glm::quat, sf::Color, sf::Color32
//   enums (registered with SF_ENUM: by enumerator name; others: by number)
//   records registered with SF_RECORD
//   std::array<E, N>, std::vector<E> of any kind above
//   sf::AssetRef<A> of any Asset (templates too)
//   sf::Ref<T> of SceneObject, Transform, Object, a component class or an interface (scene/Ref.h)
// Every description is a constant, so tables of fields hold no per-type code of their own.

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/base/Asset.h"
#include "platform/base/AssetRegistry.h"
#include "platform/math/Color.h"
#include "platform/reflect/EnumTable.h"
#include "platform/reflect/FieldKind.h"

namespace sf {

// Specialised for each supported member type (here, and for Ref<T> next to Ref).
template <class T>
struct FieldKindOf {};

// The primary template is empty, so an unsupported type simply fails this test, and MakeFieldInfo
// can report it with a readable message.
template <class T>
concept FieldType = requires {
    FieldKindOf<T>::kind;
};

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

// The unqualified call finds SfRecordTable through the namespace of T, which is why SF_RECORD has
// to stand in the struct's own namespace.
template <class T>
concept RecordType = requires(T* p) {
    SfRecordTable(p);
};
// SF_ENUM must be visible before the enum is first tested here. Otherwise the enum counts as a
// PlainEnumType and is handled by number.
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
struct NumberOf {
    using Type = T;
};
// underlying_type_t is only valid for enums, so it is named only under this constraint.
template <class T>
requires std::is_enum_v<T>
struct NumberOf<T> {
    using Type = std::underlying_type_t<T>;
};

template <class T>
void AssignAs(const void* from, void* to) {
    *static_cast<T*>(to) = *static_cast<const T*>(from);
}

// The common start for kinds whose value is copied by plain assignment. Records, lists and arrays
// do not use it, so their `assign` stays null and a copy has to go through their fields or
// elements.
template <class T>
constexpr FieldKind PlainKind(FieldKindTag tag, std::string (*name)()) {
    FieldKind kind;
    kind.tag = tag;
    kind.name = name;
    kind.assign = &AssignAs<T>;
    return kind;
}

template <class T>
constexpr FieldKind::Integer IntegerAccess() {
    using Number = typename NumberOf<T>::Type;
    FieldKind::Integer access;
    access.isSigned = std::is_signed_v<Number>;
    access.isUnsigned64 = std::is_same_v<Number, uint64_t>;
    // The largest uint64_t does not fit int64_t, so both limits stay 0 for that type and
    // isUnsigned64 tells callers to ignore them.
    if constexpr (!std::is_same_v<Number, uint64_t>) {
        access.min = static_cast<int64_t>(std::numeric_limits<Number>::min());
        access.max = static_cast<int64_t>(std::numeric_limits<Number>::max());
    }
    // Widening from the signed Number extends the sign: an int8_t of -1 loads as 64 one bits,
    // which reads as -1 again when cast to int64_t.
    access.load = [](const void* value) {
        return static_cast<uint64_t>(static_cast<Number>(*static_cast<const T*>(value)));
    };
    // Only the low bits survive the narrowing: 300 stored into a uint8_t becomes 44. The limits
    // above have to be checked before the call.
    access.store = [](void* value, uint64_t bits) {
        *static_cast<T*>(value) = static_cast<T>(static_cast<Number>(bits));
    };
    return access;
}

// Recurses through containers down to the innermost element: a vector of float arrays is
// rangeable, while a vector of bool, a glm::vec3 and an enum are not.
template <class T>
constexpr bool IsRangeable() {
    if constexpr (VectorTraits<T>::value)
        return IsRangeable<typename VectorTraits<T>::Element>();
    else if constexpr (ArrayTraits<T>::value)
        return IsRangeable<typename ArrayTraits<T>::Element>();
    else
        return std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;
}
// Numbers, and lists and arrays of them, are what a FieldRange can bound.
template <class T>
inline constexpr bool kRangeable = IsRangeable<T>();

}  // namespace detail

#define SF_PLAIN_FIELD_KIND(Type, Tag, Name)                                              \
    template <>                                                                           \
    struct FieldKindOf<Type> {                                                            \
        static constexpr FieldKind kind =                                                 \
            detail::PlainKind<Type>(FieldKindTag::Tag, [] { return std::string(Name); }); \
    };
SF_PLAIN_FIELD_KIND(bool, Bool, "bool")
SF_PLAIN_FIELD_KIND(float, Float, "float")
SF_PLAIN_FIELD_KIND(double, Double, "double")
SF_PLAIN_FIELD_KIND(std::string, String, "string")
SF_PLAIN_FIELD_KIND(glm::vec2, Vec2, "vec2")
SF_PLAIN_FIELD_KIND(glm::vec3, Vec3, "vec3")
SF_PLAIN_FIELD_KIND(glm::vec4, Vec4, "vec4")
SF_PLAIN_FIELD_KIND(glm::quat, Quat, "quaternion")
SF_PLAIN_FIELD_KIND(Color, Color, "colour")
SF_PLAIN_FIELD_KIND(Color32, Color32, "colour32")
#undef SF_PLAIN_FIELD_KIND

template <class T>
requires detail::IntegerType<T> || detail::PlainEnumType<T>
struct FieldKindOf<T> {
    // Unregistered enums share the Integer tag, with the limits of their underlying type.
    static constexpr FieldKind kind = [] {
        FieldKind k = detail::PlainKind<T>(FieldKindTag::Integer, [] { return std::string("integer"); });
        k.integer = detail::IntegerAccess<T>();
        return k;
    }();
};

template <detail::EnumType T>
struct FieldKindOf<T> {
    // The null pointer only selects the overload and is never dereferenced. The table is a
    // function-local static made at run time, so this constant stores a function that fetches it.
    static constexpr FieldKind kind = [] {
        FieldKind k = detail::PlainKind<T>(FieldKindTag::Enum,
                                           [] { return SfEnumTable(static_cast<T*>(nullptr)).typeName(); });
        // A number found in the enum table is still read and written through these accessors, at
        // the enum's real width.
        k.integer = detail::IntegerAccess<T>();
        k.enumTable = []() -> const EnumTable& { return SfEnumTable(static_cast<T*>(nullptr)); };
        return k;
    }();
};

template <detail::RecordType T>
struct FieldKindOf<T> {
    static constexpr FieldKind kind = [] {
        FieldKind k;
        k.tag = FieldKindTag::Record;
        // RecordTable is only declared at this point. The expression depends on T, so `.name` is
        // checked when the template is instantiated, by which time the full type must be known.
        k.name = [] { return SfRecordTable(static_cast<T*>(nullptr)).name; };
        k.recordTable = []() -> const RecordTable& { return SfRecordTable(static_cast<T*>(nullptr)); };
        return k;
    }();
};

template <FieldType E, class A>
struct FieldKindOf<std::vector<E, A>> {
    using List = std::vector<E, A>;
    static constexpr FieldKind kind = [] {
        FieldKind k;
        k.tag = FieldKindTag::List;
        k.name = [] { return "list of " + FieldKindOf<E>::kind.name(); };
        k.sequence.element = &FieldKindOf<E>::kind;
        k.sequence.size = [](const void* list) { return static_cast<const List*>(list)->size(); };
        // Clearing first makes every entry a fresh default. Resizing three entries to five
        // directly would keep the three old values.
        k.sequence.resize = [](void* list, size_t size) {
            static_cast<List*>(list)->clear();
            static_cast<List*>(list)->resize(size);
        };
        // std::vector<bool> packs its entries into bits that have no address, so `at` stays null
        // and the entries go through `bit` and `setBit`.
        if constexpr (std::is_same_v<E, bool>) {
            k.sequence.bit = [](const void* list, size_t index) -> bool {
                return (*static_cast<const List*>(list))[index];
            };
            k.sequence.setBit = [](void* list, size_t index, bool value) {
                (*static_cast<List*>(list))[index] = value;
            };
        } else {
            // The index is not checked, and the pointer is good only until the list is next
            // resized.
            k.sequence.at = [](void* list, size_t index) -> void* {
                return &(*static_cast<List*>(list))[index];
            };
        }
        return k;
    }();
};

template <FieldType E, size_t N>
struct FieldKindOf<std::array<E, N>> {
    using Array = std::array<E, N>;
    // The length is part of the type, so `size` and `resize` stay null and callers use fixedSize.
    static constexpr FieldKind kind = [] {
        FieldKind k;
        k.tag = FieldKindTag::Array;
        k.name = [] { return "array of " + std::to_string(N) + " " + FieldKindOf<E>::kind.name(); };
        k.sequence.element = &FieldKindOf<E>::kind;
        k.sequence.fixedSize = N;
        // Unlike a list of bool, a std::array of bool holds real bool objects, so `at` works for
        // every element type.
        k.sequence.at = [](void* array, size_t index) -> void* {
            return &(*static_cast<Array*>(array))[index];
        };
        return k;
    }();
};

template <class T>
requires std::is_base_of_v<Asset, T>
struct FieldKindOf<std::shared_ptr<T>> {
    using Value = std::shared_ptr<T>;
    // `assign` copies the shared_ptr, so both fields then share one asset.
    static constexpr FieldKind kind = [] {
        FieldKind k =
            detail::PlainKind<Value>(FieldKindTag::Asset, [] { return AssetRegistry::KindName<T>(); });
        k.asset.get = [](const void* value) -> const Asset* {
            return static_cast<const Value*>(value)->get();
        };
        k.asset.reset = [](void* value) { static_cast<Value*>(value)->reset(); };
        // The lookup runs even when `value` is null, so a name can be checked without storing
        // anything. If it throws, the field keeps its previous asset.
        k.asset.load = [](void* value, const std::string& name) {
            Value asset = AssetRegistry::Get<T>(name);
            if (value != nullptr)
                *static_cast<Value*>(value) = std::move(asset);
        };
        return k;
    }();
};

}  // namespace sf
