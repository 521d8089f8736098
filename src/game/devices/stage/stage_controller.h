#pragma once

#include <memory>
#include <vector>

#include "game/actions/clickable_part.h"
#include "game/devices/stage/state_changer_state.h"
#include "game/objects/object_init.h"

namespace Vozira {

/// One part of a stage, such as its backdrop or its lights: a ring of decorations, and the control that turns it.
class StateChanger {
 public:
  void Describe(Fields& fields);
  void Initialize(const StageSettings& settings, IAudioManager& audio);

  ClickablePart& clickablePart() const { return *_clickablePart; }
  int currentDecoration() const { return _currentDecoration; }
  void ChangeDecorations();
  /// A number outside the ring hides them all.
  void SetDecorationsToSpecific(int decorationNumber, bool isImmediately);

 private:
  using Decoration = std::vector<Handle<StateChangerState>>;

  Handle<ClickablePart> _clickablePart;
  std::vector<Decoration> _states;
  int _currentDecoration = 0;
};

/// The decoration that each part of a stage shows.
struct StageSaveData final : LocatedSaveData {
  std::vector<int> decorationNumbers;

  SaveDataType GetDataType() const override { return SaveDataType::Stage; }
  void Serialize(RecordFields& fields) override;
};

/// A theatre stage. A tap on a part's control brings on that part's next decoration.
class StageController final : public InteractableObjectBase {
 public:
  using SaveData = StageSaveData;

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class StageControllerInit;

  StageSettings _settings;
  std::vector<StateChanger> _stateData;
};

/// The running side of a stage.
class StageControllerInit final : public ObjectInit {
 public:
  StageControllerInit(StageController& stage, const ObjectInitArgs& args);

  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  SaveDataPtr CreateSaveData() const override;
  Option<std::vector<ClickableData>> GetActiveClickableParts() override { return _controls; }

 private:
  std::vector<StateChanger>& _stateChangers;
  std::vector<ClickableData> _controls;
};

}  // namespace Vozira
