#include "ui/NumberText.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

namespace sawfly {

std::string FloatToText(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0.0f ? "Infinity" : "-Infinity";
    }
    if (value == 0.0f) {
        // Covers negative zero, which a multiplier step can produce.
        return "0";
    }
    // The stream's general notation is printf's %.7G: shortest of fixed and scientific with seven
    // significant digits, trailing zeros dropped, a two-digit exponent at least. The classic locale
    // keeps "." and no grouping on every device.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::uppercase << std::setprecision(7) << static_cast<double>(value);
    return out.str();
}

}  // namespace sawfly
