#pragma once

namespace sf {

// The values a numeric field accepts, both ends included, for fields whose value the game cannot
// survive outside it (counts that size allocations or loops, indexes). Registered with the field:
//   type.Field("TubeCount", &TubeContainerScript::TubeCount, sf::FieldRange{0, 100});
// A list or array field applies it to every entry. NaN is never inside a range.
struct FieldRange {
    double min = 0.0;
    double max = 0.0;
};

}  // namespace sf
