#pragma once
// How each kind of field value is written to JSON, read back and copied by a clone.
//
// Field kinds (members registered with Field(name, &Class::member); reflect/FieldKindOf.h):
//   bool, integers (range-checked against their C++ type), float, double, std::string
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

#include <cstddef>
#include <cstdint>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/math/Color.h"
#include "platform/reflect/FieldInfo.h"
#include "platform/reflect/FieldKind.h"
#include "platform/reflect/FieldKindOf.h"
#include "platform/serialize/FieldContext.h"
#include "platform/serialize/FieldError.h"
#include "platform/serialize/Json.h"

namespace sf {

inline constexpr size_t kMaxListLength = 1u << 16;

// `field` of `owner` (an object of the type the field was registered on). Errors are
// FieldValueError, located inside the field by their path.
void WriteField(const FieldInfo& field, const void* owner, Json& out, WriteContext& context);
// `owner` null: only checks `in`. A value outside the field's range is refused before it is stored.
void ReadField(const FieldInfo& field, void* owner, const Json& in, ReadContext& context);
void CopyField(const FieldInfo& field, const void* from, void* to, CloneContext& context);

// A value of kind `kind` at `value`.
void WriteValue(const FieldKind& kind, const void* value, Json& out, WriteContext& context);
// `value` null: checks `in` without storing it.
void ReadValue(const FieldKind& kind, void* value, const Json& in, ReadContext& context);
void CopyValue(const FieldKind& kind, const void* from, void* to, CloneContext& context);

template <FieldType T>
void ReadValue(T* value, const Json& in, ReadContext& context) {
    ReadValue(FieldKindOf<T>::kind, value, in, context);
}

namespace detail {

// Scalars (ScalarCodec.cpp).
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

std::string ArrayLengthMessage(size_t expected, size_t got);
[[noreturn]] void ThrowExpected(const char* what, const Json& got);
// A short form of `value` for messages (structured values by kind only).
std::string Shown(const Json& value);
// The shortest form of `value` that reads back the same ("2000000000", "0.5").
std::string ShownNumber(double value);

template <class F>
void WithPath(const std::string& step, F&& body) {
    try {
        body();
    } catch (const FieldValueError& e) {
        throw FieldValueError(e.what(), step + e.path());
    }
}

}  // namespace detail

}  // namespace sf
