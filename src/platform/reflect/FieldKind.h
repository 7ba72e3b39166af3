#pragma once
// What a field holds, described without templates so that the archives (scene writer, reader,
// checker, cloner) walk every field with one set of functions. FieldKindOf<T> (FieldKindOf.h) makes
// the description of a member type; the functions here reach into a value of that type.

#include <cstddef>
#include <cstdint>
#include <string>

namespace sf {

class Asset;
class EnumTable;
class Object;
class RecordTable;

enum class FieldKindTag : uint8_t {
    Bool,
    Integer,
    Float,
    Double,
    String,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Color,
    Color32,
    Enum,       // registered with SF_ENUM: written by enumerator name
    Record,     // registered with SF_RECORD: written as an object of its fields
    List,       // std::vector
    Array,      // std::array
    Reference,  // Ref<T>
    Asset,      // AssetRef<T>
};

struct FieldKind {
    // Integers of any width and enums, through 64 bits.
    struct Integer {
        bool isSigned = true;
        bool isUnsigned64 = false;
        int64_t min = 0;  // the limits of the C++ type (for unsigned 64 bits: unused)
        int64_t max = 0;
        uint64_t (*load)(const void* value) = nullptr;  // signed values sign-extended
        void (*store)(void* value, uint64_t bits) = nullptr;
    };
    // Lists and arrays.
    struct Sequence {
        const FieldKind* element = nullptr;
        size_t fixedSize = 0;                                       // arrays
        size_t (*size)(const void* sequence) = nullptr;             // lists
        void (*resize)(void* sequence, size_t size) = nullptr;      // lists: empties first, then resizes
        void* (*at)(void* sequence, size_t index) = nullptr;        // nullptr for lists of bool
        bool (*bit)(const void* sequence, size_t index) = nullptr;  // lists of bool
        void (*setBit)(void* sequence, size_t index, bool value) = nullptr;
    };
    enum class Target : uint8_t {
        SceneObject,
        Transform,
        Object,     // an object or a component
        Component,  // a component class or an interface
    };
    struct Reference {
        Target target = Target::Object;
        // The referenced object or component, nullptr when empty or gone.
        Object* (*get)(const void* reference) = nullptr;
        // Points the reference at `target`, or empties it when `target` is not a fitting one.
        void (*set)(void* reference, Object* target) = nullptr;
        bool (*fits)(Object& target) = nullptr;
    };
    struct AssetAccess {
        const Asset* (*get)(const void* value) = nullptr;
        void (*reset)(void* value) = nullptr;
        // Looks `name` up in the AssetRegistry (throwing AssetError) and stores it unless `value` is
        // null.
        void (*load)(void* value, const std::string& name) = nullptr;
    };

    FieldKindTag tag = FieldKindTag::Bool;
    // For messages: "float", "list of vec3", "transform reference". A function, not a string, because a
    // component reference is named after a type that may not be registered yet.
    std::string (*name)() = nullptr;
    // Copies a value as it is (every kind but references, records and sequences).
    void (*assign)(const void* from, void* to) = nullptr;
    Integer integer{};  // Integer and Enum
    const EnumTable& (*enumTable)() = nullptr;
    const RecordTable& (*recordTable)() = nullptr;
    Sequence sequence{};
    Reference reference{};
    AssetAccess asset{};
};

}  // namespace sf
