#pragma once

#include "game/characters/character_init.h"
#include "support/snap_test.h"

namespace Vozira {

/// A room with a bare doll "ann", who has every part. She stands at (0, -4.25), with her hands 1.5 to each side at
/// y = -3 and her head at y = -1.25. Headgear has the snap type B, foam the zone A and football the zone B.
class DollTest : public SnapTest {
 protected:
  static constexpr Vector2 kLeftHand{1.5f, -3};
  static constexpr Vector2 kRightHand{-1.5f, -3};
  static constexpr Vector2 kHead{0, -1.25f};
  static constexpr Vector2 kAside{6, 0};

  DollTest();

  /// Loads the room and spawns her. `patch` is merged over her template.
  void Enter(std::string_view patch = "{}", SceneObjects furniture = {});
  CharacterInit& doll() const { return PropertyOf<CharacterInit>("ann"); }
  /// The first of her entities with that name.
  Transform& Part(std::string_view name) const;
  Animator& animator() const;
  float Weight(std::string_view layer) const;
  ExpressionType face() const { return doll().head().emotions().shown(); }

  /// A garment whose every piece is the sprite of its own name: shirt, trousers, dress or shoes.
  void AddGarment(std::string_view name, std::string_view slots, std::string_view fields = "{}");
  /// The name of the garment that the part shows; "" for none.
  std::string WornOn(std::string_view part) const;
  void AddHeadgear(std::string_view name, std::string_view kind);
  /// `holds` is its list of hold animations; `fields` are further ones of its HandHeld property.
  void AddHeld(std::string_view name, std::string_view holds = kInOneHand, std::string_view fields = "",
               std::string_view properties = "");

  /// Spawns the thing, and holds it with its middle at that point.
  ObjectInit& Offer(std::string_view thing, Vector2 at);
  /// The same, and lets go.
  ObjectInit& Give(std::string_view thing, Vector2 at);

  static constexpr std::string_view kInOneHand = R"([
    {"_holdingHand": "Left", "_holdingAnimations": ["LeftArm/Hold"]},
    {"_holdingHand": "Right", "_holdingAnimations": ["RightArm/Hold"]}])";
  static constexpr std::string_view kInBothHands =
      R"([{"_holdingHand": "Both", "_holdingAnimations": ["ForcedAnimations/Hug"]}])";
};

}  // namespace Vozira
