#pragma once

#include "game/food/burnable.h"
#include "game/food/food_settings.h"
#include "game/food/freezable.h"
#include "game/food/register.h"
#include "game/interaction/interactions_manager.h"
#include "support/snap_test.h"

namespace Vozira {

/// A SnapTest with the settings of food, burning and freezing. Stoves heat surfaces of type A and holders of type B;
/// freezers freeze on surfaces of type C. The sprite "art#a" is 1 by 1. Every burn stage notes its four lists.
class FoodTest : public SnapTest {
 public:
  /// A white food whose colliders are its own box.
  static constexpr std::string_view kToast = R"("Food": {"_foodColor": "#ffffff", "_stainChance": 1,
    "_snapCollider": ".", "_dragCollider": ".", "_mainCollider": "."})";

  /// A scene object with a hot top of type A and a knob.
  static std::string Stove(Vector2 position = {0, -2}) {
    return Thing(R"({"Surface": {"_surfaceTypes": ["A"]}, "BurnerControl": {}})", TopAt(position));
  }

  /// A scene object with a cold top of type C.
  static std::string Freezer(Vector2 position = {5, -2}) {
    return Thing(R"({"Surface": {"_surfaceTypes": ["C"]}})", TopAt(position));
  }

 protected:
  FoodTest() {
    RegisterFood(types());
    AddFile("art.sheet", R"({"pages": [{"file": "art.png", "size": [100, 100]}],
      "sprites": {"a": {"page": 0, "rect": [0, 0, 100, 100], "pivot": [0.5, 0.5], "pixelsPerUnit": 100}}})");
  }

  virtual std::string burnStages() const {
    std::string stages;
    for (const auto& [name, level] : {std::pair("raw", 0.f), {"toasted", 0.5f}, {"black", 0.9f}}) {
      if (!stages.empty()) stages += ", ";
      stages += FormatText(R"({{"_burnLevel": {}, "_startBurningActions": [{{"type": "Note", "text": "start {}"}}],
        "_endBurningActions": [{{"type": "Note", "text": "end {}"}}],
        "_onEnterStateActions": [{{"type": "Note", "text": "enter {}"}}],
        "_onExitStateActions": [{{"type": "Note", "text": "exit {}"}}]}})",
                           level, name, name, name, name);
    }
    return "[" + stages + "]";
  }

  InteractionsManagerArgs ManagerArgs() override {
    AddFile("data/burning.json", R"({"type": "BurnableSettings", "_burnSurfaceTypes": ["A"], "_burnSnapTypes": ["B"],
      "_spriteTintColors": ["#ffffff", "#333333"], "_effectsOnPercentageBurned": )" +
                                     burnStages() + "}");
    AddFile("things/stain.json", Thing(R"({"ColorChanger": {"_sprites": ["Splat"]}})",
                                       R"({"children": {"Splat": {"components": {"SpriteRenderer": {}}}}})"));
    AddFile("data/food.json", R"({"type": "FoodSettings", "_objectsThatSliceFood": ["things/knife.json"],
      "_foodSnapTypes": ["B"], "_stainData": {"_stainTemplate": "things/stain.json"}})");
    AddFile("ice.json", R"({"components": {"SpriteRenderer": {"drawMode": "Sliced"}}})");
    AddFile("data/freezing.json", R"({"type": "FreezableSettings", "_freezeData": {"_visualTemplate": "ice",
      "_particlesColor": "#5fa8e8", "_sizeMultiplier": [1.2, 1], "_offsetMultiplier": [0, -0.5],
      "_offsetMultiplier2": [0, 0.5], "_freezeSurfaceTypes": ["C"], "_hotThawSurfaceTypes": ["A"],
      "_onFreezeStartActions": [{"type": "Note", "text": "freeze"}],
      "_onThawEndActions": [{"type": "Note", "text": "thawed"}]}})");
    _burning = content().Require<BurnableSettings>("data/burning");
    _food = content().Require<FoodSettings>("data/food");
    _freezing = content().Require<FreezableSettings>("data/freezing");
    _burning->Init(audio);
    _food->Init(audio);
    _freezing->freezeData().Init(audio);

    InteractionsManagerArgs args = SnapTest::ManagerArgs();
    args.foodSettings = _food.get();
    args.burnableSettings = _burning.get();
    args.defaultFreezeData = &_freezing->freezeData();
    return args;
  }

 private:
  AssetRef<BurnableSettings> _burning;
  AssetRef<FoodSettings> _food;
  AssetRef<FreezableSettings> _freezing;
};

}  // namespace Vozira
