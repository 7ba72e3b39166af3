/*
 * Checks that a range given with a numeric field's registration is enforced when a scene is
 * parsed, and that other fields cannot be given one. A table of field texts is pasted into a scene
 * with one Ranged component. Accepted texts are loaded and written back, and refused ones must
 * make SceneDocument::Parse throw an error that names the file and the field.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SerializeTestSupport.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/serialize/FieldError.h"
#include "platform/serialize/SceneWriter.h"
#include "support/EngineFixture.h"

namespace sf::test {

// Numeric fields with ranges, as game components register them.
class Ranged : public Component {
    SF_COMPONENT(Ranged, Component)
    int32_t count = 0;
    // The defaults of count and speed lie inside their registered ranges, so a file may leave
    // these fields out.
    float speed = 1.0f;
    std::vector<int32_t> layers;
};

SF_REGISTER(Ranged, type) {
    // Both ends belong to the range, as the accepted cases 0, 100, 0.5, 2.5 and 31 show. For
    // layers the range holds for each element, not for the length of the list.
    type.Field("count", &Ranged::count, FieldRange{0, 100})
        .Field("speed", &Ranged::speed, FieldRange{0.5, 2.5})
        .Field("layers", &Ranged::layers, FieldRange{0, 31});
}

namespace {

// `fields` is pasted in as raw JSON members, without outer braces. Id 7 and the name Probe show up
// again in an expected message.
std::string RangedScene(const std::string& fields) {
    return R"({"format": "sawfly-scene", "version": 1, "objects": [{"id": 7, "name": "Probe",
               "components": [{"type": "Ranged", "fields": {)" +
           fields + "}}]}]}";
}

struct RangeCase {
    const char* fields;
    const char* expected;  // part of the message; empty: accepted
};

using FieldRangeTest = EngineTest;

TEST_F(FieldRangeTest, ValuesOutsideTheirRangeAreRefusedNamingTheField) {
    // NaN compares false with both limits, so a test for "below min or above max" alone would let
    // it through. JSON has no literal for it or for infinity, hence the strings.
    const RangeCase cases[] = {
        {R"("count": 0, "speed": 0.5, "layers": [0, 31])", ""},
        {R"("count": 100, "speed": 2.5)", ""},
        {R"("count": 101)", "object 7 \"Probe\": component 1 (Ranged): field count: 101 is outside 0..100"},
        {R"("count": -1)", "field count: -1 is outside 0..100"},
        {R"("speed": 0.25)", "field speed: 0.25 is outside 0.5..2.5"},
        {R"("speed": "nan")", "field speed: nan is outside 0.5..2.5"},
        {R"("speed": "inf")", "field speed: inf is outside 0.5..2.5"},
        {R"("layers": [3, 32])", "field layers[1]: 32 is outside 0..31"},
        {R"("count": "many")", "field count: expected"},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.fields);
        const std::string text = RangedScene(c.fields);
        if (*c.expected == '\0') {
            Scene& scene = LoadText(engine(), text);
            const Ranged* ranged = scene.rootObjects().front()->GetComponent<Ranged>();
            ASSERT_NE(ranged, nullptr);
            // What was read writes back and reads again unchanged.
            EXPECT_EQ(SceneWriter::WriteScene(LoadText(engine(), SceneWriter::WriteScene(scene), "again")),
                      SceneWriter::WriteScene(scene));
            continue;
        }
        // Parse alone must refuse the value, before an object is made from it.
        try {
            SceneDocument::Parse(text, "ranged.json", SceneFileKind::Scene);
            ADD_FAILURE() << "accepted";
        } catch (const SceneFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            // rfind from position 0 can match only at the start, so the file name must open the
            // message.
            EXPECT_EQ(std::string(e.what()).rfind("ranged.json: ", 0), 0u) << e.what();
        }
    }
}

TEST(FieldRangeRegistration, OnlyNumericFieldsTakeARange) {
    struct Record {
        std::string name;
    };
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments. The misuse is reported at run time, when the field info is made.
    EXPECT_THROW((MakeFieldInfo<Record, std::string>("name", &Record::name, FieldRange{0, 1})),
                 std::logic_error);
}

}  // namespace
}  // namespace sf::test
