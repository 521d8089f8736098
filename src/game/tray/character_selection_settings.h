#pragma once

#include <vector>

#include "engine/content/asset.h"
#include "engine/render/sprite.h"
#include "game/save/item_position.h"

namespace Vozira {

/// One tab of the storage tray. Saves name it by its id.
struct TabData {
  void Describe(Fields& fields);

  TabId id;
  AssetRef<Sprite> icon;
  AssetRef<Sprite> background;
};

/// The tabs of the storage tray, and whether the child can choose among them.
struct CharacterSelectionData {
  void Describe(Fields& fields);

  bool showTabs = false;
  std::vector<TabData> tabs;
};

/// The asset that holds the storage tray's tabs.
struct CharacterSelectionSettings final : Asset {
  void Describe(Fields& fields) override;

  CharacterSelectionData data;
};

}  // namespace Vozira
