#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/devices/lab/hologram.h"
#include "game/objects/capabilities/clickable.h"
#include "game/objects/markers.h"
#include "game/states/toggle_clickable.h"

namespace Vozira {

/// Which hologram is shown, whether the board is on, and what each hologram holds.
struct HologramBoardSaveData final : LocatedSaveData {
  /// One hologram's record under its type's name.
  struct Entry {
    std::string key;
    HologramSaveData value;

    void Serialize(RecordFields& fields);
  };

  std::vector<Entry> hologramsData;
  std::string activeHologram;
  /// The power switch's record, tagged as every property's is.
  PropertySaveDataPtr toggleSaveData = std::make_shared<ToggleClickable::SaveData>();

  SaveDataType GetDataType() const override { return SaveDataType::HologramBoard; }
  void Serialize(RecordFields& fields) override;
  std::vector<ObjectId> GetReferencedObjectIds() const override;
};

/// A board that projects one of its holograms at a time. Its switch turns it on and off; a hologram's own switch
/// makes that hologram the one shown.
class HologramBoard final : public InteractableObjectBase {
 public:
  using SaveData = HologramBoardSaveData;

  /// One hologram, under its type.
  struct Entry {
    void Describe(Fields& fields);

    Marker<HologramType> type;
    Hologram hologram;
  };

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class HologramBoardInit;

  std::vector<Entry> _hologramsDict;
  ToggleClickable _toggleClickable;
};

/// The running side of a hologram board. What is dropped on it goes into the current hologram.
class HologramBoardInit final : public ObjectInit, public IClickable {
 public:
  HologramBoardInit(HologramBoard& backing, const ObjectInitArgs& args);
  ~HologramBoardInit() override;

  void OfferProperties(PropertyQuery& query) override;
  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  SaveDataPtr CreateSaveData() const override;
  Option<std::vector<ClickableData>> GetActiveClickableParts() override;
  float Depth(int recursionDepth) const override;

  /// A tap on the board turns it on or off.
  Task<bool> InvokeAction(const PostLoadInitCommonArgs& commonArgs, ActionOptions options) override;
  bool AreTriggerActionsRunning() const override;

 private:
  void OnHologramClicked(std::size_t index);
  void ToggleAllHolograms(Option<std::size_t> shown, bool isImmediate);
  std::string NameOf(std::size_t index) const;
  /// The current hologram while it is on; null otherwise.
  HologramInit* shownHologram() const;

  HologramBoard& _backing;
  std::vector<std::unique_ptr<HologramInit>> _hologramInits;  ///< In the board's order.
  Option<std::size_t> _currentHologram;
};

}  // namespace Vozira
