/*
 * Keeps enumerator names and their numbers in two parallel lists, matched by index and searched
 * linearly in both directions.
 */
#include "platform/reflect/EnumTable.h"

#include <cctype>
#include <stdexcept>

namespace sf {

EnumTable::EnumTable(std::string typeName, std::string_view names, std::vector<int64_t> values)
    : typeName_(std::move(typeName)), values_(std::move(values)) {
    std::string current;
    // Whitespace is dropped wherever it occurs, so "Walker, Flyer" gives "Walker" and "Flyer".
    for (char c : names) {
        if (c == ',') {
            names_.push_back(current);
            current.clear();
        } else if (!std::isspace(static_cast<unsigned char>(c))) {
            current += c;
        }
    }
    // No comma follows the last name, so it is added here.
    names_.push_back(current);
    if (names_.size() != values_.size()) {
        throw std::logic_error("enum " + typeName_ + ": names and values differ in number");
    }
}

// When two enumerators share a value, the one registered first gives the name.
const std::string* EnumTable::NameOf(int64_t value) const {
    for (size_t i = 0; i < values_.size(); ++i) {
        if (values_[i] == value)
            return &names_[i];
    }
    return nullptr;
}

// `value` is left untouched when the name is unknown.
bool EnumTable::ValueOf(std::string_view name, int64_t& value) const {
    for (size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) {
            value = values_[i];
            return true;
        }
    }
    return false;
}

std::string EnumTable::NameList() const {
    std::string list;
    for (const std::string& name : names_) {
        list += (list.empty() ? "" : ", ") + name;
    }
    return list;
}

}  // namespace sf
