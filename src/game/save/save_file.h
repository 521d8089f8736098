#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/async/task.h"
#include "game/save/save_data.h"

namespace Vozira {

/// One document of records.
struct SaveFile {
  /// Throws when the text or any record in it cannot be read. `source` names it in what its records report.
  static SaveFile ReadFromJson(std::string_view json, std::string_view source = {});
  /// The same, a hundred records in each frame from the next one on.
  static Task<SaveFile> ReadFromJsonOverFrames(std::string json, std::string source = {});

  std::string WriteToJson() const;
  void Serialize(RecordFields& fields);

  std::vector<SaveDataPtr> saveDatas;
};

/// A whole save. What lies in the storage tray or in a gravity chamber is in the second document.
struct SaveFiles {
  SaveFile mainSave;
  SaveFile characterSelection;

  /// Those of the main document first.
  std::vector<SaveDataPtr> all() const;
};

}  // namespace Vozira
