#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "engine/physics/outline.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/interaction/sorting_helpers.h"
#include "game/objects/object_resolver.h"
#include "game/world/floors.h"

namespace Engine {
class Collider;
}

namespace Vozira {

class CharacterSelectionSurfaceCollider;
class TriggerForwarder;

/// Where a dropped object comes down. It is good for this frame.
struct Landing {
  std::variant<ISurface*, CharacterSelectionSurfaceCollider*> place;
  Collider* collider = nullptr;
  Vector2 position{0, 0};  ///< In the world, for the point that the object stands on.
};

/// The search for the place of one dropped object: what lies at its foot, or else below it, or else nearest to it.
class LandingSearch {
 public:
  /// `elevatorSurface` may be null. The tray is a place to land on only when `mayStore`.
  LandingSearch(ObjectInit& object, const SortingData& sortingData, const FloorSorting& floor,
                const ISurface* elevatorSurface, bool mayStore);

  /// None when no surface of the live storeys takes the object.
  Option<Landing> Find() const;
  /// The surface that lies just under the front of the landing's collider, below its point: the one that holds that
  /// place, or else the one below it.
  Option<Landing> Below(const Landing& landing) const;

 private:
  /// Without `mayStore`, only surfaces are places to land on, whatever the search allows.
  Option<Landing> TryGetFallPosition(Vector2 position, bool mayStore = true) const;
  Option<Landing> TryRaycast(Vector2 origin, Vector2 direction, bool mayStore = true) const;
  Option<Landing> TryLandOn(Collider& collider, Vector2 position, bool mayStore = true) const;
  Option<Landing> GetClosestGround(Vector2 position) const;
  ISurface* AcceptingSurfaceOf(const Collider& collider) const;
  /// Whether it hangs together with a live sorting group: found up through what carries it, or else among all that
  /// the groups hold.
  bool BelongsToTheFloor(const ObjectInit& object) const;
  const std::vector<ObjectInit*>& ObjectsOfFloor() const;

  const ObjectInit& _object;
  SortingData _sortingData;
  const ISurface* _elevatorSurface;
  bool _mayStore;
  std::vector<ObjectInit*> _load;           ///< The object and all that it carries.
  std::vector<const ObjectGroup*> _groups;  ///< The live storeys' sorting groups that are switched on.
  /// All that hangs together with them, gathered only when a search needs it whole.
  mutable Option<std::vector<ObjectInit*>> _objectsOfFloor;
};

/// Whether it takes part in sorting and nothing carries or keeps it, but for a surface that it may lie on. What waits
/// under a temporary parent, such as a dispenser's spawn point, is kept there by what put it there, which also lets it
/// go.
bool LiesFree(const ObjectInit& object);

/// After a load: each thing that a plain position read from a file put loose, or on a storey's ground, where no finger
/// reaches it (`IFloorManager::IsWithinReach`) is an error that names the file, the record and the key, and it comes to
/// lie on the ground of its storey at the nearest place there. Its place on anything else is a place on that, which
/// that one's own place answers for.
void BringWithinReach(std::span<const PlaceRead> places, const IFloorManager& floors);

/// The x nearest to the landing's at which something of that width stands wholly on the solid part of its outline; the
/// middle of a part that is too narrow. Only polygons set a limit. None when the outline is nowhere solid at that
/// height.
Option<float> KeepInsideOutline(const Landing& landing, float width);

/// Where something that moves by itself may stand: its foot wholly between the walls of its room and on the solid part
/// of the outline of what it stands on, where it stands now.
struct Reach {
  Vector2 min;  ///< For its foot.
  Vector2 max;

  Vector2 Nearest(Vector2 foot) const { return glm::clamp(foot, min, max); }
  bool Contains(Vector2 foot) const { return Nearest(foot) == foot; }
};
Reach ReachOf(const ObjectInit& mover, const IFloorManager& floors);
/// How far all of it that a finger touches, with what it carries, reaches to the left and to the right of its foot.
std::pair<float, float> ReachAroundFoot(const ObjectInit& object);
/// The least and the most x of its foot, standing at `foot`, with all of it that a finger touches within the walls of
/// the room there. None where no room is there, or where the room is too narrow for it.
Option<Vector2> RoomAt(const ObjectInit& object, const IFloorManager& floors, Vector2 foot);
/// The same for something that reaches `reach` to the left and to the right of its foot, as `ReachAroundFoot` gives.
Option<Vector2> RoomAt(std::pair<float, float> reach, const IFloorManager& floors, Vector2 foot);

/// Whether something that moves by itself, its front at its foot there, would come over another thing that a finger
/// touches. What it stands on and all that carries that, as a table round its top and the room's floor, are not in its
/// way, nor is what it carries, nor what it stands over where it is. `found` is room for the search.
bool RunsInto(ObjectInit& mover, Vector2 front, std::vector<Collider*>& found);

/// Whether the storey is drawn: the one in view, and the one that the view leaves or comes to while it moves.
bool IsLiveStorey(IFloorManager& floors, int floor);
/// Whether the storey that it stands on is drawn, so that where it rests there can be judged in sight.
bool IsOnADrawnStorey(const ObjectInit& object);

/// Brings to rest at once whatever a run of its own has set moving that carries the place, up to the `owner` of the
/// place and, above it, each thing of the house that carries it, however many of its plain parts lie between, as
/// furniture that wobbles at a tap with what lies on it, or the wardrobe round its shelves: a thing comes down on it,
/// or a holder places one there, where all of it is at rest, so that where it is found to lie, how it is judged to show
/// and where it is saved are one. A run that goes on for ever is left to go on, and so is a run of a plain part above
/// the owner, and a drive, which what is put there rides: the runs of a thing that takes others off the map and back,
/// of what it rides in, and of all above. True when something was moving.
bool StillWhatCarries(const Transform& place, const ObjectInit& owner);

/// Whether a finger has out the tool of the machine, as the treadmill's clip: the machine stands where it stood all the
/// while, though it is drawn in front of all until the tool is back at its place, and nothing moves it meanwhile.
bool IsToolOut(const ObjectInit& machine);

/// Whether `RestInSight` lets it come to rest again: what lies on a storey that is drawn and nothing holds or carries.
bool MayRestInSight(const ObjectInit& mover);

/// Lets something that moved by itself and has stopped come to rest as a drop does: on what lies at its foot, where it
/// shows and hides nothing. Only on a storey that is drawn, and not while a finger, a holder or the tray has it.
/// With `unlessSeen`, it stays where it is, on what it lies on, wherever that shows it and hides nothing; with
/// `amongRiders` too, it also stays where the others on what it lies on, which came to rest with it as a drop does,
/// leave a third of it in sight, as the passengers of the lift's cabin, and with `ridersAsSaved`, wherever they leave
/// it, as where a load has put them back among one another.
/// `within`, where given, narrows the room for its foot further, as for a seat whose doll sways clear of the walls.
void RestInSight(ObjectInit& mover, bool unlessSeen = false, bool amongRiders = false, bool ridersAsSaved = false,
                 Option<Vector2> within = None);
/// The same for what has stopped by itself where the view may have gone from its storey, as a ball that rolled on
/// meanwhile: on a storey that is not drawn, it waits as what is let fall there does, and comes to rest in sight once
/// the storey is entered.
void RestInSightOnceDrawn(ObjectInit& mover, bool unlessSeen = false, Option<Vector2> within = None);
/// Once a thing has come to where it lies by another way than a child's hand, as what a recipe makes, or has grown
/// there, as a doll given a hat: on a surface, it stays only where it shows with all that it carries and hides nothing,
/// and else comes down there as a dropped thing does; in a holder, what it hides there, or what hides it, comes down
/// again clear of it.
void RestInSightWhereItLies(ObjectInit& object);

/// Lets what a maker has just made come down as a drop does, looking as far for a place as for what a holder pushes
/// out. False when nowhere on its way down it, and what it comes down in front of, stay in sight: it is taken back at
/// once, so that what a maker lays out never hides what it laid out before, and the maker answers as at its bound.
bool LayOut(ObjectInit& made, bool isImmediately);

/// Something drawn in front of a landing thing, where it hides a part of it, or behind it, where the landing thing
/// hides too much of it.
struct Cover {
  const ObjectInit* object;  ///< Null for an area kept in sight.
  Bounds seen;               ///< Where it is drawn.
  Option<float> foot;        ///< Where it stands, for furniture and loose things, in front of which there is room.
  /// Where what it would hide in turn stands, behind which there is room: there the other comes in front of it.
  Option<float> back;
};

/// What hides from a child, from eye and finger alike, what lies behind that collider: the thing that it belongs to, or
/// the doll who wears or holds that thing. Null for one that draws nothing there and lets a touch through to what lies
/// behind: a surface, a food's reach for what is stacked on it, a seat or a holder with no picture of its own.
const ObjectInit* HiderOf(const Collider& collider);

/// What shows of an area is judged at this many points each way: at the middle of each cell of a grid over its box.
/// Where a thing is seen at none of them, it is not seen, however thin a strip of it shows between them.
inline constexpr int kSightSteps = 12;
/// The point of that grid of the area in that column and row, counted from its bottom left.
inline Vector2 SightPointOf(const Bounds& area, int column, int row) {
  const Vector2 step = Vector2(area.size) / static_cast<float>(kSightSteps);
  return Vector2(area.min()) + step * Vector2(static_cast<float>(column) + 0.5f, static_cast<float>(row) + 0.5f);
}
/// The points of that grid over the collider's box that lie within it, column by column: where what shows of what a
/// touch takes a thing by is judged, where it comes to rest as where it lies.
std::vector<Vector2> SightPointsOf(const Collider& collider);
/// Whether the collider, drawn in front of the thing `own`, hides it as `HiderOf` tells: not one of its own, nor one
/// within one of `besides`, as the doors of a holder that hides what it holds on purpose.
bool HidesNowOf(const Collider& collider, const Entity& own, std::span<const Entity* const> besides = {});
/// What hides now the thing `own` that a touch takes by `grip`, at each of the grip's `SightPointsOf`: the colliders
/// drawn in front of it there that hide it (`HidesNowOf`), front first. `visit` gets them at each point, none where it
/// shows.
void VisitCoversNow(const Collider& grip, const Entity& own, std::span<const Entity* const> besides,
                    const std::function<void(std::span<const Collider* const>)>& visit);
/// Of the grip's `SightPointsOf`, the share where nothing hides it now, as `VisitCoversNow` tells: what a child sees of
/// it, as what comes to rest is judged.
float ShownShareNow(const Collider& grip, const Entity& own, std::span<const Entity* const> besides = {});

/// What a child would see of a thing come to rest at one place.
struct Sight {
  float share = 1;            ///< Of its touch area, with nothing drawn over it, or of what it carries, the least.
  bool hasFingerRoom = true;  ///< A part of it as big as a fingertip shows whole.
  bool showsMiddle = true;    ///< Nothing is drawn over the middle of its touch area.
  bool hidesAnother = false;  ///< It would hide in turn what can be carried behind it, or an area kept in sight.
  bool hidesKept = false;     ///< What it would hide is an area kept in sight, such as a holder's newcomer.
  /// Of what it hides in turn, the least share that still shows: exact below a third, and at least a third otherwise.
  float leftOfHidden = 1;
  bool isUnderTray = false;   ///< What the tray keeps lies over it: the tray, which moves, may come to hide it whole.
  bool underControl = false;  ///< A control of the screen lies over it, which a finger meant for it would press.
  std::vector<Cover> covers;

  /// Enough of it shows, whatever it hides.
  bool IsSeen() const;
  /// A third of it shows, whatever lies over its middle.
  bool ShowsAThird() const;
  bool IsEnough() const;
  /// Where no place on its surface is enough, good enough to stay: it is seen, leaves a holder's newcomer in sight,
  /// and what it hides in turn keeps a third of it in sight. Otherwise it falls on to what lies below.
  bool MayStay() const;
  /// It shows at least in part, and so does each thing that it hides in turn, though it may not stay there: of places
  /// where it may not, one where nothing is hidden whole.
  bool HidesNothingWhole() const;
  /// Of two places where it is not enough, the better: never one that hides an area kept in sight over one that does
  /// not, however well it shows there.
  bool IsBetterThan(const Sight& other) const;
};

/// Judges the places where one thing may come to rest on one surface, against the draw order as it stands: the thing
/// takes its depth among what lies on that surface by the surface's order, and all else keeps its own. So no place
/// needs a sort to be judged.
/// A part of another thing that a load may hide in turn, as what is drawn in front of it already leaves it: at each
/// point of the grid that a measure takes of its box, whether it lies outside the part, is hidden already, or is open.
struct PartInView {
  const Collider* part;
  Bounds bounds;
  bool isBody;
  std::array<std::uint8_t, 144> looks;
  int shown = 0;  ///< How many of `looks` are open.
  int hidden = 0;
  bool isLookedAt = false;  ///< Whether `looks` have been taken.
};

/// Asks shapes of the points of a grid row by row: each one's outline is crossed once in a row where it is asked, not
/// once for each point. All the points asked of one row have the same height.
class GridShapes {
 public:
  /// One for all the searches, whose memory stays from one to the next: each use starts it afresh and is over before
  /// another begins.
  static GridShapes& Shared();
  /// For `count` shapes, each named by its index.
  void Start(std::size_t count);
  bool Contains(std::size_t shape, int row, const Collider& collider, Vector2 point);

 private:
  static constexpr std::uint32_t kUnlined = ~std::uint32_t{0};
  Outline::Lines _lines;
  std::vector<std::uint32_t> _lineOf;  ///< Row by row, one for each shape: its line, once it has been asked.
  std::size_t _count = 0;
};

class SightJudge {
 public:
  /// `kept` is an area that it must leave in sight, as a holder's place that a newcomer takes.
  /// `falling` are things let go a moment before that may still fall. `fellows` neither hide it nor are hidden by it.
  SightJudge(ObjectInit& object, const SortingData& sortingData, const ISurface& surface,
             const Option<KeptInSight>& kept, std::span<const Handle<ObjectInit>> falling = {},
             std::span<ObjectInit* const> fellows = {});

  /// What is drawn in front of it there, all together, hides it: furniture, dolls and other things, however small.
  /// What it carries, what its surface is part of (a cupboard round its shelf, whose doors are meant to hide it), what
  /// a finger holds and what draws nothing of its own (a seat, but for the doll on it) do not count.
  Sight At(const Landing& landing);
  /// How far it reaches to the left and to the right of its foot: half its width, or as far as what it carries, such
  /// as what a doll holds out, reaches past that.
  std::pair<float, float> Reach() const;
  /// From now on, what it would hide in turn is judged whole, as though nothing were drawn over it now: where it is
  /// seen nowhere, what hides all may be gone in a moment, as a photo shown large, and then what it stands over shows
  /// only beside it.
  void JudgeOthersWhole() { _othersWhole = true; }

 private:
  /// What is known of another object that a collider belongs to.
  struct Owner {
    const ObjectInit* object;
    const ObjectInit* cover;   ///< What hides, or null where it does not count.
    const ObjectInit* behind;  ///< What it may hide in turn, or null.
    /// Of a machine whose tool a finger has out: how far behind where it is drawn now it stands, and its tool, which
    /// goes back to its place from where the finger has it.
    Option<float> lift;
    const Entity* tool = nullptr;
    Vector2 toolShift{0, 0};
  };
  float DepthAt(Vector2 position) const;
  const Owner& OwnerOf(const ObjectInit& owner);
  /// Whether, come down `shift` from where it is, it leaves enough of the other in sight behind it, counting all
  /// that is drawn in front of that one already: what shows of it, and of a doll her tummy's middle. One that still
  /// falls is judged `rest` from where it is now.
  bool LeavesInSight(const ObjectInit& other, Vector2 shift, const Bounds& whole, float& leastLeft,
                     Vector2 rest = {0, 0});

  ObjectInit& _object;
  SortingData _sortingData;
  const Option<KeptInSight>& _kept;
  const Collider* _grip;
  Bounds _area;                      ///< Its touch area where it is now.
  std::vector<ObjectInit*> _beside;  ///< What cannot hide it: its load, and the carriers of its surface.
  std::size_t _load;                 ///< How many of `_beside` it carries, itself first.
  /// A part of its load, where it is now: the outline of a collider, or else the whole box.
  struct OwnShape {
    const Collider* collider;
    Vector2 min;
    Vector2 max;

    bool IsInBox(Vector2 point) const;
    bool Contains(Vector2 point) const;
  };
  std::vector<OwnShape> _own;
  /// Of what it carries, the touch area of each thing that a finger takes out of it, where it is now, and what the rest
  /// of the load leaves of it in sight.
  struct LoadGrip {
    const Collider* collider;
    const ObjectInit* object;
    Vector2 min;
    Vector2 max;
    float aloneShare = 1;
    bool aloneHasFingerRoom = true;
    std::vector<std::size_t> over;  ///< The parts of `_own` of the rest of the load drawn over it.
  };
  std::vector<LoadGrip> _loadGrips;
  /// Whether another part of the load is drawn over the point of its touch area, as the load stands now.
  bool IsUnderLoad(const LoadGrip& carried, Vector2 point) const;
  /// Of what it carries, the touch areas that a finger meets before its own, where it is now, as a vase's flower: a
  /// finger there takes that out of it. Its room for a finger lies beside them.
  std::vector<OwnShape> _takers;
  /// Whether its room for a finger must lie beside them: only where its load leaves it that room by itself. A basket
  /// full to the brim is taken by its rim, wherever it comes down, and a place must not be refused for what no place
  /// gives it.
  bool _asksRoomBesideLoad = false;
  bool IsTaken(Vector2 point) const;
  Bounds _reach;  ///< Round its own touch area and those of `_loadGrips`.
  std::vector<std::size_t> _ownNear;
  Option<Bounds> _whole;    ///< Round `_own`.
  Option<Bounds> _carried;  ///< Round the parts of `_own` that it carries.
  struct Member {
    SortingHelpers::SortKey key;
    float backFace;
  };
  std::vector<Member> _members;  ///< The rest of the surface's load.
  float _frontOfMembers;         ///< Where the back face of the surface's next item would go.
  SortingType _surfaceOrder;
  bool _keepsOrder;  ///< The surface puts the newest in front.
  std::vector<Owner> _owners;
  /// What still falls, and each part by which it hides what lies behind it where it will rest, `rest` from where the
  /// part is now; and what a maker has sent on its way, which hides nothing until it comes down.
  std::vector<const ObjectInit*> _falling;
  struct FallingPart {
    const Collider* collider;
    const ObjectInit* object;
    Vector2 rest;
  };
  std::vector<FallingPart> _fallingParts;
  /// What may hide it at a place, or be hidden by its load there, as a search of the world round the place finds it
  /// in draw order, with what the loops over it ask of each. Nothing moves while the places of one landing are judged,
  /// so one search round the first place, and as far again on every side, serves every place whose own search lies
  /// within it: each place passes over what its own box does not meet, as it would over what lies beyond its search.
  struct Nearby {
    Collider* collider;
    Vector2 min;  ///< Of its outline.
    Vector2 max;
    float z;
    /// The rest is asked only once a place needs it.
    bool isAsked = false;
    bool hides = false;                 ///< `HidesBy` it.
    const ObjectInit* owner = nullptr;  ///< Null for one that belongs to no object, or to one that still falls.
    std::size_t known = 0;              ///< In `_owners`, once asked.
    bool isKnown = false;
  };
  Nearby& Asked(Nearby& nearby) const;
  const Owner& OwnerOf(Nearby& nearby);
  /// What stands at the very point of the foot where it would stand: one drawn behind it there is hidden, and one in
  /// front hides it.
  void StandsAlone(Vector2 foot, float depth, std::span<Nearby> nearby, Sight& sight);
  /// Searches again where the box reaches past the last search.
  std::span<Nearby> NearbyWithin(Vector2 min, Vector2 max);
  std::vector<Collider*> _near;
  std::vector<Nearby> _nearby;
  Vector2 _searchedMin{0, 0};
  Vector2 _searchedMax{0, 0};
  bool _hasSearched = false;
  std::vector<Collider*> _overBehind;
  /// What each thing behind leaves in sight of itself, looked at once for all the places judged.
  struct Behind {
    const ObjectInit* object;
    std::size_t first;
    std::size_t count;
    Vector2 rest;  ///< Where it will rest, from where it is now, as it was first judged.
  };
  std::vector<Behind> _behind;
  std::vector<PartInView> _partsBehind;
  bool _othersWhole = false;
};

/// What lies loose on a surface behind the object where it stands now, or what another holder holds there, of which it
/// leaves too little in sight by the rule that a landing thing keeps: what a holder has just placed, such as a doll on
/// a seat, must not sit on it, nor food piled on the scale before the glass in the juice machine.
/// What still falls, of `falling`, is judged where it will rest.
std::vector<ObjectInit*> HiddenInTurn(ObjectInit& object, std::span<const Handle<ObjectInit>> falling = {});

/// What lies loose in front of the object where it stands now, or what another holder holds there, where all that is
/// drawn over it there leaves too little of it in sight: what a holder has just placed, as a toy put into a box, must
/// not hide behind a ball lying in front of the box, nor the juice machine's new glass behind food piled on the scale.
/// A pile is given by the lowest of it that a finger takes it by. What carries the object, such as the box itself,
/// does not count.
/// What still falls, of `falling`, is judged where it will rest.
std::vector<ObjectInit*> HidingInFront(ObjectInit& object, std::span<const Handle<ObjectInit>> falling = {});

/// Whether all that is drawn over what a finger takes it by, where it stands now, leaves less than a third of that in
/// sight: furniture, dolls and other things, but for what carries it, what it carries and what a finger holds. What
/// still falls, of `falling`, hides it where it will rest.
bool IsHiddenWhereItStands(ObjectInit& object, std::span<const Handle<ObjectInit>> falling = {});
/// Whether what `by` names, alone, as the dolls beside one on a seat and what they hold, is drawn over all of what a
/// finger takes it by, where it stands now, so that nothing of that shows.
bool IsHiddenWholeBy(ObjectInit& object, std::span<ObjectInit* const> by,
                     std::span<const Handle<ObjectInit>> falling = {});

/// After a thing has changed its looks or its place by itself or at a tap, as a hive whose lid a tap lifts or a door
/// that swings open: what it hides in turn there now (`HiddenInTurn`) comes down again where it shows, as a drop does,
/// with nothing culled around it. What a curtain shut for now covers stays, since it shows again once that opens.
void BringOutFromBehind(ObjectInit& object);

/// Of what lies around the object where it stands now, all that it hides in turn (`HiddenInTurn`) or that hides it
/// (`HidingInFront`), each once: what comes down again elsewhere, so that a thing just placed there shows and leaves
/// what lies around it in sight.
std::vector<ObjectInit*> HiddenOrHiding(ObjectInit& object, std::span<const Handle<ObjectInit>> falling = {});

/// Of `around`, what lies loose on a surface comes down again clear of the object where it stands now, as around what a
/// holder places: what another holder keeps stays there, and so does a machine whose tool a finger has out, and
/// `stays`. With `isImmediately`, as for a save, it
/// lands at once.
void LetLooseComeDownClearOf(const ObjectInit& object, std::span<ObjectInit* const> around,
                             const ObjectInit* stays = nullptr, bool isImmediately = false);

/// Once what was switched off where it rests is on again, as what shut doors keep once one opens: what came to stand
/// in front of it meanwhile could not leave it in sight, and where it leaves too little of it in sight
/// (`HidingInFront`), it comes down again clear of it, with nothing culled around it.
void KeepInSightOnceShown(ObjectInit& object);

/// How far along a holder that seats each where it was let go, as a sofa does, a newcomer moves so that it sits over
/// none of those there already, nor they over it: of any two, no more than half of the narrower grip comes behind the
/// other. As little as it can, with its grip between `low` and `high`; not at all where no place there is clear.
float StepAlongClearOf(const ObjectInit& newcomer, std::span<const ObjectInit* const> others, float low, float high);
/// The same for a newcomer with all that it carries, which moves along with it (its own grip first): no grip of those
/// comes behind one of `others` by more than that rule lets.
float StepAlongClearOf(std::span<const ObjectInit* const> moving, std::span<const ObjectInit* const> others, float low,
                       float high);
/// Whether the two sit clear of each other by that rule.
bool SitsClearOf(const ObjectInit& object, const ObjectInit& other);
/// Whether each of `moving` sits clear of each of `others` by that rule.
bool SitsClearOf(std::span<const ObjectInit* const> moving, std::span<const ObjectInit* const> others);

/// Where what lies in a holder is seen, at its depth, with the area in which the holder takes things: the place that a
/// newcomer takes when it is pushed out, `shift` from where the object lies, as on a rope where the newcomer hangs at
/// another height. `holderTrigger` may be null. Without a `holder`, only where the object lies, as for what a holder
/// has moved along it.
KeptInSight PlaceOf(const ObjectInit& object, const ObjectInit* holder, const TriggerForwarder* holderTrigger,
                    Vector2 shift = {0, 0});

/// Landings near this one, on the same surface, where what lands may be clear of its covers: further down, in front of
/// the foot of one that is no doll, to either side of each cover and of them all together, at the front of the surface,
/// and on each other part of it. To either side it comes clear by `reach`, how far all that it shows and hides by
/// reaches to the left and to the right of its foot.
std::vector<Landing> WaysAround(const Landing& landing, const SortingData& sortingData, std::pair<float, float> reach,
                                std::span<const Cover> covers);

/// Landings further back on the same surface, short of its back edge: just behind what it would hide in turn, which
/// then stands in front of it, and where the bottom of its box rises over the top of what is drawn in front of it, each
/// and all together. For a deep surface whose front row has no room clear of them, as at the front edge of a ground.
std::vector<Landing> WaysFurtherBack(const Landing& landing, const SortingData& sortingData,
                                     std::span<const Cover> covers);

/// The landings at this one's height just beside `seen`, to the left and to the right, clear of it by `reach`, where
/// the solid part of the outline has room for it: beside a crowd of covers together.
std::vector<Landing> WaysBeside(const Landing& landing, const SortingData& sortingData, std::pair<float, float> reach,
                                const Bounds& seen);

}  // namespace Vozira
