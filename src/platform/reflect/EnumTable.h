#pragma once
// Enums in scene files are written by enumerator name. Register an enum once, in its header, at the
// namespace scope of the enum:
//
//   enum class EnemyKind { Walker, Flyer, Boss };
//   SF_ENUM(EnemyKind, Walker, Flyer, Boss)

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace sf {

class EnumTable {
public:
    // `names`: the enumerators as written in the registration, comma separated.
    EnumTable(std::string typeName, std::string_view names, std::vector<int64_t> values);

    const std::string& typeName() const { return typeName_; }
    // nullptr for a value without a registered name.
    const std::string* NameOf(int64_t value) const;
    // False for an unknown name.
    bool ValueOf(std::string_view name, int64_t& value) const;
    // "Walker, Flyer, Boss", for error messages.
    std::string NameList() const;

private:
    std::string typeName_;
    std::vector<std::string> names_;
    std::vector<int64_t> values_;
};

template <class E>
std::vector<int64_t> EnumValues(std::initializer_list<E> values) {
    std::vector<int64_t> result;
    for (E value : values) {
        result.push_back(static_cast<int64_t>(value));
    }
    return result;
}

}  // namespace sf

#define SF_ENUM(Type, ...)                                           \
    inline const ::sf::EnumTable& SfEnumTable(Type*) {               \
        static const ::sf::EnumTable table(#Type, #__VA_ARGS__, [] { \
            using enum Type;                                         \
            return ::sf::EnumValues<Type>({__VA_ARGS__});            \
        }());                                                        \
        return table;                                                \
    }
