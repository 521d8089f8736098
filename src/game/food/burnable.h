#pragma once

#include <vector>

#include "core/duration.h"
#include "core/percentage.h"
#include "engine/content/validation.h"
#include "engine/tweening/gradient.h"
#include "game/actions/triggered_actions.h"
#include "game/objects/markers.h"
#include "game/objects/serialized_interactable.h"
#include "reactive/rx_ref.h"

namespace Engine {
class SpriteRenderer;
}

namespace Vozira {

/// What all burnables share: where it is hot, how fast things burn, how they look and what each stage does.
class BurnableSettings final : public Asset, public ICustomValidation {
 public:
  /// What happens from a burn level on.
  struct BurnStage {
    Percentage burnLevel;  ///< The lowest level of the stage.
    TriggeredActionsWithTarget startBurningActions;
    TriggeredActionsWithTarget endBurningActions;
    TriggeredActionsWithTarget onEnterStateActions;
    TriggeredActionsWithTarget onExitStateActions;

    void Describe(Fields& fields);
    void Init(IAudioManager& audio) const;
  };

  void Describe(Fields& fields) override;
  std::vector<CustomError> Validate() const override;
  /// At the start of each game scene.
  void Init(IAudioManager& audio);

  Color GetSpriteTintColor(float burnLevel) const { return _spriteTintColors.Evaluate(burnLevel); }
  /// The last stage whose threshold the level has reached, else the first; null when there are no stages.
  const BurnStage* StageOf(Percentage burnLevel) const;

  std::span<const Marker<SurfaceType>> burnSurfaceTypes() const { return _burnSurfaceTypes; }
  std::span<const Marker<SnapType>> burnSnapTypes() const { return _burnSnapTypes; }
  float burnSpeed() const { return _burnSpeed; }
  Duration delayBeforeStartingToBurn() const { return _delayBeforeStartingToBurn; }
  std::span<const BurnStage> effectsOnPercentageBurned() const { return _effectsOnPercentageBurned; }

 private:
  std::vector<Marker<SurfaceType>> _burnSurfaceTypes;
  std::vector<Marker<SnapType>> _burnSnapTypes;
  float _burnSpeed = 0.3f;  ///< Burn level per second at heat 1.
  Duration _delayBeforeStartingToBurn{0.5f};
  Gradient _spriteTintColors;
  std::vector<BurnStage> _effectsOnPercentageBurned;  ///< Sorted by threshold at `Init`.
};

/// Something whose burning can be held off, each reason by its own key.
class IBurnable : public virtual IProperty {
 public:
  virtual void Enable(std::string_view key) = 0;
  virtual void Disable(std::string_view key) = 0;
};

/// Lets an object burn while it, or the bottom of what carries it, is somewhere hot: its burn level rises, tints its
/// sprites, picks a stage and is saved.
class Burnable final : public ISerializedInteractable, public IBurnable {
 public:
  /// The burn level, kept only when above 0.
  struct SaveData final : ISerializedInteractableSaveData {
    SerializedPropertyType GetDataType() const override { return SerializedPropertyType::Burnable; }
    void Serialize(RecordFields& fields) override;
    void ApplyTo(CustomInteractableInit& object, const RestoreContext& context) const override;

    Percentage burnLevel;
  };

  void Describe(Fields& fields) override;
  void Initialize(ObjectInit& init) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  PropertySaveDataPtr CreateSaveData() const override;
  void SetStateFromSave(const SaveData& record) { _burnLevelRx.Set(record.burnLevel); }

  void Enable(std::string_view key) override;
  void Disable(std::string_view key) override;

  IRxVal<Percentage> burnLevelRx() const { return _burnLevelRx; }
  /// The tint of a level: towards the override colour when there is one, else the settings' gradient.
  Color SpriteTintColor(const BurnableSettings& settings, Percentage burnLevel) const;
  /// The heat that reaches it, scaled by a burner; none when it is not somewhere hot.
  IRxVal<Option<float>> burnSpeedRx() const { return _burnSpeedRx; }

 private:
  using Stage = const BurnableSettings::BurnStage*;

  const BurnableSettings& settings() const;
  IRxVal<Option<float>> HeatOf(const Handle<ObjectInit>& item) const;
  IRxVal<Option<float>> SurfaceHeat(const ObjectInit& item) const;
  IRxVal<Option<float>> SnapHeat(const ObjectInit& item) const;
  void WatchStages(const IRxVal<Stage>& stageRx);
  void ScheduleDelivery();
  void OnSpeedDelivered(Option<float> speed, const ITracker& tracker);
  void StartBurning(Stage stage, float speed, const ITracker& tracker);
  void RunStageActions(const TriggeredActionsWithTarget& actions) const;
  bool isTornDown() const;

  std::vector<Handle<SpriteRenderer>> _renderersToColor;
  Option<Color> _spriteTintColorOverride;
  std::vector<Marker<SurfaceType>> _extraBurnSurfaceTypes;
  std::vector<Marker<SnapType>> _extraBurnSnapTypes;

  RxRef<std::vector<std::string>> _disabledByRx{std::vector<std::string>()};
  RxRef<Percentage> _burnLevelRx{Percentage(0)};
  IRxVal<Option<float>> _burnSpeedRx = RxVal::A(Option<float>());
  /// The heat, while nothing holds the burning off.
  IRxVal<Option<float>> _effectiveSpeedRx = RxVal::A(Option<float>());
  /// Ends the burning of the last delivered heat.
  DisposableTracker _burning;
  /// Stage and burning actions run without animation until burning is first scheduled.
  bool _isInitial = true;
  bool _deliveryIsPending = false;
};

}  // namespace Vozira
