/*
 * Converts single values to and from JSON, with a WriteScalar and a ReadScalar overload for each
 * supported type. Vectors, quaternions and Color pass through WriteFloats and ReadFloats, which
 * use the float overloads per element, so range checks and non-finite numbers behave the same
 * inside a list. JSON has no NaN or infinity, so these travel as the strings "nan", "inf" and
 * "-inf". Unsuitable input ends in a FieldValueError, mostly by way of ThrowExpected.
 */
#include "platform/serialize/FieldCodec.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/serialize/TextEscape.h"

namespace sf::detail {
namespace {

// Shortest decimal form that reads back as the same float, so files stay readable and round trips
// are bit-exact. Checked through double because the JSON reader parses doubles.
double ShortestFloat(float value) {
    char text[32];
    // Nine significant digits identify any finite float, so the loop returns for each of them. For
    // 0.1f six digits already give 0.1, which converts back to the same float, and the file shows
    // 0.1 instead of 0.10000000149.
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        const double parsed = std::strtod(text, nullptr);
        if (static_cast<float>(parsed) == value) {
            return parsed;
        }
    }
    return static_cast<double>(value);
}

Json NonFinite(double value) {
    if (std::isnan(value))
        return "nan";
    // With NaN ruled out, a non-finite value is an infinity and its sign decides.
    return value > 0 ? "inf" : "-inf";
}

// Returns false and leaves `value` alone unless the text is exactly one of the three spellings.
bool ReadNonFinite(const Json& in, double& value) {
    if (!in.is_string())
        return false;
    const std::string& text = in.get_ref<const std::string&>();
    if (text == "nan")
        value = std::nan("");
    else if (text == "inf")
        value = HUGE_VAL;
    else if (text == "-inf")
        value = -HUGE_VAL;
    else
        return false;
    return true;
}

// Demands exactly N elements and writes them through `out` as it goes, so a bad later element
// leaves the earlier ones already stored. The index is added to the error's path.
template <size_t N>
void ReadFloats(const Json& in, float* out, const char* what) {
    if (!in.is_array() || in.size() != N) {
        ThrowExpected(what, in);
    }
    for (size_t i = 0; i < N; ++i) {
        WithPath("[" + std::to_string(i) + "]", [&] { ReadScalar(in[i], out[i]); });
    }
}

// Reads N consecutive floats; callers pass the address of the first member and so rely on the
// members lying next to each other in that order.
template <size_t N>
Json WriteFloats(const float* values) {
    Json out = Json::array();
    for (size_t i = 0; i < N; ++i)
        out.push_back(WriteScalar(values[i]));
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

// Whole numbers below 1e15 print plainly, without an exponent. Others get the fewest digits that
// read back equal: 2.5 fails with one digit and stops at two. Infinity skips the first branch and
// prints as "inf".
std::string ShownNumber(double value) {
    if (std::isnan(value))
        return "nan";
    char text[32];
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
        std::snprintf(text, sizeof text, "%.0f", value);
        return text;
    }
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value)
            break;
    }
    return text;
}

std::string Shown(const Json& value) {
    if (value.is_object())
        return "an object";
    if (value.is_array())
        return "a list";
    // The replace handler keeps dump() from throwing on invalid UTF-8, which would hide the real
    // error.
    return EscapedForLog(value.dump(-1, ' ', false, Json::error_handler_t::replace), 37);
}

// Does not return. Readers depend on that and use the value straight after their check.
void ThrowExpected(const char* what, const Json& got) {
    throw FieldValueError(std::string("expected ") + what + ", got " + Shown(got));
}

std::string ArrayLengthMessage(size_t expected, size_t got) {
    return "expected " + std::to_string(expected) + " values, got " + std::to_string(got);
}

Json WriteScalar(bool value) {
    return value;
}
Json WriteScalar(int64_t value) {
    return value;
}
Json WriteScalar(uint64_t value) {
    return value;
}
Json WriteScalar(float value) {
    if (!std::isfinite(value))
        return NonFinite(value);
    return ShortestFloat(value);
}
Json WriteScalar(double value) {
    if (!std::isfinite(value))
        return NonFinite(value);
    return value;
}
Json WriteScalar(const std::string& value) {
    return value;
}
Json WriteScalar(const glm::vec2& value) {
    return WriteFloats<2>(&value.x);
}
Json WriteScalar(const glm::vec3& value) {
    return WriteFloats<3>(&value.x);
}
Json WriteScalar(const glm::vec4& value) {
    return WriteFloats<4>(&value.x);
}
Json WriteScalar(const glm::quat& value) {
    // Components are listed by name because glm's memory order for quaternions depends on its
    // configuration; the file order is x, y, z, w.
    const float xyzw[4] = {value.x, value.y, value.z, value.w};
    return WriteFloats<4>(xyzw);
}
Json WriteScalar(const Color& value) {
    return WriteFloats<4>(&value.r);
}
Json WriteScalar(const Color32& value) {
    // Ten bytes hold '#', eight digits and the terminator. Red 255, green 128, blue 0 and alpha
    // 255 give "#ff8000ff".
    char text[10];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", value.r, value.g, value.b, value.a);
    return std::string(text);
}

void ReadScalar(const Json& in, bool& value) {
    if (!in.is_boolean())
        ThrowExpected("true or false", in);
    value = in.get<bool>();
}

void ReadScalar(const Json& in, int64_t& value, int64_t min, int64_t max) {
    // The parser stores non-negative integers as unsigned and negative ones as signed, so both
    // forms need a branch.
    if (in.is_number_integer() && !in.is_number_unsigned()) {
        value = in.get<int64_t>();
    } else if (in.is_number_unsigned()) {
        const uint64_t u = in.get<uint64_t>();
        // Compared before the cast, since a number such as 2^63 would turn negative as int64_t.
        // This needs a `max` of zero or more.
        if (u > static_cast<uint64_t>(max)) {
            throw FieldValueError(std::to_string(u) + " is out of range " + std::to_string(min) + ".." +
                                  std::to_string(max));
        }
        value = static_cast<int64_t>(u);
    } else {
        ThrowExpected("an integer", in);
    }
    if (value < min || value > max) {
        throw FieldValueError(std::to_string(value) + " is out of range " + std::to_string(min) + ".." +
                              std::to_string(max));
    }
}

void ReadScalar(const Json& in, uint64_t& value) {
    if (in.is_number_unsigned()) {
        // Parsed numbers arrive here; the signed branch below serves values that code put into the
        // JSON as signed integers.
        value = in.get<uint64_t>();
    } else if (in.is_number_integer() && in.get<int64_t>() >= 0) {
        value = static_cast<uint64_t>(in.get<int64_t>());
    } else {
        ThrowExpected("a non-negative integer", in);
    }
}

void ReadScalar(const Json& in, double& value) {
    // Integers are accepted too, so 3 reads as 3.0.
    if (in.is_number()) {
        value = in.get<double>();
    } else if (!ReadNonFinite(in, value)) {
        ThrowExpected("a number", in);
    }
}

void ReadScalar(const Json& in, float& value) {
    double d = 0.0;
    ReadScalar(in, d);
    // Doubles up to half a float step above FLT_MAX still round to FLT_MAX; beyond, the conversion
    // would be undefined.
    const double limit = static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103);
    // The float step below FLT_MAX is 2^104, so half of it is 2^103. A value exactly at the limit
    // would round to infinity and is refused, while a real infinity passes.
    if (std::isfinite(d) && std::fabs(d) >= limit) {
        throw FieldValueError(in.dump() + " is out of float range");
    }
    // Values just above FLT_MAX are clamped by hand instead of cast. FLT_MAX itself needs this:
    // ShortestFloat writes it as 3.4028235e+38, slightly too large.
    value = std::fabs(d) > static_cast<double>(FLT_MAX) && std::isfinite(d)
                ? std::copysign(FLT_MAX, static_cast<float>(d > 0 ? 1 : -1))
                : static_cast<float>(d);
}

void ReadScalar(const Json& in, std::string& value) {
    if (!in.is_string())
        ThrowExpected("a string", in);
    value = in.get<std::string>();
}

void ReadScalar(const Json& in, glm::vec2& value) {
    ReadFloats<2>(in, &value.x, "[x, y]");
}
void ReadScalar(const Json& in, glm::vec3& value) {
    ReadFloats<3>(in, &value.x, "[x, y, z]");
}
void ReadScalar(const Json& in, glm::vec4& value) {
    ReadFloats<4>(in, &value.x, "[x, y, z, w]");
}
void ReadScalar(const Json& in, glm::quat& value) {
    float xyzw[4];
    ReadFloats<4>(in, xyzw, "a quaternion [x, y, z, w]");
    // The glm constructor takes w first, while the list has it last.
    value = glm::quat(xyzw[3], xyzw[0], xyzw[1], xyzw[2]);
}
void ReadScalar(const Json& in, Color& value) {
    ReadFloats<4>(in, &value.r, "a colour [r, g, b, a]");
}
void ReadScalar(const Json& in, Color32& value) {
    if (!in.is_string())
        ThrowExpected("a colour \"#rrggbbaa\"", in);
    const std::string& text = in.get_ref<const std::string&>();
    if ((text.size() != 9 && text.size() != 7) || text[0] != '#')
        ThrowExpected("a colour \"#rrggbbaa\"", in);
    // Alpha starts opaque, so the seven-character form "#ff8000" reads as 255, 128, 0, 255.
    uint8_t bytes[4] = {0, 0, 0, 255};
    // Each step takes two digits after the '#'. With nine characters `i` runs 0, 2, 4, 6 and fills
    // bytes 0 to 3; with seven it stops after 4.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = HexDigit(text[i + 1]);
        const int lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0)
            ThrowExpected("a colour \"#rrggbbaa\"", in);
        bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    value = Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace sf::detail
