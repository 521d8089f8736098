/*
 * Builds a house out of JSON text and wires its floors and camera together for the tests that
 * derive from it. A test first sets the fields it wants to differ, such as `storeys` or
 * `cameraSettings`, then calls LoadHouse, which writes them into the scene; SceneServices
 * initializes the house and the rig. Change and GoUp then move between storeys with the camera
 * going along, and `ads` shows what the house asked of its ad provider.
 */
#pragma once

#include "engine/ui/register.h"
#include "game/world/camera_controller.h"
#include "game/world/floor_manager.h"
#include "services/contracts/interstitials.h"
#include "services/contracts/rate_and_review.h"
#include "support/game_test.h"

namespace Vozira {

/// The real floors and camera: three storeys (or `storeys`) 12 apart, with borders at x = ±20 and ends at ±22, and a
/// view of 16 by 10.
class HouseTest : public GameTest {
 protected:
  /// Counts the changes of storey, and has an ad for each.
  struct Ads final : IInterstitialAdsProvider {
    // Static, with the counter as a parameter, because a coroutine keeps its parameters in its own
    // frame, while the captures of a lambda stay with the lambda. The result is true, as the count
    // is at least 1 after the increment.
    static Task<bool> Show(int* shown) { co_return ++*shown > 0; }
    void RegisterLevelChange() override { ++changes; }
    IInterstitialResult TryGetInterstitial() override {
      return CanShow{[this] { return Show(&shown); }};
    }

    int changes = 0;
    int shown = 0;
  };

  HouseTest() {
    RegisterUi(types());
    platform.screen().SetSize({1600, 1000});
    AddFile("storey.json", R"({
      "components": {"Floor": {"leftCameraPosition": "Left", "rightCameraPosition": "Right",
        "floorBorders": {"leftBorder": "LeftBorder", "rightBorder": "RightBorder",
                         "leftEnd": "LeftEnd", "rightEnd": "RightEnd"},
        "_maybeElevatorData": {"_transform": "Stop", "_animator": "Stop"}}},
      "children": {"Left": {"position": [-15, 0, -10]}, "Right": {"position": [10, 0, -10]},
        "LeftBorder": {"position": [-20, 0]}, "RightBorder": {"position": [20, 0]},
        "LeftEnd": {"position": [-22, 0]}, "RightEnd": {"position": [22, 0]},
        "Stop": {"position": [0, -2, 600], "components": {"Animator": {"controller":
          {"type": "AnimatorController", "parameters": {"Open": "Bool"}, "states": {"Idle": {}}}}}}}})");
  }

  /// `more` is further scene objects. With an "Elevator" among them, the house has one.
  void LoadHouse(SceneObjects more = {}, FloorPosition position = 0.f) {
    // Kept for SceneServices, which hands it to the rig.
    _position = position;
    const bool hasElevator = std::ranges::count(more, "Elevator", &SceneObjects::value_type::first) != 0;
    std::string floorList;
    std::string storeyObjects = R"("0": "storey")";
    // Storey 0 is the plain "storey" at y = 0; the others extend it and move up. With three
    // storeys the last becomes "2" at [0, 24], and it alone gets topFloorFields.
    for (int index = 0; index < storeys; ++index) {
      floorList += FormatText(R"({}"Storeys/{}")", index == 0 ? "" : ", ", index);
      if (index == 0) continue;
      storeyObjects += FormatText(R"(, "{}": {{"extends": "storey", "position": [0, {}]{}}})", index, index * 12,
                                  index == storeys - 1 ? R"(, "components": {"Floor": )" + topFloorFields + "}" : "");
    }
    // The house's own objects go in front of those of the test. The elevator is named only if it
    // is among them, so that the reference has something to point to.
    more.insert(more.begin(), {{"Floors", R"({"components": {"FloorManager": {"floors": [)" + floorList + "]" +
                                              (hasElevator ? R"(, "_maybeElevator": "Elevator")" : "") + "}}}"},
                               {"Storeys", R"({"children": {)" + storeyObjects + "}}"},
                               {"Rig", R"({"components": {"Camera": {}, "CameraController":
           {"gameCamera": ".", "_worldSpaceCanvas": "View", "_cameraSettings": )" +
                                           cameraSettings + R"(}},
           "children": {"View": {"components": {"FullScreenWorldCanvas": {}}}}})"}});
    Load(more);
  }

  GameSceneServices SceneServices() override {
    auto provider = std::make_unique<Ads>();
    // Taken before the move, which hands the provider to the house. This pointer owns nothing, and
    // a further LoadHouse replaces it.
    ads = provider.get();
    // The house comes first, and the rig then starts at its lowest storey.
    house().Initialize(0, RateAndReview::instance(), rig().MainCamera(), std::move(provider));
    rig().Initialize(house().floor(0), isOverTray, _position);
    return {scene(), house(), sortingEvents, disableSortingWhenDropped};
  }

  // Looked up on each call, so that a test can load a house several times and still get the
  // present one.
  FloorManager& house() const { return *scene().FindComponents<FloorManager>().at(0); }
  CameraController& rig() const { return *scene().FindComponents<CameraController>().at(0); }
  Vector2 cameraAt() const { return Vector2(rig().transform().position()); }

  // The caller has to keep the task to read its result; GoUp leaves it to the scene's lifetime
  // instead.
  Task<bool> Change(bool isDown) {
    return house().ChangeCurrentFloor(isDown, [this](Floor& floor) { return rig().SwitchFloor(floor); });
  }
  void GoUp() { Spawn(scene().lifetime(), Change(false)); }

  // Read while LoadHouse builds the text, so a later change has no effect on a house that is
  // already loaded.
  int storeys = 3;
  /// The fields of the top storey's Floor.
  std::string topFloorFields = "{}";
  std::string cameraSettings = "{}";
  RxRef<bool> isOverTray{false};
  Ads* ads = nullptr;

 private:
  FloorPosition _position;
};

}  // namespace Vozira
