// Reaching the members of one type among those that a record lists (see record.h).
#pragma once

#include <vector>

#include "core/record.h"

namespace Brimvale::Misc {

/// Calls `action` with each member whose type is exactly `T`, in the order of the list.
template <class T, HasMembers Record>
void RunClassFields(Record& record, auto&& action) {
  ForEachMember<Record>([&]<class Owner, class Type>(const Member<Owner, Type>& member) {
    if constexpr (std::is_same_v<Type, T>) action(record.*member.pointer);
  });
}

template <class T>
std::vector<T*> GetClassFields(HasMembers auto& record) {
  std::vector<T*> fields;
  RunClassFields<T>(record, [&](T& field) { fields.push_back(&field); });
  return fields;
}

/// The first, or null.
template <class T>
T* GetClassField(HasMembers auto& record) {
  const std::vector<T*> fields = GetClassFields<T>(record);
  return fields.empty() ? nullptr : fields.front();
}

}  // namespace Brimvale::Misc
