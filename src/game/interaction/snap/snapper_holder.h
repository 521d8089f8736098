#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/async/task.h"
#include "game/interaction/snap/snapper_holder_base.h"
#include "game/objects/forwarders.h"
#include "game/objects/serialized_interactable.h"

namespace Vozira {

struct KeptInSight;

/// The analytics event of a snap that the child made.
void LogSnapEvent(const ObjectInit& snapperObject, const ObjectInit& holderObject);

/// A place on its object that snappers attach to: a hook, a seat, the top of a plate.
class SnapperHolder final : public ISerializedInteractable, public ICustomSnapperHolder, public ICustomValidation {
 public:
  /// What a full holder does about one more.
  enum class OnSnapperLimitReachedAction { PreventSnapping = 0, Replace = 1 };

  using SaveData = SnapperHolderBase::SaveData;

  SnapperHolder();

  void Describe(Fields& fields) override;
  std::vector<CustomError> Validate() const override;
  void Initialize(ObjectInit& init) override;
  void PostLoad(const PostLoadInitCommonArgs& commonArgs) override;
  PropertySaveDataPtr CreateSaveData() const override { return std::make_shared<SaveData>(CreateSaveData2()); }
  SaveData CreateSaveData2() const { return _core.CreateSaveData(); }
  void SetStateFromSave(const SaveData& saveData, const RestoreContext& context);

  const SnapperHolderBase& snapperHolderBase() const { return _core; }
  IAnimation& snapAnimation() const { return *_snapAnimation; }
  IRxVal<HasSnappedObjectCondition> conditionSnappedObjects() const { return _core.conditionSnappedObjects(); }
  IRxVal<HasSnappedCharacterCondition> conditionSnappedCharacters() const { return _core.conditionSnappedCharacters(); }

  std::span<const HolderSnapType> GetSnapTypes() const override { return _core.GetSnapTypes(); }
  Transform& snapTransform() const override { return *_snapParent; }
  TriggerForwarder* specificTriggerForwarder() const override { return _specificTriggerForwarder.get(); }
  IRxVal<SharedList<SnappedState>> currentlySnapped() const override { return _core.currentlySnapped(); }
  IRxObservable2<SnappedState> onSnap() const override { return _core.onSnap(); }

  CanSnapSomethingOnItResult CanSnapSomethingOnIt(const ObjectInit& snapperObject) override;
  /// The object is on it when this returns, and starts to move into place in the next frame, even when `isImmediately`.
  void SnapSomethingOnIt(const HolderData& holderData, bool isImmediately, CanSnap proof) override;
  /// Takes in what its own maker has just made for it, as `SnapSomethingOnIt` does. Once that has come to its place,
  /// also where it comes at once, what it hides there, or what hides it, comes down again where it shows, as round
  /// what a child puts in.
  void SnapMade(const HolderData& holderData, bool isImmediately, CanSnap proof);
  void UnSnap_FromSnapperOnly(ICustomSnapper& snapper) override;
  /// Takes the object in as `SnapSomethingOnIt` does, but leaves its way into place to `animate`, which is given the
  /// object's snapping transform before it moves under the snap parent.
  void SnapWithOwnAnimation(const HolderData& holderData, bool isImmediately,
                            const std::function<AnimationDispose(Transform&)>& animate);

  /// Once what a maker has just put on its holder has come to its place, also where that is no `SnapperHolder`, as a
  /// garden bed's plant: what it hides lying behind it, and what lying in front hides it or any of `carried`, comes
  /// down again where it shows, leaving all that it draws in sight, and where `holder`, if given, takes things in:
  /// through `intake`, or else where a finger takes the holder. What culling keeps off around it counts, since the
  /// view comes back to it.
  static void KeepInSightRound(ObjectInit& newcomer, const ObjectInit* holder, const TriggerForwarder* intake,
                               std::span<ObjectInit* const> carried = {});

  /// What it holds has come to another place on it, moved there by another, as a snail along its lane or to its start:
  /// what lies loose there and hides it, or what it hides there, comes down again where it shows, as round a newcomer.
  void KeepInSightWhereMoved(ObjectInit& held) override;
  bool KeepClearOfOthers(ObjectInit& held, bool isImmediately) override;
  void PlaceForSave() override;

  /// The objects of holders laid out beside this one so that what they hold comes over what it holds, each in its own
  /// place, as the lanes of a race: what they hold stays where it is round a newcomer of this one, or one moved on it.
  void SetNeighbours(std::vector<Handle<ObjectInit>> neighbours) { _neighbours = std::move(neighbours); }

  /// How many it holds at once.
  std::uint32_t capacity() const { return _simultaneouslySnapped; }

  /// While closed it takes nothing more, as a full holder that keeps what it has: a machine at work keeps its glass.
  void SetClosed(bool isClosed) { _isClosed = isClosed; }

  /// Where all that is drawn over what a finger takes `object` by, where it stands now, leaves less than a third of
  /// that in sight, the bottom of the pile that `pile` belongs to, where that lies loose and a finger carries it about,
  /// comes down again where it shows with all on it, as a doll given a thing to hold does. Furniture, which stays where
  /// it stands, may hide a thing just placed, or one whose looks have shrunk where it rests, as food that is sliced.
  static void BringPileIntoSightWhereHidden(ObjectInit& object, ObjectInit& pile);
  /// Whether the holder that it has just been given to still brings it to its place, where it looks at it.
  static bool IsOnItsWay(const ObjectInit& object);

  /// True while the oldest entry leaves to make room for a new one: the holder is empty then only on its way to being
  /// full again, and whoever fills an empty holder leaves it be.
  bool isMakingRoom() const { return _isMakingRoom; }

  Option<ObjectInFront> objectInFront() const override;
  Option<SizeRestriction> sizeRestriction() const override { return _sizeRestriction; }
  std::vector<ObjectInit*> GetAllRelatedObjects() const override { return _core.GetAllRelatedObjects(); }
  void Sort(bool isInitial) override;
  float Depth(int recursionDepth) const override { return _core.Depth(*_snapParent, objectInFront(), recursionDepth); }

 private:
  struct Arrival;

  static Task<> PlaceNextFrame(Handle<SnapperHolder> holder, std::shared_ptr<Arrival> arrival);

  bool isFull() const { return currentlySnapped().value().size() >= _simultaneouslySnapped; }
  bool replacesWhenFull() const;
  bool IsRelatedTo(const ObjectInit& object);
  void EvictOldest(const ObjectInit& newcomer);
  /// Where its snapping point goes from the holder's.
  static Vector2 OffsetOf(const Arrival& arrival);
  void Place(Arrival& arrival);
  /// Where it seats each where it was let go, a newcomer moves along to sit clear of those there already, within the
  /// holder's drawn box.
  void SitClearOfOthers(ObjectInit& object) const;
  /// The same once she has come to her seat's pose, with all she holds and wears: of her and each who sits there
  /// already, no more than half of the narrower of any two grips lies behind the other. Where the holder has no room
  /// for that, she stays only where neither she nor what she holds is hidden whole by them and what they hold, nor
  /// theirs by hers, and else gets up and comes down as a drop that finds no place on the holder does, in the room and
  /// never into the tray. Whether she stays.
  bool StaysClearOfOthers(ObjectInit& object, bool isImmediately);
  /// Where it keeps each where it was let go within an area, as a basket does, a newcomer that has come to its place
  /// moves along to lie clear of those there already, by the rule of `SitClearOfOthers`; where the area has no room
  /// for that, those that it still lies over or under come down again clear of it, leaving it in sight.
  void LieClearOfOthers(ObjectInit& newcomer);
  /// Once the newcomer has come to its place and is sorted there, what it would hide lying behind it, and what lying
  /// in front of it hides it, comes down again where it shows, leaving the newcomer's place in sight.
  static Task<> KeepInSightBehind(Handle<SnapperHolder> holder, std::shared_ptr<Arrival> arrival, float seconds);
  /// Each newcomer still on its way is at its place at once, and its place is looked at now; `isForSave`, a doll among
  /// them in the pose that she is on her way to, as a save keeps her.
  void PlaceAtOnce(bool isForSave = false);
  /// `KeepInSightWhereMoved` once the storey that it was moved on is drawn.
  static Task<> KeepInSightOnceDrawn(Handle<SnapperHolder> holder, Handle<ObjectInit> held);
  /// The work of `KeepInSightBehind`, with what culling keeps off around the newcomer switched on. `withIntake` keeps
  /// where the holder takes things in in sight as well, where the child reaches for a newcomer.
  void KeepInSightAround(ObjectInit& newcomer, bool withIntake = true);
  /// Where it keeps each where it was let go, as a sofa or a basket does: of what it held before the newcomer came,
  /// each where all that is drawn over it now leaves less than a third of it in sight, as the newcomer together with a
  /// doll standing in front of the holder, what lies loose in front of it comes down again clear of it, and where that
  /// is not enough, the pile that the holder belongs to.
  void KeepInSightBeside(const ObjectInit& newcomer);
  /// The bottom of the pile that the object belongs to, where that lies loose on a surface and a finger carries it
  /// about, with all on it, as a pan on the floor; or null, as for what furniture or a doll holds.
  static ObjectInit* LooseBottomOf(ObjectInit& object);
  static void WithNothingCulledAround(const ObjectInit& newcomer, const PostLoadInitCommonArgs& args,
                                      const std::function<void()>& work);
  /// What the `neighbours` hold stays where it is.
  static void KeepInSightOf(ObjectInit& newcomer, const ObjectInit* holder, const TriggerForwarder* intake,
                            std::span<ObjectInit* const> carried, const PostLoadInitCommonArgs& args,
                            std::span<const Handle<ObjectInit>> neighbours = {});
  /// Lets it fall, leaving that place in sight.
  void LetFallClearOf(ObjectInit& object, const KeptInSight& place);
  /// Once the tool that a finger has out of the machine is back at its place, and the machine stands where it is
  /// drawn again, what lies round the newcomer is looked at as `KeepInSightRound` does.
  static Task<> LookAgainOnceTheToolIsBack(Handle<ObjectInit> newcomer, Handle<ObjectInit> machine,
                                           Handle<ObjectInit> holder, Handle<TriggerForwarder> intake);

  SnapperHolderBase _core;
  Handle<Transform> _snapParent;
  TriggeredActionsWithTarget _onSnapActions;
  TriggeredActionsWithTarget _onUnsnapActions;
  SortingType _sortingType = SortingType::YPosition;
  std::unique_ptr<IAnimation> _snapAnimation;
  std::uint32_t _simultaneouslySnapped = 1;
  OnSnapperLimitReachedAction _onSnapperLimitReachedAction = OnSnapperLimitReachedAction::Replace;
  Handle<TriggerForwarder> _specificTriggerForwarder;
  Handle<Transform> _objectInFront;
  float _frontObjectDepth = 0;
  Option<SizeRestriction> _sizeRestriction;

  bool _isPostLoaded = false;
  bool _isMakingRoom = false;
  /// True while it takes in what its maker made, which it looks after even where it comes at once.
  bool _isTakingInMade = false;
  /// Newcomers on their way to their places, whose places it has yet to look at.
  std::vector<std::shared_ptr<Arrival>> _lookingAfter;
  bool _isClosed = false;
  std::vector<Handle<ObjectInit>> _neighbours;
};

/// Lets content point at an object's holder.
class SnapperHolderForwarder final : public CustomInteractableObjectForwarder<SnapperHolder> {};

}  // namespace Vozira
