// A doll pushed out of a full bed or seat comes to rest where she hides nothing of the doll who took her place: in
// every holder of the house that takes dolls, one after another, at every shape of screen.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "engine/render/renderer.h"
#include "engine/system/screen.h"
#include "game/interaction/carrying.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/snap_types.h"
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

  /// What hid a newcomer, or could not be done, holder by holder. `pushers` gets the holders that pushed one out.
  std::vector<std::string> Play(int storey, std::vector<std::string>& pushers) {
    _player.Do(fmt::format("enter {}", storey));
    _player.Do("wait 2");
    std::vector<std::string> faults;
    std::vector<ObjectInit*> dolls;
    for (ObjectInit* object : WholeHouse::AllObjects()) {
      if (IsDoll(*object)) dolls.push_back(object);
    }
    if (dolls.empty()) return {"the house has no doll"};
    for (ObjectInit* holderObject : HoldersThatPushOut(storey, *dolls.front())) {
      const std::string name = Play::SteadyTargetName(holderObject->entity());
      _player.Do("look " + name);
      _player.Do("wait 1");
      // Out of view, it was culled; some stand only in one state of their room.
      if (!holderObject->entity().activeInHierarchy()) continue;
      auto& holder = *holderObject->GetProperty<ICustomSnapperHolder>();
      int pushes = 0;
      for (ObjectInit* doll : dolls) {
        if (pushes == kNewcomers) break;
        const std::vector<ObjectInit*> before = holder.GetMembers();
        if (std::ranges::find(before, doll) != before.end() || Carrying::CarrierOf(*holderObject) == doll) continue;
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
          faults.push_back(fmt::format("{}: `{}`, pushed out, stands over the face of `{}` ({:.0f}%)", name, pushed,
                                       newcomer, CoveredShare(*face, *out) * 100));
        }
      }
    }
    return faults;
  }

 private:
  WholeHouse::PlayedApp _house;
  HeadlessApp& _app = _house.app;
  Play::Player& _player = _house.player;
};

/// A shape of screen, and a storey.
class PushedOutTest : public testing::TestWithParam<std::tuple<const char*, int>> {};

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

INSTANTIATE_TEST_SUITE_P(EveryStoreyAndShapeOfScreen, PushedOutTest,
                         testing::Combine(testing::Values("1024x768", "1280x720", "2520x1080"),
                                          testing::Range(0, kStoreys)));

}  // namespace
}  // namespace Vozira
