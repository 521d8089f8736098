#pragma once

#include <memory>
#include <vector>

#include "core/either.h"
#include "game/actions/triggered_actions.h"
#include "game/interaction/snap/snapper_holder.h"
#include "game/liquids/liquid_state.h"
#include "game/objects/capabilities/devices.h"
#include "game/objects/markers.h"
#include "game/objects/object_init.h"
#include "game/objects/spawning.h"
#include "game/states/clickable_part_door.h"
#include "game/world/lazy_sound.h"
#include "reactive/rx_ref.h"

namespace Vozira {

class AudioContainer;
class LiquidContainer;

/// A drink button.
struct ClickableDrinkColorData {
  Handle<ClickablePartDoor> _button;
  Marker<LiquidType> _color;
  TriggeredActionsWithTarget _startPourActions;
  TriggeredActionsWithTarget _stopPourActions;

  void Describe(Fields& fields);
};

/// A button that pours something to float in the drink.
struct ClickableFloaterData {
  Marker<FloatersInLiquidType> _floater;
  Handle<ClickablePartDoor> _button;
  TriggeredActionsWithTarget _startPourActions;
  TriggeredActionsWithTarget _stopPourActions;

  void Describe(Fields& fields);
};

/// What a drink machine holds in its holder.
using LiquidMachineSaveData = HolderDeviceSaveData<SaveDataType::LiquidMachine>;

/// A machine that fills the glass in its holder: with its one drink as soon as the glass is there, or with the drink
/// of the button pressed. While it pours, the glass stays put and the other buttons wait. It can put a new empty glass
/// into its empty holder.
class LiquidMachine final : public InteractableObjectBase {
 public:
  using SaveData = LiquidMachineSaveData;

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

 private:
  friend class LiquidMachineInit;

  SnapperHolder _snapperHolder;
  AssetRef<AudioContainer> _pourAudio;  ///< Loops while it pours.
  TriggeredActionsWithTarget _startPourActions;
  TriggeredActionsWithTarget _stopPourActions;
  float _maxTransferSpeed = 1;  ///< Containers a second, averaged with the glass's own.
  float _delayBeforePour = 0;   ///< Seconds.
  Option<InteractableObjectHolderBundleAssetRef> _autoSpawnContainer;
  std::vector<ClickableFloaterData> _floaters;
  /// Buttons, or one drink that needs none.
  Either<std::vector<ClickableDrinkColorData>, Marker<LiquidType>> _drinks =
      Either<std::vector<ClickableDrinkColorData>, Marker<LiquidType>>::Left({});
  Option<float> _minPourDuration;  ///< Seconds.
};

/// The running side of a drink machine.
class LiquidMachineInit final : public ObjectInit, public IFinishesForSave {
 public:
  LiquidMachineInit(LiquidMachine& backing, const ObjectInitArgs& args);

  void OfferProperties(PropertyQuery& query) override;
  /// Itself and its parts, whatever its state.
  bool OffersFixedProperties() const override { return true; }
  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  SaveDataPtr CreateSaveData() const override;
  Option<std::vector<ClickableData>> GetActiveClickableParts() override;

  /// The glass it is filling.
  IRxVal<Option<Handle<ObjectInit>>> inUse() const { return _inUseRx; }
  /// Fills the glass to where the pour would end, since the pour itself is not saved.
  void FinishForSave() override;

 private:
  /// One pour: of a drink or of a floater, from a button or from none.
  struct PourRequest {
    using Poured = Either<Marker<LiquidType>, Marker<FloatersInLiquidType>>;

    Poured what;
    std::shared_ptr<ClickablePartDoorInit> button;  ///< Null for the machine's one drink.
    const TriggeredActionsWithTarget* startPourActions = nullptr;
    const TriggeredActionsWithTarget* stopPourActions = nullptr;
  };

  /// All that one pour works with, fixed at its start.
  struct PourPlan {
    PourRequest request;
    LiquidState infiniteDrinkSource;
    float maxTransferSpeed = 0;
    bool allowFillingSameLiquidAgain = false;
    Color color;  ///< Of the stream, given to the start and stop actions.
  };

  /// Where the pour ends for a glass that holds `state`.
  static LiquidState PouredState(const PourPlan& plan, LiquidState state);

  void AddButton(const Handle<ClickablePartDoor>& part, PourRequest request);
  void OnSnappedChanged(const SharedList<SnappedState>& snapped);
  /// A new empty glass in the empty holder, if it may have one more out than it has, leaving out `going`.
  void TrySpawningNewContainer(const ObjectInit* going = nullptr);
  void TryStartPour(const PourRequest& request);
  LiquidContainer* container() const;
  void SetInUse(Option<Handle<ObjectInit>> container);
  void SetOtherButtonsClickable(const ClickablePartDoorInit* pressed, bool canBeClicked) const;

  static Task<> Pour(Handle<LiquidMachineInit> machine, Handle<ObjectInit> glass, PourPlan plan);
  static Task<> Fill(Handle<LiquidMachineInit> machine, Handle<ObjectInit> glass, PourPlan plan);
  static Task<> Finish(Handle<LiquidMachineInit> machine, Handle<ObjectInit> glass, PourPlan plan);

  LiquidMachine& _backing;
  LazySound _pourAudioTrack;  ///< Made at the first pour, and used by every one after it.
  std::vector<std::shared_ptr<ClickablePartDoorInit>> _clickableParts;
  std::vector<PourRequest> _buttons;
  Handle<ObjectInit> _container;  ///< The first thing in the holder, when it holds a drink.
  RxRef<Option<Handle<ObjectInit>>> _inUseRx{Option<Handle<ObjectInit>>()};
  Option<PourPlan> _pour;          ///< The one that is running.
  bool _isPuttingBack = false;     ///< While the load hands the holder's contents over.
  bool _isWaitingForRoom = false;  ///< Empty, with as many glasses out as it may have.
};

}  // namespace Vozira
