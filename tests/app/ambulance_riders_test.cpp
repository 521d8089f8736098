// What the ambulance is given on its way rides with it, and the drive goes on. Each holder on the ambulance, its bed
// and its driver's seat, is given a doll at moments of the drive away and of the drive back: the van drives on, frame
// by frame, just as it does with nothing given, and once it is home again, the doll is still there and shows. At every
// shape of screen.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/system/screen.h"
#include "game/devices/ambulance/ambulance.h"
#include "game/interaction/carrying.h"
#include "game/interaction/snap/snap_plan.h"
#include "game/objects/capabilities/character.h"
#include "game/objects/capabilities/snapper.h"
#include "game/objects/capabilities/snapper_holder.h"
#include "game/objects/object_group.h"
#include "game/world/camera_controller.h"
#include "game/world/floor.h"
#include "screen_buttons.h"
#include "whole_house.h"

namespace Vozira {
namespace {

/// Seconds from the start of a trip at which a holder is given a doll: along the drive away, and along the way back.
constexpr std::array kGivenAt{0.3f, 1.2f, 1.9f, 2.2f, 3.f, 3.8f};
constexpr float kFrame = 1 / 60.f;
/// How far the van may be from where the same frame of a trip with nothing given has it.
constexpr float kOnItsWay = 0.01f;
/// Of what a doll is taken by, what must show once the van is home.
constexpr float kLeastSeen = 0.1f;
/// Where a doll is put down again once a case is over: in the garage, to the left of the van.
constexpr float kBesideTheVan = 6;

AmbulanceInit& TheAmbulance() {
  for (ObjectInit* object : WholeHouse::AllObjects()) {
    if (auto* ambulance = dynamic_cast<AmbulanceInit*>(object)) return *ambulance;
  }
  throw Exception("The house has no ambulance.");
}

/// What drives: the group that carries the ambulance with its seat and its doors.
Transform& VehicleOf(AmbulanceInit& ambulance) {
  return ambulance.IsInObjectGroup() ? ambulance.IsInObjectGroup()->transform() : ambulance.transform();
}

bool IsHeldBy(const ObjectInit& thing, const ICustomSnapperHolder& holder) {
  const auto* snapper = thing.GetProperty<ICustomSnapper>();
  const Option<SnapperData> data = snapper ? snapper->IsSnapped() : Option<SnapperData>();
  return data && data->snappedTo && &*data->snappedTo == &holder;
}

class Trips {
 public:
  explicit Trips(const char* size) { WholeHouse::Enter(_house, size, 0); }

  /// What went wrong, each with the holder and the moment.
  std::vector<std::string> GiveOnTheWay() {
    std::vector<std::string> faults;
    const std::vector<float> undisturbed = Trip();
    const std::vector<std::string> holders = HoldersOnTheVan();
    EXPECT_FALSE(holders.empty()) << "nothing on the ambulance holds things";
    for (const std::string& holderId : holders) {
      const int given = _given;
      for (const float moment : kGivenAt) GiveAt(holderId, moment, undisturbed, faults);
      EXPECT_EQ(_given - given, std::ssize(kGivenAt)) << "`" << holderId << "` took a doll only so often";
    }
    return faults;
  }

 private:
  /// The van's x at each frame of a trip on which nothing is given, from its start to its end.
  std::vector<float> Trip() {
    AmbulanceInit& ambulance = TheAmbulance();
    ambulance.StartNewSequence();
    std::vector<float> xs;
    while (ambulance.isTripRunning()) {
      xs.push_back(VehicleOf(ambulance).position().x);
      _app.Step();
    }
    return xs;
  }

  /// Every holder that rides with the van, by id, but for the dolls who ride in it.
  static std::vector<std::string> HoldersOnTheVan() {
    const Transform& vehicle = VehicleOf(TheAmbulance());
    std::vector<std::string> ids;
    for (const ObjectInit* object : WholeHouse::AllObjects()) {
      if (!object->HasProperty<ICustomSnapperHolder>() || object->HasProperty<ICharacter>()) continue;
      for (const Transform* each = &object->transform(); each; each = each->parent()) {
        if (each == &vehicle) {
          ids.push_back(object->GetObjectId().text());
          break;
        }
      }
    }
    return ids;
  }

  /// A doll of the storey that the holder takes, by id.
  static std::string DollFor(ICustomSnapperHolder& holder) {
    for (const std::string& id : WholeHouse::DollsOn(0)) {
      ObjectInit* doll = WholeHouse::ById(id);
      auto* snapper = doll ? doll->GetProperty<ICustomSnapper>() : nullptr;
      if (snapper && SnapPlan::For(holder, *snapper)) return id;
    }
    return "";
  }

  void GiveAt(const std::string& holderId, float moment, const std::vector<float>& undisturbed,
              std::vector<std::string>& faults) {
    ObjectInit* owner = WholeHouse::ById(holderId);
    auto* holder = owner ? owner->GetProperty<ICustomSnapperHolder>() : nullptr;
    const std::string dollId = holder ? DollFor(*holder) : "";
    if (dollId.empty()) return;
    ObjectInit* doll = WholeHouse::ById(dollId);
    const std::string where =
        fmt::format("`{}` given to `{}` {:.1f} s into a trip", Play::SteadyTargetName(doll->entity()),
                    Play::SteadyTargetName(owner->entity()), moment);
    AmbulanceInit& ambulance = TheAmbulance();
    Transform& vehicle = VehicleOf(ambulance);
    ambulance.StartNewSequence();
    const auto givenAt = static_cast<std::size_t>(std::lround(moment / kFrame));
    std::size_t frame = 0;
    bool isOnItsWay = true;
    for (; ambulance.isTripRunning(); ++frame) {
      if (frame == givenAt && (doll = WholeHouse::ById(dollId))) {
        doll->LeaveCarrier(true);
        doll->TrySurfaceUnsnap();
        if (TrySnap(*holder, *doll->GetProperty<ICustomSnapper>(), false)) ++_given;
      }
      const float x = vehicle.position().x;
      if (isOnItsWay && (frame >= undisturbed.size() || std::abs(x - undisturbed[frame]) > kOnItsWay)) {
        faults.push_back(fmt::format("{}: {:.2f} s into it the van is at {:.2f}, not {:.2f}", where, frame * kFrame, x,
                                     frame < undisturbed.size() ? undisturbed[frame] : vehicle.position().x));
        isOnItsWay = false;
      }
      _app.Step();
    }
    if (isOnItsWay && frame != undisturbed.size()) {
      faults.push_back(
          fmt::format("{}: the trip took {:.2f} s, not {:.2f} s", where, frame * kFrame, undisturbed.size() * kFrame));
    }
    _app.Wait(1);
    if (!(doll = WholeHouse::ById(dollId)) || !(owner = WholeHouse::ById(holderId))) {
      faults.push_back(where + ": it is gone");
      return;
    }
    if (!IsHeldBy(*doll, *owner->GetProperty<ICustomSnapperHolder>())) {
      faults.push_back(fmt::format("{}: once the van is home it is in `{}`", where, WholeHouse::HolderOf(*doll)));
    } else {
      CameraController& camera = WholeHouse::Camera();
      Spawn(camera.lifetime(),
            camera.SwitchFloor(WholeHouse::Floors().floor(0), true, FloorPosition(owner->position().x)));
      _player.Do("wait 1");
      WholeHouse::NothingAtRestIsHidden(_player, 0, where + ", once the van is home", faults);
      const Entity* doors = WholeHouse::DoorsAround(*doll);
      if (const float seen = Play::SeenShareOf(doll->entity(), doors); seen < kLeastSeen) {
        faults.push_back(fmt::format("{}: once the van is home, {:.0f}% of it shows, behind {}", where, seen * 100,
                                     fmt::join(Play::HidersOf(doll->entity(), doors), ", ")));
      }
    }
    // Out again, so that the next case starts from an empty holder.
    if ((doll = WholeHouse::ById(dollId))) {
      const float ground = WholeHouse::Floors().floor(0).transform().position().y + 1;
      ScreenButtons::LetGoAt(_player, *doll, {vehicle.position().x - kBesideTheVan, ground}, 0.5f);
      _player.Do("wait 2");
    }
  }

  WholeHouse::PlayedApp _house;
  HeadlessApp& _app = _house.app;
  Play::Player& _player = _house.player;
  int _given = 0;
};

class AmbulanceRidersTest : public testing::TestWithParam<const char*> {};

TEST_P(AmbulanceRidersTest, WhatTheAmbulanceIsGivenOnItsWayRidesHomeInSightAndTheDriveGoesOn) {
  WholeHouse::ErrorLog errors;
  Trips trips(GetParam());
  EXPECT_THAT(trips.GiveOnTheWay(), testing::IsEmpty()) << GetParam();
  EXPECT_THAT(errors.Take(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, AmbulanceRidersTest, testing::Values("1024x768", "1280x720", "2520x1080"));

}  // namespace
}  // namespace Vozira
