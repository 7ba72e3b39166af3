/*
 * Checks the descriptions that FieldKindOf gives for member types: tag, display name, and the
 * functions that read and write a value through an untyped pointer. Integers, sequences, records
 * and references each get a test that takes the matching part of the description and works on a
 * real variable with it. Gait and Stride are registered types declared for these tests, and the
 * reference test needs a running engine because it creates scene objects.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/reflect/EnumTable.h"
#include "platform/reflect/FieldInfo.h"
#include "platform/reflect/FieldKind.h"
#include "platform/reflect/FieldKindOf.h"
#include "platform/reflect/RecordTable.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace sf::test {

// The values 2 and 5 differ from the positions 0 and 1, so mixing up value and index would show.
enum class Gait { Walk = 2, Run = 5 };
SF_ENUM(Gait, Walk, Run)

enum class Unnamed : uint8_t { A, B };

struct Stride {
    float length = 0.0f;
    Gait gait = Gait::Walk;
};
// Registers both members by name; the record test looks up length through this table.
SF_RECORD(Stride, r) {
    r.Field("length", &Stride::length).Field("gait", &Stride::gait);
}

namespace {

// A description with the tag and the message text expected of it. The pointer refers to a static
// object, so nothing is owned here.
struct KindCase {
    const FieldKind* kind;
    FieldKindTag tag;
    const char* name;
};

TEST(FieldKindTest, EveryMemberTypeHasOneDescriptionNamedForMessages) {
    // Unnamed has no SF_ENUM and is described as a plain integer, while the registered Gait
    // carries its own name. Container names are built from the element's name, as in list of vec3.
    const KindCase cases[] = {
        {&FieldKindOf<bool>::kind, FieldKindTag::Bool, "bool"},
        {&FieldKindOf<int16_t>::kind, FieldKindTag::Integer, "integer"},
        {&FieldKindOf<uint64_t>::kind, FieldKindTag::Integer, "integer"},
        {&FieldKindOf<Unnamed>::kind, FieldKindTag::Integer, "integer"},
        {&FieldKindOf<float>::kind, FieldKindTag::Float, "float"},
        {&FieldKindOf<glm::quat>::kind, FieldKindTag::Quat, "quaternion"},
        {&FieldKindOf<Color32>::kind, FieldKindTag::Color32, "colour32"},
        {&FieldKindOf<Gait>::kind, FieldKindTag::Enum, "Gait"},
        {&FieldKindOf<Stride>::kind, FieldKindTag::Record, "Stride"},
        {&FieldKindOf<std::vector<glm::vec3>>::kind, FieldKindTag::List, "list of vec3"},
        {&FieldKindOf<std::vector<bool>>::kind, FieldKindTag::List, "list of bool"},
        {&FieldKindOf<std::array<int32_t, 3>>::kind, FieldKindTag::Array, "array of 3 integer"},
        {&FieldKindOf<Ref<SceneObject>>::kind, FieldKindTag::Reference, "object reference"},
        {&FieldKindOf<Ref<Transform>>::kind, FieldKindTag::Reference, "transform reference"},
        {&FieldKindOf<std::vector<Ref<Object>>>::kind, FieldKindTag::List, "list of interface reference"},
    };
    for (const KindCase& c : cases) {
        // Adds the type's name to a failure, since the checks in this loop share the same lines.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.kind->tag, c.tag);
        EXPECT_EQ(c.kind->name(), c.name);
    }
    // One description per type, shared by every field of that type.
    EXPECT_EQ(FieldKindOf<std::vector<glm::vec3>>::kind.sequence.element, &FieldKindOf<glm::vec3>::kind);
}

TEST(FieldKindTest, IntegersKeepTheirTypesLimitsAndSign) {
    const FieldKind::Integer& small = FieldKindOf<int8_t>::kind.integer;
    EXPECT_TRUE(small.isSigned);
    EXPECT_EQ(small.min, -128);
    EXPECT_EQ(small.max, 127);
    int8_t value = 0;
    // Values travel as uint64_t whatever their type. Here -5 becomes 2^64 - 5, store keeps the low
    // byte 0xFB, which is -5 as int8_t, and load extends the sign again.
    small.store(&value, static_cast<uint64_t>(int64_t{-5}));
    EXPECT_EQ(value, -5);
    EXPECT_EQ(static_cast<int64_t>(small.load(&value)), -5);

    const FieldKind::Integer& wide = FieldKindOf<uint64_t>::kind.integer;
    EXPECT_FALSE(wide.isSigned);
    EXPECT_TRUE(wide.isUnsigned64);
    uint64_t big = 0;
    // The largest value does not fit a signed 64-bit integer, so it must pass through without a
    // signed conversion.
    wide.store(&big, UINT64_MAX);
    EXPECT_EQ(wide.load(&big), UINT64_MAX);

    Gait gait = Gait::Walk;
    // An enum is written through the integer part of its description. The 5 is the enumerator's
    // value, and NameOf below also takes a value, not an index.
    FieldKindOf<Gait>::kind.integer.store(&gait, 5);
    EXPECT_EQ(gait, Gait::Run);
    EXPECT_EQ(*FieldKindOf<Gait>::kind.enumTable().NameOf(2), "Walk");
}

TEST(FieldKindTest, SequencesReachTheirEntriesThroughTheDescription) {
    const FieldKind::Sequence& list = FieldKindOf<std::vector<int32_t>>::kind.sequence;
    std::vector<int32_t> numbers = {7, 8, 9};
    // A plain vector resize would leave 7 and 8 in place; this one is expected to give two zeros.
    list.resize(&numbers, 2);  // empties first: no entry keeps its old value
    ASSERT_EQ(list.size(&numbers), 2u);
    EXPECT_EQ(numbers, (std::vector<int32_t>{0, 0}));
    *static_cast<int32_t*>(list.at(&numbers, 1)) = 4;
    EXPECT_EQ(numbers[1], 4);

    const FieldKind::Sequence& bits = FieldKindOf<std::vector<bool>>::kind.sequence;
    std::vector<bool> flags(3, false);
    // std::vector<bool> packs its entries and has no addressable bool, so at is null and callers
    // must use bit and setBit.
    EXPECT_EQ(bits.at, nullptr);
    bits.setBit(&flags, 2, true);
    EXPECT_TRUE(bits.bit(&flags, 2));

    const FieldKind::Sequence& array = FieldKindOf<std::array<float, 4>>::kind.sequence;
    EXPECT_EQ(array.fixedSize, 4u);
    // A fixed array cannot change length: resize is null and must be tested before a call, with
    // the length in fixedSize.
    EXPECT_EQ(array.resize, nullptr);
}

TEST(FieldKindTest, RecordFieldsFindTheirMembers) {
    const RecordTable& table = FieldKindOf<Stride>::kind.recordTable();
    const FieldInfo* length = table.Find("length");
    ASSERT_NE(length, nullptr);
    // Compares addresses, not contents: the field points at the shared float description.
    EXPECT_EQ(&length->kind(), &FieldKindOf<float>::kind);
    Stride stride;
    *static_cast<float*>(length->MemberOf(&stride)) = 1.5f;
    EXPECT_EQ(stride.length, 1.5f);
    // An unknown name gives null, so callers have to check before using the field.
    EXPECT_EQ(table.Find("speed"), nullptr);
}

using FieldKindReferenceTest = EngineTest;

TEST_F(FieldKindReferenceTest, ReferencesReachTheirTargetAsAnObject) {
    const FieldKind::Reference& toObject = FieldKindOf<Ref<SceneObject>>::kind.reference;
    const FieldKind::Reference& toTransform = FieldKindOf<Ref<Transform>>::kind.reference;
    EXPECT_EQ(toObject.target, FieldKind::Target::SceneObject);
    EXPECT_EQ(toTransform.target, FieldKind::Target::Transform);
    EXPECT_EQ(FieldKindOf<Ref<Object>>::kind.reference.target, FieldKind::Target::Object);

    Ref<SceneObject> ref;
    EXPECT_EQ(toObject.get(&ref), nullptr);
    SceneObject& object = SceneObject::Create("Probe");
    toObject.set(&ref, &object);
    EXPECT_EQ(ref.Get(), &object);
    EXPECT_EQ(toObject.get(&ref), &object);
    // fits tests the actual kind of an object: a transform suits a transform reference, its scene
    // object does not.
    EXPECT_TRUE(toTransform.fits(object.transform()));
    EXPECT_FALSE(toTransform.fits(object));
    toObject.set(&ref, &object.transform());  // not a scene object: empties the reference
    EXPECT_EQ(ref.Get(), nullptr);
    // Filled again so that the empty reading after the destruction is caused by the destruction.
    toObject.set(&ref, &object);
    SceneObject::DestroyImmediate(object);
    EXPECT_EQ(toObject.get(&ref), nullptr);  // gone: reads as empty
}

}  // namespace
}  // namespace sf::test
