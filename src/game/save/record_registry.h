#pragma once

#include <string>

#include "engine/content/type_registry.h"
#include "game/save/property_save_data.h"
#include "game/save/save_data.h"

namespace Vozira {

/// The name under which the registry knows a kind of record.
template <class Code>
std::string RecordTypeName(Code code) {
  return std::to_string(static_cast<int>(code));
}

/// Makes records of objects and of properties readable, each under its own "t". Two kinds with one code throw.
template <class... Records>
void AddSaveRecords(TypeRegistry& types) {
  const auto add = [&types]<class Record>(const Record& record) {
    using Family = std::conditional_t<std::derived_from<Record, ISaveData>, ISaveData, ISerializedInteractableSaveData>;
    types.AddAs<Family, Record>(RecordTypeName(record.GetDataType()));
  };
  (add(Records()), ...);
}

}  // namespace Vozira
