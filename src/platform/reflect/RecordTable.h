#pragma once
// Plain records (structs of fields) stored inside component fields, written as JSON objects. Register
// a record once, in its header, at the namespace scope of the struct:
//
//   struct LevelInfo {
//       std::string title;
//       int32_t stars = 0;
//   };
//   SF_RECORD(LevelInfo, r) { r.Field("title", &LevelInfo::title).Field("stars", &LevelInfo::stars); }
//
// Records must be default constructible and copyable; a field missing from a file keeps its default.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/FieldInfo.h"

namespace sf {

class RecordTable {
public:
    std::string name;
    std::vector<std::shared_ptr<const FieldInfo>> fields;

    const FieldInfo* Find(std::string_view field) const {
        for (const auto& info : fields) {
            if (info->name() == field)
                return info.get();
        }
        return nullptr;
    }
};

template <class T>
class RecordBuilder {
public:
    using Describe = void (*)(RecordBuilder<T>&);

    static RecordTable Build(const char* name, Describe describe) {
        RecordBuilder<T> builder;
        builder.table_.name = name;
        describe(builder);
        return std::move(builder.table_);
    }

    template <class Member>
    RecordBuilder& Field(std::string name, Member T::*member) {
        table_.fields.push_back(MakeFieldInfo<T, Member>(std::move(name), member));
        return *this;
    }
    // A numeric field (or list of numbers) whose values a file must keep inside `range`.
    template <class Member>
    RecordBuilder& Field(std::string name, Member T::*member, FieldRange range) {
        table_.fields.push_back(MakeFieldInfo<T, Member>(std::move(name), member, range));
        return *this;
    }

private:
    RecordTable table_;
};

}  // namespace sf

#define SF_RECORD(Type, builderName)                                                                       \
    inline void SfDescribeRecord(::sf::RecordBuilder<Type>& builderName);                                  \
    inline const ::sf::RecordTable& SfRecordTable(Type*) {                                                 \
        static const ::sf::RecordTable table = ::sf::RecordBuilder<Type>::Build(#Type, &SfDescribeRecord); \
        return table;                                                                                      \
    }                                                                                                      \
    inline void SfDescribeRecord([[maybe_unused]] ::sf::RecordBuilder<Type>& builderName)
