// A doll pushed out of a full bed or seat comes to rest where she hides nothing of the doll who took her place: in
// every holder of the house that takes dolls, one after another, at every shape of screen. Nor does she come down over
// a small thing lying where she would come down.
#include <functional>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "engine/render/renderer.h"
#include "engine/system/screen.h"
#include "game/interaction/carrying.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/interaction/sorting_event_handler.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/snap_types.h"
#include "screen_buttons.h"
#include "whole_house.h"

namespace Vozira {
namespace {

constexpr int kStoreys = 4;
/// Newcomers, each of whom pushes out the one before, so that the floor round the holder fills up.
constexpr int kNewcomers = 3;
/// Of the newcomer's face, what the one pushed out may cover at most, by their drawn boxes.
constexpr float kMostCovered = 0.1f;
/// Seconds for the one pushed out to come down and the newcomer to settle in.
constexpr float kRestSeconds = 2;
/// How far above a place a finger lets go of a thing over it.
constexpr float kAbove = 0.3f;

/// A doll of the house, on whichever storey, but for those kept in the tray.
bool IsDoll(const ObjectInit& object) {
  return object.HasProperty<ICharacter>() && object.HasProperty<ICustomSnapper>() &&
         !object.maybeSpecialLocationRx().value();
}

/// The holders of a storey that take a doll.
std::vector<ObjectInit*> HoldersThatPushOut(int storey, const ObjectInit& doll) {
  std::vector<ObjectInit*> holders;
  const auto& snapper = *doll.GetProperty<ICustomSnapper>();
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    auto* holder = object->GetProperty<ICustomSnapperHolder>();
    if (!holder || WholeHouse::Floors().StoreyOf(object->entity()) != storey) continue;
    if (!SnapTypes::TryInteractSnapTypes(holder->GetSnapTypes(), snapper.GetSnapTypes())) continue;
    holders.push_back(object);
  }
  return holders;
}

const Renderer* FaceOf(const ObjectInit& doll) {
  for (const Renderer* renderer : doll.entity().GetComponentsInChildren<Renderer>()) {
    if (renderer->entity().name() == "Face" && renderer->isActiveAndEnabled()) return renderer;
  }
  return nullptr;
}

/// The share of the face that the other's drawn box lies over, where the other is drawn in front of it.
float CoveredShare(const Renderer& face, const ObjectInit& other) {
  const Bounds seen = face.bounds();
  const Bounds box = other.sortingData().ToBounds(other.transform());
  if (other.position().z >= seen.center.z) return 0;
  constexpr int kSteps = 12;
  int covered = 0;
  for (int column = 0; column < kSteps; ++column) {
    for (int row = 0; row < kSteps; ++row) {
      const Vector2 share((column + 0.5f) / kSteps, (row + 0.5f) / kSteps);
      const Vector2 point = Vector2(seen.min()) + share * Vector2(seen.size);
      if (box.Contains({point, box.center.z})) ++covered;
    }
  }
  return static_cast<float>(covered) / (kSteps * kSteps);
}

class PushOut {
 public:
  explicit PushOut(std::string_view size) {
    _app.platform().screen().SetSize(ParseScreenSize(size));
    _player.StartApp();
  }

  /// Into each holder of the storey that takes dolls, full, a newcomer is let in; once the one pushed out has come
  /// down and is taken away, the smallest loose thing of the storey is let go where she came down, or just beside the
  /// holder to one side (`side` -1 or 1), as next to a toilet by the wall; and she is let in again, pushing out the
  /// next, who comes down there too. Neither may hide the other wholly, and the newcomer's face stays in sight.
  /// `pushers` gets the holders tried.
  std::vector<std::string> PlayOverAThing(int storey, int side, std::vector<std::string>& pushers) {
    std::vector<std::string> faults;
    VisitHolders(
        storey, faults, [&](ObjectInit* holderObject, const std::string& name, const std::vector<ObjectInit*>& dolls) {
          auto& holder = *holderObject->GetProperty<ICustomSnapperHolder>();
          ObjectInit* first = PushOutOnce(holder, *holderObject, dolls, nullptr);
          if (!first || !first->IsSnappedToSurface()) return;
          const Vector2 came(first->position() + Vector3(first->sortingData().bottomOffset, 0));
          ObjectInit* thing = SmallestLoose(storey, *holderObject);
          if (!thing) return;
          // Away to the other end of the view, so that the place is free again.
          const Rect view = WholeHouse::Camera().MainCamera().viewRect();
          const float away = came.x < view.center().x ? view.xMax() - 1 : view.xMin() + 1;
          ScreenButtons::LetGoHere(*first, {away, came.y + kAbove});
          const Bounds drawn = holderObject->sortingData().ToBounds(holderObject->transform());
          const float halfWidth = thing->sortingData().size.x / 2;
          const float x = side < 0 ? drawn.min().x - halfWidth : side > 0 ? drawn.max().x + halfWidth : came.x;
          ScreenButtons::LetGoHere(*thing, {x, came.y + kAbove});
          _app.Wait(kRestSeconds);
          ObjectInit* next = PushOutOnce(holder, *holderObject, {first}, first);
          if (!next) return;
          pushers.push_back(name);
          const std::string pushed = Play::SteadyTargetName(next->entity());
          const std::string small = Play::SteadyTargetName(thing->entity());
          for (const ObjectInit* each : {next, thing}) {
            if (Play::SeenShareOf(each->entity(), WholeHouse::DoorsAround(*each)) == 0) {
              faults.push_back(fmt::format("{}: `{}` pushed out over `{}`, and `{}` is wholly hidden", name, pushed,
                                           small, Play::SteadyTargetName(each->entity())));
            }
          }
          if (const Renderer* face = FaceOf(*first); face && CoveredShare(*face, *next) > kMostCovered) {
            faults.push_back(fmt::format("{}: `{}`, pushed out, stands over the face of `{}` ({:.0f}%)", name, pushed,
                                         Play::SteadyTargetName(first->entity()), CoveredShare(*face, *next) * 100));
          }
        });
    return faults;
  }

  /// What hid a newcomer, or could not be done, holder by holder. `pushers` gets the holders that pushed one out.
  std::vector<std::string> Play(int storey, std::vector<std::string>& pushers) {
    std::vector<std::string> faults;
    VisitHolders(storey, faults,
                 [&](ObjectInit* holderObject, const std::string& name, const std::vector<ObjectInit*>& dolls) {
                   auto& holder = *holderObject->GetProperty<ICustomSnapperHolder>();
                   int pushes = 0;
                   for (ObjectInit* doll : dolls) {
                     if (pushes == kNewcomers) break;
                     const std::vector<ObjectInit*> before = holder.GetMembers();
                     if (std::ranges::find(before, doll) != before.end() || Carrying::CarrierOf(*holderObject) == doll)
                       continue;
                     const CanSnapSomethingOnItResult answer = holder.CanSnapSomethingOnIt(*doll);
                     if (!AsCanSnap(answer)) continue;
                     if (!TrySnap(holder, *doll->GetProperty<ICustomSnapper>(), false)) continue;
                     _app.Wait(kRestSeconds);
                     if (answer != CanSnapSomethingOnItResult::LimitReachedButCanSnap) continue;
                     if (++pushes == 1) pushers.push_back(name);
                     const std::vector<ObjectInit*> after = holder.GetMembers();
                     const ObjectInit* out = before.front();
                     const Renderer* face = FaceOf(*doll);
                     const std::string newcomer = Play::SteadyTargetName(doll->entity());
                     const std::string pushed = Play::SteadyTargetName(out->entity());
                     if (std::ranges::find(after, doll) == after.end()) {
                       faults.push_back(fmt::format("{}: `{}` did not stay in it", name, newcomer));
                     } else if (face && CoveredShare(*face, *out) > kMostCovered) {
                       faults.push_back(fmt::format("{}: `{}`, pushed out, stands over the face of `{}` ({:.0f}%)",
                                                    name, pushed, newcomer, CoveredShare(*face, *out) * 100));
                     }
                   }
                 });
    return faults;
  }

  /// Into each holder of the storey that takes dolls, full, a newcomer is let go at the far end of what it draws from
  /// where the oldest lies, as a doll let go low on the rope where one hangs high: the place kept in sight while the
  /// oldest is pushed out is where the newcomer comes to rest, and the one pushed out covers nothing of her face.
  std::vector<std::string> PlayFarAlong(int storey) {
    std::vector<std::string> faults;
    VisitHolders(
        storey, faults, [&](ObjectInit* holderObject, const std::string& name, const std::vector<ObjectInit*>& dolls) {
          auto& holder = *holderObject->GetProperty<ICustomSnapperHolder>();
          const Bounds drawn = holderObject->sortingData().ToBounds(holderObject->transform());
          int pushes = 0;
          for (ObjectInit* doll : dolls) {
            if (pushes == kNewcomers) break;
            const std::vector<ObjectInit*> before = holder.GetMembers();
            if (std::ranges::find(before, doll) != before.end() || Carrying::CarrierOf(*holderObject) == doll) continue;
            const CanSnapSomethingOnItResult answer = holder.CanSnapSomethingOnIt(*doll);
            if (!AsCanSnap(answer)) continue;
            const bool pushesOut = answer == CanSnapSomethingOnItResult::LimitReachedButCanSnap;
            // Those who fill it are let go over its middle, the newcomer halfway from there to its end away from the
            // oldest, each way.
            const Vector2 middle(drawn.center);
            Vector2 at = middle;
            if (pushesOut) {
              const Vector2 oldest(before.front()->position());
              const Vector2 end(oldest.x < middle.x ? drawn.max().x : drawn.min().x,
                                oldest.y < middle.y ? drawn.max().y : drawn.min().y);
              at = (middle + end) / 2.f;
            }
            doll->LeaveCarrier(true);
            doll->transform().SetPosition({at, doll->position().z});
            const ObjectInit* out = pushesOut ? before.front() : nullptr;
            Option<KeptInSight> kept;
            SortingEventHandler& sorting = doll->commonArgs().sortingEventHandler;
            const Disposable watch = sorting.onEndInteraction.Subscribe([&](const EndInteractionData& drop) {
              if (drop.init.get() == out && sorting.keptInSight) kept = sorting.keptInSight;
            });
            const bool isSnapped = TrySnap(holder, *doll->GetProperty<ICustomSnapper>(), false);
            if (isSnapped) _app.Wait(kRestSeconds);
            watch.Dispose();
            if (!isSnapped || !pushesOut) continue;
            ++pushes;
            const std::vector<ObjectInit*> after = holder.GetMembers();
            const Renderer* face = FaceOf(*doll);
            const std::string newcomer = Play::SteadyTargetName(doll->entity());
            const std::string pushed = Play::SteadyTargetName(out->entity());
            if (std::ranges::find(after, doll) == after.end()) {
              faults.push_back(fmt::format("{}: `{}` did not stay in it", name, newcomer));
              continue;
            }
            if (!face) continue;
            if (!kept) {
              faults.push_back(fmt::format("{}: `{}` was pushed out with no place kept in sight", name, pushed));
            } else if (const Bounds drawnFace = face->bounds();
                       drawnFace.max().x < kept->area.min().x || drawnFace.min().x > kept->area.max().x ||
                       drawnFace.max().y < kept->area.min().y || drawnFace.min().y > kept->area.max().y) {
              faults.push_back(
                  fmt::format("{}: the face of `{}` rests at {:.2f},{:.2f}, out of the place kept in sight "
                              "from {:.2f},{:.2f} to {:.2f},{:.2f} as `{}` was pushed out",
                              name, newcomer, drawnFace.center.x, drawnFace.center.y, kept->area.min().x,
                              kept->area.min().y, kept->area.max().x, kept->area.max().y, pushed));
            }
            if (CoveredShare(*face, *out) > kMostCovered) {
              faults.push_back(fmt::format("{}: `{}`, pushed out, stands over the face of `{}` ({:.0f}%)", name, pushed,
                                           newcomer, CoveredShare(*face, *out) * 100));
            }
          }
        });
    return faults;
  }

 private:
  /// Fills the holder from `dolls` and lets one more in, who pushes out the oldest: the one pushed out, once she has
  /// come down, or null where none was. `only`, if given, is the one who pushes out.
  ObjectInit* PushOutOnce(ICustomSnapperHolder& holder, const ObjectInit& holderObject,
                          const std::vector<ObjectInit*>& dolls, const ObjectInit* only) {
    for (ObjectInit* doll : dolls) {
      const std::vector<ObjectInit*> before = holder.GetMembers();
      if (std::ranges::find(before, doll) != before.end() || Carrying::CarrierOf(holderObject) == doll) continue;
      const CanSnapSomethingOnItResult answer = holder.CanSnapSomethingOnIt(*doll);
      if (!AsCanSnap(answer)) continue;
      const bool pushesOut = answer == CanSnapSomethingOnItResult::LimitReachedButCanSnap;
      if (only && (doll != only || !pushesOut)) continue;
      if (!TrySnap(holder, *doll->GetProperty<ICustomSnapper>(), false)) continue;
      _app.Wait(kRestSeconds);
      const std::vector<ObjectInit*> after = holder.GetMembers();
      if (pushesOut && std::ranges::find(after, doll) != after.end()) return before.front();
    }
    return nullptr;
  }

  /// The smallest thing lying loose on the storey, in view, that is no doll and nothing of the holder.
  static ObjectInit* SmallestLoose(int storey, const ObjectInit& holder) {
    ObjectInit* smallest = nullptr;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (!WholeHouse::IsLoose(*object) || object->HasProperty<ICharacter>() || Carrying::IsHeld(*object) ||
          WholeHouse::Floors().StoreyOf(object->entity()) != storey || Carrying::IsOrRestsOn(holder, *object) ||
          Carrying::IsOrRestsOn(*object, holder) || !Play::IsInView(object->entity())) {
        continue;
      }
      if (!smallest || WholeHouse::AreaOf(*object) < WholeHouse::AreaOf(*smallest)) smallest = object;
    }
    return smallest;
  }

  /// Enters the storey and shows each holder of it that takes dolls in turn: `visit` gets each one in view, its name
  /// and every doll of the house.
  void VisitHolders(
      int storey, std::vector<std::string>& faults,
      const std::function<void(ObjectInit*, const std::string&, const std::vector<ObjectInit*>&)>& visit) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<ObjectInit*> dolls;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (IsDoll(*object)) dolls.push_back(object);
    }
    if (dolls.empty()) {
      faults.emplace_back("the house has no doll");
      return;
    }
    for (ObjectInit* holderObject : HoldersThatPushOut(storey, *dolls.front())) {
      const std::string name = Play::SteadyTargetName(holderObject->entity());
      _player.Do("look " + name);
      _player.Do("wait 1");
      // Out of view, it was culled; some stand only in one state of their room.
      if (holderObject->entity().activeInHierarchy()) visit(holderObject, name, dolls);
    }
  }

  WholeHouse::PlayedApp _house;
  HeadlessApp& _app = _house.app;
  Play::Player& _player = _house.player;
};

/// A shape of screen, and a storey.
class PushedOutTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

/// A shape of screen, a storey, and where the small thing lies: to the left of the holder, where the one pushed out
/// came down, or to its right.
class PushedOutOverAThingTest : public testing::TestWithParam<std::tuple<const char*, int, int>> {};

TEST_P(PushedOutTest, ADollPushedOutOfAHolderHidesNothingOfTheNewcomer) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  PushOut pushOut(size);
  std::vector<std::string> pushers;
  EXPECT_THAT(pushOut.Play(storey, pushers), testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  // Every storey but the street has a bed or a seat.
  if (storey > 0) EXPECT_THAT(pushers, testing::Not(testing::IsEmpty()));
  fmt::print("Storey {} at {}: {}\n", storey, size, fmt::join(pushers, ", "));
}

TEST_P(PushedOutTest, ADollPushedOutOfAHolderHidesNothingOfANewcomerLetGoAtItsFarEnd) {
  const auto [size, storey] = GetParam();
  WholeHouse::ErrorLog errors;
  PushOut pushOut(size);
  EXPECT_THAT(pushOut.PlayFarAlong(storey), testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

TEST_P(PushedOutOverAThingTest, ADollPushedOutWhereASmallThingLiesHidesNeitherItNorTheNewcomer) {
  const auto [size, storey, side] = GetParam();
  WholeHouse::ErrorLog errors;
  PushOut pushOut(size);
  std::vector<std::string> pushers;
  EXPECT_THAT(pushOut.PlayOverAThing(storey, side, pushers), testing::IsEmpty()) << size;
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
  if (storey > 0) EXPECT_THAT(pushers, testing::Not(testing::IsEmpty()));
}

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, PushedOutTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Range(0, kStoreys)));

INSTANTIATE_TEST_SUITE_P(EveryStoreyShapeOfScreenAndSide, PushedOutOverAThingTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Range(0, kStoreys), testing::Values(-1, 0, 1)));

}  // namespace
}  // namespace Vozira
