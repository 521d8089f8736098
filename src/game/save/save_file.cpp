/*
 * Turns the text of a save into records and back, at once or spread over frames. Reading over
 * frames does not use `Serialize` but walks the list under the same key itself. A key added to
 * `Serialize` therefore has to be read there too.
 */
#include "game/save/save_file.h"

#include "core/log_time_scope.h"
#include "engine/async/waits.h"
#include "engine/system/json.h"

namespace Vozira {
namespace {

constexpr std::string_view kRecordsKey = "saveDatas";
constexpr std::size_t kRecordsPerFrame = 100;

}  // namespace

SaveFile SaveFile::ReadFromJson(std::string_view json, std::string_view source) {
  const LogTimeScope scope("single thread json parse", true);
  return ReadRecord<SaveFile>(json, source);
}

// The text and its source are taken by value because the coroutine suspends before it reads
// either.
Task<SaveFile> SaveFile::ReadFromJsonOverFrames(std::string json, std::string source) {
  co_await WaitForNextFrame();
  const Json document = ParseJson(json);
  const RecordValue root = RecordValue::Reading(document, source);
  const RecordFields fields = root.AsObject();
  const RecordValue records = fields.Member(kRecordsKey);

  SaveFile file;
  file.saveDatas.resize(records.AsList(0));
  for (std::size_t first = 0; first < file.saveDatas.size(); first += kRecordsPerFrame) {
    // 250 records are read as 0 to 99, 100 to 199 and 200 to 249.
    const std::size_t end = std::min(first + kRecordsPerFrame, file.saveDatas.size());
    for (std::size_t i = first; i < end; ++i) records.Item(i).Transfer(file.saveDatas[i]);
    co_await WaitForNextFrame();
  }
  co_return file;
}

std::string SaveFile::WriteToJson() const { return WriteRecord(*this); }

void SaveFile::Serialize(RecordFields& fields) { fields.Add(kRecordsKey, saveDatas); }

std::vector<SaveDataPtr> SaveFiles::all() const {
  std::vector<SaveDataPtr> records = mainSave.saveDatas;
  records.insert(records.end(), characterSelection.saveDatas.begin(), characterSelection.saveDatas.end());
  return records;
}

}  // namespace Vozira
