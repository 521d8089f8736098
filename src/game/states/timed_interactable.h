#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/objects/serialized_interactable.h"
#include "game/states/timed_entry.h"

namespace Vozira {

class ButtonScrollForwarder;

/// Content that follows the device's clock and calendar. It shows the first entry whose rules pass, or one further on
/// by an offset that a scroller or the developer console sets.
class TimedInteractable final : public ISerializedInteractable {
 public:
  /// Which entry is shown, and why.
  struct State {
    int actualIdx() const;
    /// The state with the offset that shows that entry.
    State WithOffsetTo(int newIdx) const;

    bool operator==(const State&) const = default;
    std::string ToString() const;

    int indexAccordingToRules = 0;
    int unlockedOffset = 0;
    int totalCount = 0;
  };

  /// The state. Both are 0 for a time at which no entry passes.
  struct SaveData final : ISerializedInteractableSaveData {
    SerializedPropertyType GetDataType() const override { return SerializedPropertyType::TimedInteractable; }
    void Serialize(RecordFields& fields) override;
    void ApplyTo(CustomInteractableInit& object, const RestoreContext& context) const override;

    int index = 0;
    int offset = 0;
  };

  /// For a developer to set, through `AppLocal`.
  struct Debugging {
    bool logAnimationSteps = false;
  };

  void Describe(Fields& fields) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  PropertySaveDataPtr CreateSaveData() const override;
  /// A record that names no entry counts as none.
  void SetStateFromSave(const SaveData& record);

  /// None while no entry passes.
  const Option<State>& state() const { return _state; }

 private:
  /// What switches share. They belong to the scene, and so run to their end even if the object goes.
  struct Sequence {
    std::vector<std::shared_ptr<SwitchAnimationStep>> steps;
    bool animationIsRunning = false;
  };

  static Task<> RunSwitch(std::shared_ptr<Sequence> sequence, TimedSwitch change, std::string label);

  int entryCount() const { return static_cast<int>(_entries.size()); }
  /// Null for no state.
  std::shared_ptr<TimedEntry> EntryOf(const Option<State>& state) const;
  void BlockItems() const;
  void AddConsoleButtons();
  void AddConsoleButton(std::string title, std::function<State(State)> change);
  void Poll();
  void StartPolling();
  void FollowScroller();
  Task<> SwitchOnChanges(Option<State> shown);
  void StartSwitch(const Option<State>& from, const Option<State>& to) const;

  std::vector<std::shared_ptr<TimedEntry>> _entries;
  std::shared_ptr<Sequence> _sequence = std::make_shared<Sequence>();
  Handle<ButtonScrollForwarder> _buttonScrollLink;

  Option<State> _state;
};

}  // namespace Vozira
