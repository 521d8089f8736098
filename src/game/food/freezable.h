#pragma once

#include <vector>

#include "core/duration.h"
#include "core/percentage.h"
#include "engine/content/template.h"
#include "game/actions/triggered_actions.h"
#include "game/objects/capabilities/edibles.h"
#include "game/objects/markers.h"
#include "game/objects/serialized_interactable.h"
#include "reactive/rx_ref.h"

namespace Engine {
class SpriteRenderer;
}

namespace Vozira {

class ICustomSnapperHolder;
class ISurface;

/// How everything freezes and thaws, and what frozen food leaves when it falls.
struct FreezeData {
  AssetRef<Template> visualTemplate;  ///< The ice: a sliced sprite whose pivot is at its bottom edge.
  Percentage stainChance;
  Color particlesColor{0, 0, 0, 0};
  Vector2 sizeMultiplier{0, 0};     ///< Ice size per unit of a visual's own size.
  Vector2 offsetMultiplier{0, 0};   ///< Lower ice edge per unit of size.
  Vector2 offsetMultiplier2{0, 0};  ///< Upper ice edge per unit of size.
  std::vector<Marker<SurfaceType>> freezeSurfaceTypes;
  std::vector<Marker<SurfaceType>> hotThawSurfaceTypes;
  std::vector<Marker<SnapType>> hotThawSnapTypes;
  float freezeSpeed = 1;   ///< Level per second.
  float thawSpeed = 0.2f;  ///< Level per second.
  float hotThawSpeed = 2;  ///< Level per second.
  Duration delayBeforeStartingToFreeze{0};
  Duration delayBeforeStartingToThaw{15};
  TriggeredActionsWithTarget onFreezeStartActions;
  TriggeredActionsWithTarget onFreezeEndActions;
  TriggeredActionsWithTarget onThawStartActions;
  TriggeredActionsWithTarget onThawEndActions;

  void Describe(Fields& fields);
  /// At the start of each game scene.
  void Init(IAudioManager& audio) const;
};

/// The one freeze setting of a game scene.
class FreezableSettings final : public Asset {
 public:
  void Describe(Fields& fields) override;
  FreezeData& freezeData() { return _freezeData; }

 private:
  FreezeData _freezeData;
};

/// Lets an object freeze in cold places and thaw elsewhere. A stack freezes as one, under the ice of its bottom
/// freezable, which every freezable above it copies.
class Freezable final : public ISerializedInteractable, public IFreezable {
 public:
  /// The extent of the ice of a whole stack, in world units from the root's y.
  struct FreezeStats {
    float offsetYMin = 0;
    float offsetYMax = 0;
    float iceCubeSpriteSizeX = 0;

    bool operator==(const FreezeStats&) const = default;
  };

  /// What a place does to frozen things.
  enum class Environment { Regular = 0, Cold = 1, Hot = 2 };

  /// One run towards frozen or thawed.
  struct EffectsData {
    Duration delay;
    float speed = 0;   ///< Level per second.
    float target = 0;  ///< 1 or 0.
    TriggeredActionsWithTarget startEffects;
    TriggeredActionsWithTarget endEffects;

    bool operator==(const EffectsData&) const = default;
  };

  /// The freeze level, kept only while it is frozen at all.
  struct SaveData final : ISerializedInteractableSaveData {
    SerializedPropertyType GetDataType() const override { return SerializedPropertyType::Freezable; }
    void Serialize(RecordFields& fields) override;
    void ApplyTo(CustomInteractableInit& object, const RestoreContext& context) const override;

    Option<Percentage> freezeLevel;
  };

  void Describe(Fields& fields) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  PropertySaveDataPtr CreateSaveData() const override;
  void SetStateFromSave(const SaveData& record) { _maybeSaveData = record; }

  bool isFrozen() const override { return _freezeLevel.value().isSome(); }
  void SnapHierarchyChanged() override;
  void SnapperUnsnapped(const SnapperData& previous) override;
  void UpdateStateAsRootElement();

  /// None while not frozen at all; 1 when fully frozen.
  IRxVal<Option<Percentage>> freezeLevel() const { return _freezeLevel; }
  SpriteRenderer& mainItemVisual() const { return *_mainItemVisual; }
  /// Null until an ice visual is shown.
  SpriteRenderer* iceVisual() const;

  static FreezeStats CalculateMaxSizesForWholeStack(Freezable& root);

 private:
  /// Whom it copies its level from, or, as the root of its stack, the extent of the stack's ice.
  struct Place {
    Handle<Freezable> follows;
    FreezeStats stats;

    bool operator==(const Place&) const = default;
  };

  /// What its place does, as computed at one change of the place. Every computation differs from the one before, also
  /// when the place does the same, so that each restarts the run.
  struct Reading {
    Environment environment = Environment::Regular;
    std::uint64_t serial = 0;

    bool operator==(const Reading&) const = default;
  };

  /// A root's state.
  struct State {
    FreezeStats freeze;
    Reading place;

    bool operator==(const State&) const = default;
  };

  const FreezeData& settings() const;
  IRxVal<Reading> EnvironmentRx();
  Environment SurfaceEnvironment(const ISurface& surface) const;
  Environment SnapperEnvironment(const SnapperData& data) const;
  IRxVal<Option<Environment>> ChainEnvironment(const Handle<ObjectInit>& item) const;
  void ApplyStateChanges(const Place& place, Option<State> state, ITracker& tracker);
  void ShowIce(bool frozen, const FreezeStats& stats);
  Option<EffectsData> EffectsFor(Option<Percentage> level, Environment environment) const;
  void Run(const EffectsData& effects, ITracker& tracker);
  /// One frame of a run; false once it has reached its target.
  bool Step(const EffectsData& effects);
  void StartEffects(const TriggeredActionsWithTarget& effects) const;
  void DestroyIce();

  Handle<SpriteRenderer> _mainItemVisual;

  Option<SaveData> _maybeSaveData;
  RxRef<Option<Percentage>> _freezeLevel{Option<Percentage>()};
  RxRef<Place> _stateEither{Place{}};
  Handle<Entity> _ice;
  std::uint64_t _readings = 0;  ///< Of its place, so far.
};

}  // namespace Vozira
