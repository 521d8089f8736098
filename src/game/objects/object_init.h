#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/entity.h"
#include "game/interaction/sorting_helpers.h"
#include "game/objects/common_args.h"
#include "game/objects/interactable_object_base.h"
#include "game/objects/property.h"
#include "game/save/save_data.h"
#include "reactive/rx_ref.h"

namespace Vozira {

class InteractableObjectHolder;
class ISurface;
class ObjectGroup;
class TriggerForwarder;
struct ClickableData;
struct TouchContext;
struct TouchResult;

/// What every object is constructed from.
struct ObjectInitArgs {
  InteractableObjectHolder& holder;
  ObjectLocation objectLocation;
  const InteractableObjectInitParameters& initParameters;
  const PostLoadInitCommonArgs& commonArgs;
  /// The special place that the object was saved in.
  Option<ItemPositionRuntime> maybeSpecialLocation;
};

/// Whether a walk goes on into what the visited object carries. Its siblings are visited either way.
enum class VisitResult { Continue, Break };

using ObjectVisitor = std::function<VisitResult(ObjectInit&)>;

/// The running side of an interactive thing, which is all that the rules talk to. Its lifetime is its entity's, and a
/// Handle to it can be made from the start of its constructor.
///
/// It is built, given its record if it has one, and post-loaded once all objects exist. After it has left the registry
/// it is still usable until the end of the frame.
class ObjectInit : public virtual IProperty, public ISortable {
 public:
  using Args = ObjectInitArgs;

  /// Without simple triggers the object reports its contacts itself.
  explicit ObjectInit(const ObjectInitArgs& args, bool setupSimpleTriggers = true);
  ObjectInit(const ObjectInit&) = delete;
  ObjectInit& operator=(const ObjectInit&) = delete;
  ~ObjectInit() override;

  // Its place in the scene.

  Entity& entity() const { return _entity; }
  Transform& transform() const final { return _entity.transform(); }
  Lifetime& lifetime() const final { return _entity.lifetime(); }
  DisposableTracker& tracker() const { return _entity.tracker(); }
  std::uint64_t serial() const { return _entity.serial(); }
  const std::string& name() const { return _entity.name(); }
  Vector3 position() const { return transform().position(); }
  Vector3 localPosition() const { return transform().localPosition(); }
  bool isActiveAndEnabled() const;

  InteractableObjectHolder& holder() const { return _args.holder; }
  InteractableObjectBase& backing() const;
  const ObjectLocation& objectLocation() const { return _args.objectLocation; }
  ObjectId GetObjectId() const { return objectLocation().GetObjectId(); }
  InteractableObjectHolderRef GetSource() const { return objectLocation().GetSource(); }
  /// For analytics: its template's file name, or the name that a scene object had when first asked.
  virtual std::string GetObjectName() const;
  virtual std::string ToString() const { return name(); }

  // The services of its scene. While it is being built, the registry holds only the objects built before it.

  const InteractableObjectInitParameters& initParameters() const { return _args.initParameters; }
  const PostLoadInitCommonArgs& commonArgs() const { return _args.commonArgs; }
  ObjectResolver& resolver() const { return commonArgs().resolver; }
  IAudioManager& audio() const { return initParameters().audio; }

  // Properties.

  ObjectInit& GetInit() const final { return const_cast<ObjectInit&>(*this); }

  /// Its first property that is a T, or null. Do not keep the answer: some objects change theirs.
  template <class T>
  T* GetProperty() const {
    PropertyQuery query = PropertyQuery::For<T>();
    return static_cast<T*>(Find(query));
  }

  template <class T>
  bool HasProperty() const {
    return GetProperty<T>() != nullptr;
  }

  template <class T>
  T* GetPropertyOrLog() const {
    T* property = GetProperty<T>();
    if (!property) LogMissingProperty(typeid(T));
    return property;
  }

  /// Offers the candidates in order. The base offers the object itself.
  virtual void OfferProperties(PropertyQuery& query) { query.Offer(*this); }
  /// Whether it offers the same properties for all its life, so that each answer can be kept. One that offers others
  /// by its state, such as what it shows now, answers false, as the base does.
  virtual bool OffersFixedProperties() const { return false; }

  // Its life.

  /// Throws WrongRecordError unless overridden: begin with `record.As<SaveData>()`.
  virtual void SetStateFromSave(const ISaveData& record, const RestoreContext& context);
  /// An override calls this one too, which starts its contacts and sets its sorting position.
  virtual void PostLoad(const PostLoadInitCommonArgs& commonArgs);
  /// What the registry is to run, or null. The base gives the object itself if it has the interface.
  virtual IUpdatable* GetUpdatable();
  virtual IFixedUpdatable* GetFixedUpdatable();
  /// The base gives the empty record.
  virtual SaveDataPtr CreateSaveData() const;
  /// Its identity and its position, in the form that its special place calls for.
  BaseSaveData CreateBaseSaveData() const;
  virtual bool canBeDestroyed() const { return false; }
  /// A part of it drawn over the view for a moment, away from where it rests, as a photo shown large, which goes back
  /// once the view moves on; or null. What comes to rest behind it is judged as that part will leave it in sight.
  virtual const Entity* partOverTheView() const { return nullptr; }

  // Blockers stop clicks and contacts, not dragging. Each owner adds and removes an id of its own.

  void DisableInteractions(std::string_view blockerId);
  void EnableInteractions(std::string_view blockerId);
  bool AreInteractionsBlockedBy(std::string_view blockerId) const { return _blockers.contains(blockerId); }
  /// Also true in a special place, once the save has loaded.
  bool shouldBlockInteractions() const;
  /// The same, as if this owner had blocked nothing.
  bool shouldBlockInteractionsBesides(std::string_view blockerId) const;

  /// None in the house. The storage tray and the gravity chamber write it.
  const IRxRef<Option<ItemPositionRuntime>>& maybeSpecialLocationRx() const { return _specialLocationRx; }
  bool isInGravityChamber() const;

  // Draw order.

  bool doNotSort() const final;
  bool liesFlat() const final;
  const SortingData& sortingData() const final { return backing().sortingData(); }
  float GetWidthForCharacterSelection() const { return sortingData().size.x; }
  Vector2 sortingPosition() const final { return _sortingPosition; }
  std::uint64_t sortingTieBreak() const final { return _sortingTieBreak; }
  /// When `recursively`, what it carries moves by as much.
  void SetSortingPosition(Vector2 newPosition, bool recursively);
  /// At its feet where its transform has it now.
  void SetSortingPositionWhereItStands(bool recursively);
  float Depth(int recursionDepth) const override;
  IObjectGroup* GetObjectGroup() const final;

  // What carries it, and what it carries.

  /// The surface that the designer chose for it, in place of the one below it; or null.
  ISurface* overrideSurfaceToSnapTo() const;
  /// The surface that it lies on; empty on none.
  IRxVal<Handle<ISurface>> surfaceSnapData() const { return _surfaceSnapData; }
  /// Null on none.
  ISurface* IsSnappedToSurface() const;
  virtual void SnapToSurface_FromSurfaceOnly(ISurface& surface);
  void TrySurfaceUnsnap();
  /// Takes it off its holder, out of its hand and off its surface, whichever it is on. It does not fall.
  void LeaveCarrier(bool isImmediately);

  /// The group that has it among its base objects, or null.
  ObjectGroup* IsInObjectGroup() const { return _objectGroup.get(); }
  void AssignToObjectGroup_FromObjectGroupOnly(ObjectGroup& objectGroup);

  /// Depth first. The visitor may unsnap what it visits.
  void RunActionOnThisAndAllSnappedObjectsRecursive(const ObjectVisitor& actionOnVisit);
  /// Everything that such a walk reaches, itself first.
  std::vector<ObjectInit*> GetThisAndAllSnappedObjects();
  /// The objects snapped one onto another above it, from the bottom up, as far as each holds exactly one.
  std::vector<ObjectInit*> GetASingleStackOfSnapperHolderStackedObjects() const;

  // Touches.

  /// Those of its own entities, in tree order, without those of objects nested in it.
  std::vector<TriggerForwarder*> GetTriggerForwarders() const;
  /// What a touch on one of its forwarders means. None when neither it nor its carrier takes the touch.
  Option<TouchResult> TryHandleClickInternal(const TouchContext& touch);
  /// None for a kind of object that has no clickable parts.
  virtual Option<std::vector<ClickableData>> GetActiveClickableParts();
  virtual Option<TouchResult> GetActiveDraggablePart(const TouchContext& touch);
  /// `isSpecific` says that the touch came through the one part by which the object is dragged.
  virtual Option<TouchResult> GetTouchResult(const TouchContext& touch, bool isSpecific);

 private:
  static void LogMissingProperty(const std::type_info& type);
  /// The answer to the query, kept when the properties are fixed: a search casts every candidate, and a sort asks each
  /// object many times.
  void* Find(PropertyQuery& query) const;
  void ReportContactsOf(TriggerForwarder& forwarder);
  Option<TouchResult> TryClickPart(const TouchContext& touch);
  /// Nothing carries it, so a load puts it back under what it was built under.
  bool IsLoadedUnderItsBuildParent() const;
  /// Its position in the space that a load will read it in.
  Vector3 SavedPosition() const;
  /// Its turn about z there, from 0 up to 360 degrees, or None where it stands upright.
  Option<float> SavedTurn() const;

  ObjectInitArgs _args;
  Entity& _entity;
  RxRef<Option<ItemPositionRuntime>> _specialLocationRx;
  RxRef<Handle<ISurface>> _surfaceSnapData;
  Handle<ObjectGroup> _objectGroup;
  std::set<std::string, std::less<>> _blockers;
  std::vector<Handle<TriggerForwarder>> _triggerForwarders;
  Vector2 _sortingPosition{0, 0};
  std::uint64_t _sortingTieBreak;  ///< From its id, which a save keeps.
  /// What it stands under as a load builds it: a scene object's place in the scene, or none for a spawned object.
  Handle<Transform> _loadParent;
  mutable Option<std::string> _objectName;
  /// The answers found so far, by the key of their query.
  mutable std::vector<std::pair<const std::type_info*, void*>> _foundProperties;
  /// The answer for its group, which every level of every sort asks for, once found where it is fixed.
  mutable Option<IObjectGroup*> _foundGroup;
};

}  // namespace Vozira
