#pragma once

#include <string>

namespace sawfly {

// A 32-bit float as the HUD shows it: general format with at most 7 significant digits and no
// trailing zeros; scientific form for decimal exponents below -4 or from 7 up ("1E-05",
// "1.234568E+07"); "NaN", "Infinity" and "-Infinity"; negative zero as "0". The decimal separator is
// always "." whatever the device's locale.
std::string FloatToText(float value);

}  // namespace sawfly
