#pragma once

#include <map>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "game/objects/object_init.h"
#include "game/tray/character_selection_settings.h"

namespace Vozira {

/// An object in the storage tray, with all that it carries.
class StoredItem {
 public:
  /// Keeps a finger from picking anything off a stored object.
  static constexpr std::string_view kDisableTag = "CharacterSelection";

  /// Whatever it carries that may not be stored falls off.
  explicit StoredItem(ObjectInit& object);

  const Handle<ObjectInit>& object() const { return _object; }
  /// With a location its load is locked and saved with it; None gives both back to the house.
  void SetLocation(const Option<LocationInTab>& location) const;
  /// Gives back to the house what no longer rests on it, whatever took it away: it is no longer marked as stored, a
  /// finger can take it again, and what nothing carries or holds comes down, at once when `isImmediately`.
  void LetGoOfWhatLeft(bool isImmediately);

 private:
  Handle<ObjectInit> _object;
  std::vector<Handle<ObjectInit>> _nestedItemsToDisable;
};

/// The row of objects in one tab. Their saved places always count from 0, left to right.
class TrayTab {
 public:
  /// Stored objects become children of `contents`.
  TrayTab(TabData data, Transform& contents) : _data(std::move(data)), _contents(contents) {}

  const TabData& data() const { return _data; }
  std::vector<ObjectInit*> objectsInside() const;
  /// The same, into a list that the caller keeps, so that a frame allocates nothing.
  void CollectObjectsInside(std::vector<ObjectInit*>& objects) const;

  /// It goes last without an index, or with one beyond the end.
  void AddObject(ObjectInit& object, Option<std::size_t> index);
  void RemoveObject(ObjectInit& object);
  void SetShown(bool isShown) const;
  /// `StoredItem::LetGoOfWhatLeft` for each of its objects.
  void LetGoOfWhatLeft(bool isImmediately);

  /// Keeps a saved object for `PostLoad`. Objects of one index stay in the order in which they came.
  void LoadObject(std::uint32_t index, ObjectInit& object) { _loaded.emplace(index, object); }
  /// What the objects kept for `PostLoad` will take into the tray with them.
  void CollectLoadsOfLoaded(std::unordered_set<const ObjectInit*>& loads) const;
  void PostLoad();

  /// The scroll view's normalized position, while another tab is selected.
  float scrollPosition = 0;

 private:
  void AfterObjectsListChanged();

  TabData _data;
  Handle<Transform> _contents;
  std::vector<StoredItem> _items;
  std::multimap<std::uint32_t, Handle<ObjectInit>> _loaded;
};

}  // namespace Vozira
