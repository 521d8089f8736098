/*
 * Adds the content and settings for food, burning and freezing to a game fixture, whichever base
 * it is given. The constructor registers the food types and a sprite sheet; ManagerArgs later
 * writes the settings files, loads and initialises them, and passes them on in the arguments of
 * the interactions manager. The marker types A, B and C tie the stoves and freezers made here to
 * those settings.
 */
#pragma once

#include "game/food/burnable.h"
#include "game/food/food_settings.h"
#include "game/food/freezable.h"
#include "game/food/register.h"
#include "game/interaction/interactions_manager.h"
#include "support/snap_test.h"

namespace Vozira {

/// A fixture with the settings of food, burning and freezing. Stoves heat surfaces of type A and holders of type B;
/// freezers freeze on surfaces of type C. The sprite "food_art#a" is 1 by 1. Every burn stage notes its four lists.
template <class Base>
class WithFoodSettings : public Base {
 public:
  /// A white food whose colliders are its own box.
  static constexpr std::string_view kToast = R"("Food": {"_foodColor": "#ffffff", "_stainChance": 1,
    "_snapCollider": ".", "_dragCollider": ".", "_mainCollider": "."})";

  /// A scene object with a hot top of type A and a knob.
  static std::string Stove(Vector2 position = {0, -2}) {
    return Base::Thing(R"({"Surface": {"_surfaceTypes": ["A"]}, "BurnerControl": {}})", Base::TopAt(position));
  }

  /// A scene object with a cold top of type C.
  static std::string Freezer(Vector2 position = {5, -2}) {
    return Base::Thing(R"({"Surface": {"_surfaceTypes": ["C"]}})", Base::TopAt(position));
  }

 protected:
  // The types have to be registered before content that names them is loaded. The sheet's 100
  // pixels at 100 per unit give the sprite its size.
  WithFoodSettings() {
    RegisterFood(Base::types());
    Base::AddFile("food_art.sheet", R"({"pages": [{"file": "food_art.png", "size": [100, 100]}],
      "sprites": {"a": {"page": 0, "rect": [0, 0, 100, 100], "pivot": [0.5, 0.5], "pixelsPerUnit": 100}}})");
  }

  // Virtual, so that a derived fixture can supply other stages; ManagerArgs puts the text in as a
  // JSON array.
  virtual std::string burnStages() const {
    std::string stages;
    // Only the first entry spells out its type, and the others are converted to it. The levels
    // rise from 0, so the first stage covers unburnt food.
    for (const auto& [name, level] : {std::pair("raw", 0.f), {"toasted", 0.5f}, {"black", 0.9f}}) {
      if (!stages.empty()) stages += ", ";
      // Doubled braces come out as single ones. For "toasted" this gives the level 0.5 and the
      // notes "start toasted", "end toasted", "enter toasted" and "exit toasted".
      stages += FormatText(R"({{"_burnLevel": {}, "_startBurningActions": [{{"type": "Note", "text": "start {}"}}],
        "_endBurningActions": [{{"type": "Note", "text": "end {}"}}],
        "_onEnterStateActions": [{{"type": "Note", "text": "enter {}"}}],
        "_onExitStateActions": [{{"type": "Note", "text": "exit {}"}}]}})",
                           level, name, name, name, name);
    }
    return "[" + stages + "]";
  }

  // The files must be written before the Require calls below, which name them without the .json
  // ending. A test sees the effect of its own burnStages here, since the text is built at this
  // call.
  InteractionsManagerArgs ManagerArgs() override {
    Base::AddFile("data/burning.json",
                  R"({"type": "BurnableSettings", "_burnSurfaceTypes": ["A"], "_burnSnapTypes": ["B"],
      "_spriteTintColors": ["#ffffff", "#333333"], "_effectsOnPercentageBurned": )" +
                      burnStages() + "}");
    // The patch adds the child "Splat", which the ColorChanger refers to by name.
    Base::AddFile("things/stain.json",
                  Base::Thing(R"({"ColorChanger": {"_sprites": ["Splat"]}, )" + std::string(Base::kDraggable) + "}",
                              R"({"children": {"Splat": {"components": {"SpriteRenderer": {}}}}})"));
    Base::AddFile("data/food.json", R"({"type": "FoodSettings", "_objectsThatSliceFood": ["things/knife.json"],
      "_foodSnapTypes": ["B"], "_stainData": {"_stainTemplate": "things/stain.json"}})");
    Base::AddFile("ice.json", R"({"components": {"SpriteRenderer": {"drawMode": "Sliced"}}})");
    // Type C freezes and type A thaws, matching Freezer and Stove. The two notes "freeze" and
    // "thawed" let a test follow the course.
    Base::AddFile("data/freezing.json", R"({"type": "FreezableSettings", "_freezeData": {"_visualTemplate": "ice",
      "_particlesColor": "#5fa8e8", "_sizeMultiplier": [1.2, 1], "_offsetMultiplier": [0, -0.5],
      "_offsetMultiplier2": [0, 0.5], "_freezeSurfaceTypes": ["C"], "_hotThawSurfaceTypes": ["A"],
      "_onFreezeStartActions": [{"type": "Note", "text": "freeze"}],
      "_onThawEndActions": [{"type": "Note", "text": "thawed"}]}})");
    // Because Base is a template parameter, the compiler needs the word template to read Require
    // as a member template.
    _burning = Base::content().template Require<BurnableSettings>("data/burning");
    _food = Base::content().template Require<FoodSettings>("data/food");
    _freezing = Base::content().template Require<FreezableSettings>("data/freezing");
    // Initialised before the arguments are handed out, so the manager receives settings that
    // already have their audio.
    _burning->Init(Base::audio);
    _food->Init(Base::audio);
    _freezing->freezeData().Init(Base::audio);

    // Starts from the base's arguments and fills in just the three food fields, so what the base
    // fixture provides stays in place.
    InteractionsManagerArgs args = Base::ManagerArgs();
    args.foodSettings = _food.get();
    args.burnableSettings = _burning.get();
    args.defaultFreezeData = &_freezing->freezeData();
    return args;
  }

 private:
  // These references own the settings. The arguments carry raw pointers into them, so they must
  // stay as long as the manager uses them.
  AssetRef<BurnableSettings> _burning;
  AssetRef<FoodSettings> _food;
  AssetRef<FreezableSettings> _freezing;
};

using FoodTest = WithFoodSettings<SnapTest>;

}  // namespace Vozira
