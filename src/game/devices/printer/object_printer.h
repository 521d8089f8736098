#pragma once

#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/actions/triggered_actions.h"
#include "game/devices/printer/after_printing_action.h"
#include "game/devices/printer/holder_spawning.h"
#include "game/states/clickable.h"
#include "game/states/object_state_controller.h"

namespace Vozira {

/// A machine that prints a ticket into its tray at a touch, while the tray is empty.
class ObjectPrinter final : public InteractableObjectBase {
 public:
  using SaveData = CountedHolderSaveData<SaveDataType::ObjectPrinter>;

  void Describe(Fields& fields) override;
  std::unique_ptr<ObjectInit> Initialize(const ObjectInitArgs& args) override;

  const InteractableObjectHolderBundleAssetRef& ticketTemplate() const { return _ticketTemplate; }

 private:
  friend class ObjectPrinterInit;

  Clickable _clickable;
  InteractableObjectHolderBundleAssetRef _ticketTemplate;
  SnapperHolder _snapperHolder;
  ObjectStateController _objectStateController;
  Handle<TextMesh> _printerDisplayText;
  Handle<SpriteRenderer> _maybeDefaultDisplay;  ///< Shown while the number display is empty.
  std::unique_ptr<IAfterPrintingAction> _actionAfterPrint = std::make_unique<AfterPrintingActionEmpty>();
  std::string _playParameter;     ///< The animator's trigger for a print.
  std::string _defaultParameter;  ///< The animator's trigger once the tray is empty again.
  Handle<Animator> _animator;
  /// Its "not now", when as many of its prints are about as it may have.
  TriggeredActions _atLimitActions;
};

/// The running side of a printer. It counts every print, also one that failed.
class ObjectPrinterInit final : public ObjectInit, public IClickable {
 public:
  ObjectPrinterInit(ObjectPrinter& backing, const ObjectInitArgs& args);

  void OfferProperties(PropertyQuery& query) override;
  void SetStateFromSave(const ISaveData& record, const RestoreContext& context) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  SaveDataPtr CreateSaveData() const override;

  bool AreTriggerActionsRunning() const override { return _backing._clickable.AreTriggerActionsRunning(); }
  /// Prints, whatever the options say.
  Task<bool> InvokeAction(const PostLoadInitCommonArgs& commonArgs, ActionOptions options) override;

  int spawnedObjectsCount() const { return _spawnedObjectsCount; }
  std::size_t currentlySnappedCount() const { return _backing._snapperHolder.currentlySnapped().value().size(); }

 private:
  /// False when the tray was full.
  Task<bool> SpawnNewObject();
  /// Whether the object waits in the tray.
  bool Holds(const ObjectInit& object) const;
  void OnSpawnedUnsnapped();
  void SetMainNumber(Option<int> number) const;
  void SetTrigger(const std::string& name) const;

  ObjectPrinter& _backing;
  int _spawnedObjectsCount = 0;
};

}  // namespace Vozira
