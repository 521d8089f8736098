#pragma once

#include <compare>
#include <cstdint>

#include "game/save/record_fields.h"

namespace Vozira {

/// Which shape of a versioned record was saved.
struct SaveVersion {
  std::uint32_t v = 0;

  auto operator<=>(const SaveVersion&) const = default;
};

/// Base for a record whose shape changes between releases: it is read in the shape that its "v" names, and then
/// brought up to date. `AnyVersion` can hold every shape, and `Newest` has a `version()`.
template <class AnyVersion, class Newest>
class SaveDataSerializer {
 public:
  virtual ~SaveDataSerializer() = default;

  void Serialize(RecordFields& fields, Newest& data) const {
    SaveVersion version = data.version();
    fields.Add("v", version.v);
    if (fields.isReading()) {
      data = MigrateToNewestVersion(GetCurrentlySerializedData(fields, version));
    } else {
      Write(fields, data);
    }
  }

 protected:
  virtual void Write(RecordFields& fields, Newest& newestData) const = 0;
  virtual AnyVersion GetCurrentlySerializedData(RecordFields& fields, SaveVersion version) const = 0;
  virtual Newest MigrateToNewestVersion(AnyVersion data) const = 0;
};

}  // namespace Vozira
