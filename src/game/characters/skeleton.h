#pragma once

#include <array>
#include <utility>

#include "game/characters/clothing_library.h"
#include "game/interaction/sorting_helpers.h"

namespace Vozira {

/// Which of a doll's arms are drawn in front of its body.
enum class LayerOrder { BodyInFront = 0, ElbowsInFront = 1, RightInFront = 2, LeftInFront = 3 };

/// The parts of a doll, or of a garment that shows itself on a rig of its own. Content names the root bone and the
/// head; the parts are found under them by their names, and any may be missing.
class Skeleton {
 public:
  /// The step along z from one part to the next.
  static constexpr float kDepthPadding = 0.01f;

  /// One entry of the draw order.
  struct Sortable {
    Transform* transform = nullptr;  ///< Without one the entry is skipped.
    float depth = 0;                 ///< How far its content reaches in front of its back.
    float bottomOffset = 0;          ///< Along z, from its transform to its back.
    bool shiftForward = true;        ///< Otherwise it shares the z of the entry before.
    IObjectGroup* objectGroup = nullptr;
  };

  /// What a doll wears and holds, which is drawn among its own parts.
  struct Attachments {
    Sortable hatBack, hatFront, mask, glasses, earphones;
    Sortable leftGlove, rightGlove, leftHandItem, rightHandItem;
    bool pantsOnTopOfShoes = false;
    /// The glove of that hand is drawn over what the hand holds, rather than at the end of its sleeve.
    bool leftGloveOverItem = false;
    bool rightGloveOverItem = false;
  };

  /// From back to front. Good for this frame.
  using DrawOrder = std::array<Sortable, 58>;

  void Describe(Fields& fields);

  const Handle<Transform>& rootBone() const { return _rootBone; }
  const Option<ObjectInFront>& objectInFront() const { return _objectInFront; }
  LayerOrder layerOrder() const { return _layerOrder; }
  void SetLayerOrder(LayerOrder layerOrder) { _layerOrder = layerOrder; }

  DrawOrder GetLayerOrder(const Attachments& attachments) const;

  /// Paints those slots. The others are cleared when `removeEmptyLayers`, and else left as they are.
  void ApplyClothing(ClothingSlots slots, const AssetRef<ClothingLibraryAsset>& garment, bool removeEmptyLayers) const;
  /// The middle of those slots in the world; the origin for none.
  Vector2 GetPositionFromClothingSlots(ClothingSlots slots) const;

 private:
  class DrawOrderWriter;
  using Part = Handle<Transform>;

  struct Head {
    Part backHair, face, eyes, beard, mouth, nose, frontHair, inFrontOfFace;
  };

  struct Body {
    Part pelvisBody, tailBody, torsoBody;
    Part pelvisClothing, tailClothing, torsoClothing, pantsClothing, skirtClothing, capeClothing;
  };

  /// An arm or a leg, from the trunk outwards. The B piece of a hand or foot turns with segment 2, and the A piece
  /// with 3.
  struct Limb {
    Part body1, body2, body3;
    Part clothing1, clothing2, clothing3B, clothing3A;
    Part skirt1, skirt2;  ///< Of a leg.
  };

  static Limb FindLimb(const Part& parentBone, const std::string& name);
  void AutoAssignBones();
  void BuildClothingLayers();

  Part _headTransform;
  Part _rootBone;
  Option<ObjectInFront> _objectInFront;

  Head _head;
  Body _body;
  Limb _leftArm, _rightArm, _leftLeg, _rightLeg;
  std::array<std::pair<ClothingSlots, ClothingLayer>, 3> _clothingLayers;
  LayerOrder _layerOrder = LayerOrder::BodyInFront;
};

/// Stacks the entries forwards from that world z, each with what it carries.
void PlaceInDepth(const Skeleton::DrawOrder& order, float startingZ, bool isInitial);
/// The room along z that this takes.
float DepthOf(const Skeleton::DrawOrder& order);

}  // namespace Vozira
