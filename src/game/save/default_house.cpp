/*
 * Reads each room's layout into flat records and sorts those into the two save files. An item may
 * carry others, on it, in it or within its record; each becomes a record of its own, and the
 * carrier keeps only its id. ReadItem and ReadLoad call each other for this, to any depth. One
 * reader goes through all the rooms, so that tray places count on from file to file.
 */
#include "game/save/default_house.h"

#include <map>

#include "engine/content/content.h"
#include "engine/system/json.h"

namespace Vozira {
namespace {

constexpr const char* kSurfaceKey = "srf";
constexpr const char* kHolderKey = "snp";

// Throws on a key that is not listed, so a misspelt one stops the reading instead of being passed
// over.
void RequireKnownKeys(const Json& object, std::initializer_list<std::string_view> known) {
  if (!object.is_object()) throw ArgumentError("expected an object, not " + WriteJson(object));
  for (const auto& [key, value] : object.items()) {
    if (std::ranges::count(known, key) == 0) throw ArgumentError(FormatText("unknown key `{}`", key));
  }
}

Vector2 ReadPoint(const Json& point) {
  if (!point.is_array() || point.size() != 2) throw ArgumentError("expected [x, y], not " + WriteJson(point));
  return {point[0].get<float>(), point[1].get<float>()};
}

const Json& RequireList(const Json& list) {
  if (!list.is_array()) throw ArgumentError("expected a list, not " + WriteJson(list));
  return list;
}

ObjectLocation ReadLocation(const Json& item) {
  // Equal answers mean that both keys are there or neither is, and both cases are refused.
  if (item.contains("thing") == item.contains("scene")) {
    throw ArgumentError("expected either \"thing\" or \"scene\" in " + WriteJson(item));
  }
  if (item.contains("scene")) return SceneLocation{{item["scene"].get<std::string>()}};
  const auto path = item["thing"].get<std::string>();
  // The ending may be left out: `toys/ball` and `toys/ball.json` name the same template.
  return SpawnableLocation::GenerateNew({path.ends_with(".json") ? path : path + ".json"});
}

/// Turns the layouts, one after another, into records.
class LayoutReader {
 public:
  void ReadRoom(const std::string& file, const Json& room) {
    RequireKnownKeys(room, {"origin", "things", "tray"});
    _file = file;
    _origin = room.contains("origin") ? ReadPoint(room["origin"]) : Vector2(0);
    // The list needs a name of its own here: RequireList hands back a reference to it, and a
    // temporary would be gone before the loop runs.
    for (const Json things = room.value("things", Json::array()); const Json& item : RequireList(things)) {
      ReadLooseItem(item);
    }
    for (const Json tray = room.value("tray", Json::object()); const auto& [tab, items] : tray.items()) {
      for (const Json& item : RequireList(items)) {
        // Places go on across rooms: if one file puts two items in a tab, they get 0 and 1, and
        // the next file's first item there gets 2. Carried items take no place.
        ReadItem(item, true).position = ItemPositionSaveData(LocationInTab{{tab}, _tabSizes[tab]++});
      }
    }
  }

  DefaultHouse TakeHouse() { return std::move(_house); }

 private:
  void ReadLooseItem(const Json& item) {
    LayoutRecord& record = ReadItem(item, false);
    if (item.contains("at")) {
      // With origin [10, 2], an item at [1.5, 0] stands at (11.5, 2, 0).
      record.position = ItemPositionSaveData(Vector3(_origin + ReadPoint(item["at"]), 0));
    } else if (record.location.AsSpawnable()) {
      // Only a spawnable needs a place. A scene object without one keeps an empty position in its
      // record.
      throw ArgumentError("\"at\" is missing in " + WriteJson(item));
    }
  }

  LayoutRecord& ReadItem(const Json& written, bool isInTray) {
    const Json item = written.is_string() ? Json{{"thing", written}} : written;
    RequireKnownKeys(item, {"thing", "scene", "at", "on", "in", "record"});
    // The carrier comes before its loads in the list. The reference stays good while they are
    // added, since the list may move its pointers but not the records that they point to.
    LayoutRecord& record = *_house.records.emplace_back(std::make_shared<LayoutRecord>());
    record.file = _file;
    record.location = ReadLocation(item);

    Json keys = item.value("record", Json::object());
    if (!keys.is_object()) throw ArgumentError("expected an object, not " + WriteJson(keys));
    for (Json& value : keys) ReplaceItemsByIds(value, record, isInTray);
    for (const auto& [list, key] : {std::pair{"on", kSurfaceKey}, {"in", kHolderKey}}) {
      if (!item.contains(list)) continue;
      for (const Json& load : RequireList(item[list])) {
        // A bare path will not do on a surface, as it has no point.
        if (key == kSurfaceKey && !load.contains("at")) throw ArgumentError("\"at\" is missing in " + WriteJson(load));
        // Added after whatever the record itself lists under this key.
        keys[key].push_back(ReadLoad(load, record, isInTray));
      }
    }
    record.keys = std::make_shared<const Json>(std::move(keys));
    return record;
  }

  /// Gives its id, as records write one.
  Json ReadLoad(const Json& item, LayoutRecord& carrier, bool isInTray) {
    LayoutRecord& load = ReadItem(item, isInTray);
    if (isInTray) load.position = ItemPositionSaveData(NestedItemPosition());
    SavedId id = load.location.GetObjectId();
    // The point is kept as written, without the room's origin.
    carrier.loads.push_back({*id, item.contains("at") ? Some(ReadPoint(item["at"])) : None});
    Json json;
    RecordValue::Writing(json).Transfer(id);
    return json;
  }

  // Searches the record's values at every depth. A value such as {"thing": "toys/ball"} becomes a
  // load of the carrier and leaves its id behind; what lies inside it is read by ReadItem and not
  // searched here again.
  void ReplaceItemsByIds(Json& value, LayoutRecord& carrier, bool isInTray) {
    if (value.contains("thing") || value.contains("scene")) {
      value = ReadLoad(value, carrier, isInTray);
    } else if (value.is_structured()) {
      for (Json& member : value) ReplaceItemsByIds(member, carrier, isInTray);
    }
  }

  DefaultHouse _house;
  std::map<std::string, std::uint32_t> _tabSizes;
  std::string _file;
  Vector2 _origin{0, 0};
};

}  // namespace

DefaultHouse DefaultHouse::Read(const Content& content) {
  LayoutReader reader;
  for (const std::string& file : content.List(kFolder)) {
    try {
      reader.ReadRoom(file, ParseJson(*content.Read(file), JsonComments::Allow));
    } catch (const std::exception& mistake) {
      // Puts the file's name before the mistake. One bad room fails the whole house.
      throw ContentError(FormatText("{}: {}", file, mistake.what()));
    }
  }
  return reader.TakeHouse();
}

SaveFiles DefaultHouse::ToSaveFiles() const {
  SaveFiles files;
  for (const auto& record : records) {
    // A record without a position, such as that of something carried outside the tray, goes to the
    // main save.
    const bool isInTray = record->position && record->position->ToRuntime();
    (isInTray ? files.characterSelection : files.mainSave).saveDatas.push_back(record);
  }
  return files;
}

}  // namespace Vozira
