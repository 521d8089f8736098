/*
 * Finds the parts of a doll by name, lists them from back to front and turns that list into
 * depths. Loading looks up the bones and sorts the garment parts into layers for clothing slots.
 * GetLayerOrder has a DrawOrderWriter merge the doll's own parts with what it wears and holds, and
 * PlaceInDepth and DepthOf both walk the result. A part that the doll lacks stays in the list as
 * null and is skipped in that walk.
 */
#include "game/characters/skeleton.h"

#include "engine/content/fields.h"
#include "game/objects/capabilities/object_group.h"

namespace Vozira {
namespace {

// A null parent gives a null part, so when one bone is missing, everything looked up below it
// comes out null too.
Handle<Transform> FindPart(const Handle<Transform>& parent, std::string_view path) {
  const Entity* part = parent ? parent->entity().Find(path) : nullptr;
  return part ? &part->transform() : nullptr;
}

/// Shows `place` each entry that is there, with the distance from the start to its back. Gives the whole depth.
float WalkDepths(const Skeleton::DrawOrder& order, const auto& place) {
  float distance = 0;
  float pendingStep = 0;
  for (const Skeleton::Sortable& entry : order) {
    if (!entry.transform) continue;
    // The step is held back until the next part that shifts, since level parts share one place and
    // the deepest may decide how much room they need. A part of depth 0.1 and a level one of 0.3
    // both start at 0; the next starts at 0.3, or at 0.1 plus the padding if that is more.
    if (entry.shiftForward) distance += pendingStep;
    pendingStep = entry.shiftForward ? entry.depth + Skeleton::kDepthPadding : std::max(pendingStep, entry.depth);
    place(entry, distance);
  }
  return distance + pendingStep;
}

}  // namespace

/// Lists a skeleton's parts from back to front.
class Skeleton::DrawOrderWriter {
 public:
  // References to the skeleton and the attachments are kept, so the writer must not outlive
  // either.
  DrawOrderWriter(const Skeleton& skeleton, const Attachments& attachments)
      : _head(skeleton._head),
        _body(skeleton._body),
        _worn(attachments),
        _left{skeleton._leftArm, skeleton._leftLeg, attachments.leftGlove, attachments.leftHandItem,
              attachments.leftGloveOverItem},
        _right{skeleton._rightArm, skeleton._rightLeg, attachments.rightGlove, attachments.rightHandItem,
               attachments.rightGloveOverItem} {}

  // Whatever the pose, the back of the hat, the back hair, the cape and the tail come first, and
  // the object in front comes last. Entries are appended to one list, so a writer serves for a
  // single call.
  DrawOrder Write(LayerOrder layerOrder, const Option<ObjectInFront>& front) {
    Add(_worn.hatBack, _head.backHair, _body.capeClothing, _body.tailBody, _body.tailClothing);
    switch (layerOrder) {
      case LayerOrder::BodyInFront: AddWithBodyInFront(); break;
      case LayerOrder::ElbowsInFront: AddWithElbowsInFront(); break;
      case LayerOrder::RightInFront: AddWithOneArmInFront(_right, _left); break;
      case LayerOrder::LeftInFront: AddWithOneArmInFront(_left, _right); break;
    }
    if (front) Add(Sortable{front->transform.get(), front->objectDepth});
    return _order;
  }

 private:
  /// The left or the right half of a doll.
  struct Side {
    const Limb& arm;
    const Limb& leg;
    const Sortable& glove;
    const Sortable& handItem;
    bool isGloveOverItem;
  };

  static Sortable Level(const Part& part) { return {.transform = part.get(), .shiftForward = false}; }

  // A missing part takes up a place as well, so the order needs room for the longest listing, not
  // just for the parts that a doll has.
  void AddOne(const Sortable& entry) { _order.at(_count++) = entry; }
  void AddOne(const Part& part) { AddOne(Sortable{part.get()}); }
  void Add(const auto&... entries) { (AddOne(entries), ...); }

  // The skin of the arms goes behind the trunk, but the sleeves go in front of it.
  void AddWithBodyInFront() {
    for (const Limb* limb : {&_left.arm, &_right.arm, &_right.leg, &_left.leg}) AddSkin(*limb);
    AddTrunk();
    AddSleeve(_right);
    AddSleeve(_left);
    AddLowerClothing(_right, _left, _right, _left);
    AddHead();
    AddHandItems(_right, _left);
  }

  // Each arm is split: the upper part lies behind the trunk, and the forearm with its sleeve comes
  // after the head.
  void AddWithElbowsInFront() {
    Add(_left.arm.body1, _right.arm.body1);
    AddSkin(_right.leg);
    AddSkin(_left.leg);
    AddTrunk();
    Add(_right.arm.clothing1, _left.arm.clothing1);
    AddLowerClothing(_right, _left, _right, _left);
    AddHead();
    AddForearm(_right);
    AddForearm(_left);
    AddHandItems(_right, _left);
  }

  // The far arm has its skin behind the trunk, while the near arm comes after the head, skin and
  // sleeve together.
  void AddWithOneArmInFront(const Side& near, const Side& far) {
    for (const Limb* limb : {&far.arm, &far.leg, &near.leg}) AddSkin(*limb);
    AddTrunk();
    AddSleeve(far);
    AddLowerClothing(far, near, near, far);
    AddHead();
    AddSkin(near.arm);
    AddSleeve(near);
    AddHandItems(far, near);
  }

  void AddHandItems(const Side& first, const Side& second) {
    for (const Side* side : {&first, &second}) {
      Add(side->handItem);
      // AddSleeveGlove leaves out just these gloves, so a glove is listed once.
      if (side->isGloveOverItem) Add(side->glove);
    }
  }

  void AddSkin(const Limb& limb) { Add(limb.body1, limb.body2, limb.body3); }
  void AddTrunk() { Add(_body.pelvisBody, Level(_body.torsoBody)); }

  void AddSleeve(const Side& side) {
    Add(side.arm.clothing1, side.arm.clothing2, side.arm.clothing3B, side.arm.clothing3A);
    AddSleeveGlove(side);
  }

  void AddForearm(const Side& side) {
    Add(side.arm.body2, side.arm.body3, side.arm.clothing2, side.arm.clothing3B, side.arm.clothing3A);
    AddSleeveGlove(side);
  }

  /// At the end of its sleeve, unless it goes over what the hand holds.
  void AddSleeveGlove(const Side& side) {
    if (!side.isGloveOverItem) AddOne(side.glove);
  }

  // The parts numbered 3 are the shoes, and 1 and 2 belong to the bottom garment.
  void AddLegwear(const Limb& leg) {
    if (_worn.pantsOnTopOfShoes) {
      Add(leg.clothing3B, leg.clothing3A, leg.clothing1, leg.clothing2);
    } else {
      Add(leg.clothing1, leg.clothing2, leg.clothing3B, leg.clothing3A);
    }
  }

  void AddLowerClothing(const Side& backLeg, const Side& frontLeg, const Side& firstSkirt, const Side& secondSkirt) {
    AddLegwear(backLeg.leg);
    AddLegwear(frontLeg.leg);
    Add(_body.pantsClothing);
    // The skirt parts are level, so those of both legs share the place of the pants, if there are
    // any, and their order here makes no difference in depth.
    for (const Limb* leg : {&firstSkirt.leg, &secondSkirt.leg}) Add(Level(leg->skirt1), Level(leg->skirt2));
    Add(_body.pelvisClothing, Level(_body.torsoClothing));
  }

  void AddHead() {
    Add(_head.face, _head.eyes, _head.beard, _head.mouth, _head.nose, _head.frontHair, _head.inFrontOfFace);
    Add(_worn.mask, _worn.glasses, _worn.earphones, _worn.hatFront);
  }

  const Head& _head;
  const Body& _body;
  const Attachments& _worn;
  Side _left;
  Side _right;
  DrawOrder _order;
  std::size_t _count = 0;
};

void Skeleton::Describe(Fields& fields) {
  fields.Add("headTransform", _headTransform);
  fields.Add("_rootBone", _rootBone);
  fields.Add("_objectInFront", _objectInFront);
  // The parts are looked up only on loading, once the transforms above them have been read. The
  // layers are built from those parts and so come second.
  if (!fields.isLoading()) return;
  AutoAssignBones();
  BuildClothingLayers();
}

// The bones are nested, each looked up in the one before. For LArm, rig_LArm1 holds body_LArm1,
// LArm1 and rig_LArm2. Garment part 3B hangs from the second bone in spite of its number.
Skeleton::Limb Skeleton::FindLimb(const Part& parentBone, const std::string& name) {
  const Part bone1 = FindPart(parentBone, "rig_" + name + "1");
  const Part bone2 = FindPart(bone1, "rig_" + name + "2");
  const Part bone3 = FindPart(bone2, "rig_" + name + "3");
  return {.body1 = FindPart(bone1, "body_" + name + "1"),
          .body2 = FindPart(bone2, "body_" + name + "2"),
          .body3 = FindPart(bone3, "body_" + name + "3"),
          .clothing1 = FindPart(bone1, name + "1"),
          .clothing2 = FindPart(bone2, name + "2"),
          .clothing3B = FindPart(bone2, name + "3B"),
          .clothing3A = FindPart(bone3, name + "3A"),
          .skirt1 = FindPart(bone1, "Skirt" + name + "1"),
          .skirt2 = FindPart(bone2, "Skirt" + name + "2")};
}

void Skeleton::AutoAssignBones() {
  const Part hair = FindPart(_headTransform, "HairPivot/Hair");
  const Part face = FindPart(_headTransform, "Face");
  _head = {.backHair = FindPart(hair, "HairBack"),
           .face = FindPart(face, "Face"),
           .eyes = FindPart(face, "Eyes"),
           .beard = FindPart(face, "Beard"),
           .mouth = FindPart(face, "Mouth"),
           .nose = FindPart(face, "Nose"),
           .frontHair = FindPart(hair, "HairFront"),
           .inFrontOfFace = FindPart(face, "InFrontOfFace")};

  const Part pelvis = FindPart(_rootBone, "rig_Pelvis");
  const Part tail = FindPart(pelvis, "rig_Tail");
  const Part torso = FindPart(pelvis, "rig_Torso");
  // A skirt has no place in the draw order. Under the pants it shares theirs.
  const Part skirtOnPants = FindPart(pelvis, "Pants/Skirt");
  _body = {.pelvisBody = FindPart(pelvis, "body_Pelvis"),
           .tailBody = FindPart(tail, "body_Tail"),
           .torsoBody = FindPart(torso, "body_Torso"),
           .pelvisClothing = FindPart(pelvis, "Pelvis"),
           .tailClothing = FindPart(tail, "Tail"),
           .torsoClothing = FindPart(torso, "Torso"),
           .pantsClothing = FindPart(pelvis, "Pants"),
           .skirtClothing = skirtOnPants ? skirtOnPants : FindPart(pelvis, "Skirt"),
           .capeClothing = FindPart(torso, "Cape")};

  _leftArm = FindLimb(torso, "LArm");
  _rightArm = FindLimb(torso, "RArm");
  _leftLeg = FindLimb(pelvis, "LLeg");
  _rightLeg = FindLimb(pelvis, "RLeg");
}

void Skeleton::BuildClothingLayers() {
  const ClothingLayer top{_body.pelvisClothing, _body.capeClothing,   _body.tailClothing,  _leftArm.clothing1,
                          _leftArm.clothing2,   _leftArm.clothing3A,  _leftArm.clothing3B, _rightArm.clothing1,
                          _rightArm.clothing2,  _rightArm.clothing3A, _rightArm.clothing3B};
  const ClothingLayer bottom{_body.pantsClothing, _body.skirtClothing, _leftLeg.clothing1,
                             _leftLeg.clothing2,  _rightLeg.clothing1, _rightLeg.clothing2};
  const ClothingLayer shoes{_leftLeg.clothing3A, _leftLeg.clothing3B, _rightLeg.clothing3A, _rightLeg.clothing3B};
  _clothingLayers = {{{ClothingSlots::Top, top}, {ClothingSlots::Bottom, bottom}, {ClothingSlots::Shoes, shoes}}};
}

Skeleton::DrawOrder Skeleton::GetLayerOrder(const Attachments& attachments) const {
  return DrawOrderWriter(*this, attachments).Write(_layerOrder, _objectInFront);
}

// A garment that covers several slots goes to the layer of each. Layers outside its slots keep
// what they have unless removeEmptyLayers is set.
void Skeleton::ApplyClothing(ClothingSlots slots, const AssetRef<ClothingLibraryAsset>& garment,
                             bool removeEmptyLayers) const {
  for (const auto& [slot, layer] : _clothingLayers) {
    if (Overlap(slots, slot)) {
      layer.Apply(garment);
    } else if (removeEmptyLayers) {
      layer.Apply(nullptr);
    }
  }
}

Vector2 Skeleton::GetPositionFromClothingSlots(ClothingSlots slots) const {
  Vector2 sum{0, 0};
  float count = 0;
  for (const auto& [slot, layer] : _clothingLayers) {
    if (!Overlap(slots, slot)) continue;
    sum += layer.GetMeanPosition();
    ++count;
  }
  // Each layer counts the same, however many parts it has: means of (0, 2) and (0, 1) give (0,
  // 1.5). Slots that match no layer give (0, 0) instead of a division by zero.
  return count > 0 ? sum / count : sum;
}

void PlaceInDepth(const Skeleton::DrawOrder& order, float startingZ, bool isInitial) {
  WalkDepths(order, [&](const Skeleton::Sortable& entry, float distance) {
    // A smaller z is nearer the front. With a start of 5, a distance of 0.3 and a bottom offset of
    // 0.1 the part lands at 4.6.
    SortingHelpers::SetWorldZ(*entry.transform, startingZ - distance - entry.bottomOffset);
    if (entry.objectGroup) entry.objectGroup->Sort(isInitial);
  });
}

// Uses the same walk as PlaceInDepth, so the two agree on the room that an order takes. The step
// after the last part is included.
float DepthOf(const Skeleton::DrawOrder& order) {
  return WalkDepths(order, [](const Skeleton::Sortable&, float) {});
}

}  // namespace Vozira
