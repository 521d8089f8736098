/*
 * Builds the doll, garments, headgear and held things as JSON templates, and puts them into a room
 * for the tests of characters. The constructor registers the types and writes the shared sprite
 * sheet; a test then adds its things, and Enter writes the doll, loads the room and spawns her.
 * Doll and garments share one rig from Rig, and each garment paints its parts with the sprite of
 * its own name, which is how WornOn can tell what a part shows.
 */
#include "game/characters/doll_test.h"

#include "engine/animation/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/transform_exts.h"
#include "engine/system/json.h"
#include "game/characters/register.h"

namespace Vozira {
namespace {

// The first five are worn, the last two are mouths. WornOn can only name sprites listed here, so a
// new garment needs its name added.
constexpr std::array kSprites{"under", "shirt", "trousers", "dress", "shoes", "shut", "open"};

// Her template without the parts that are easier to generate: Doll adds the undergarments, the
// rig, the animator's layers and the triggers that the forwarders name. An animation is addressed
// by layer and name, so "LeftArm/Hold" in a thing's holds leads to the entry with the bool "Left".
// Her left side is at positive x.
constexpr std::string_view kDoll = R"({"components": {"InteractableObjectHolder": {"_interactableObject": {
  "type": "Character", "_sortingData": {"_size": [2, 3.5, 0], "_centerOffset": [0, 1.75, 0]},
  "draggingTransform": ".", "_specificDraggableTriggerForwarder": "Whole", "fallSettings": {}, "_offsetSettings": {},
  "_specificSnapperTriggerForwarder": "Hips", "_snapTypes": [{"type": "CharacterSnapperType"}],
  "_characterHead": "Head", "_head": "Head", "_wholeCharacter": "Whole", "_body": "Belly",
  "_leftHand": {"_forwarder": "LeftHand", "_snapParent": "LeftPalm"},
  "_rightHand": {"_forwarder": "RightHand", "_snapParent": "RightPalm"},
  "_stomachHoldingTransform": "Belly", "_handHeldSizeRestriction": {}, "_applyClothesSound": {"_sound": "rustle.wav"},
  "_zoneData": [{"_zones": ["B"]}], "_footballZoneType": "B", "_footballZoneAnimation": "Football/Kick",
  "_interactionZone": {"_zoneTypes": ["A"], "_specificTriggerForwarder": "Belly"}, "_foamZoneType": "A", "_selfContainerType": "C",
  "_skeleton": {"headTransform": "Head", "_rootBone": "Root"},
  "_animationController": {"_characterAnimator": "Root", "_animationData": {"_animationLayers": [
    {"_layerName": "LeftArm", "_animations": [{"_animation": "Hold", "_animationBool": "Left", "_layerOrderOverride": "LeftInFront"}]},
    {"_layerName": "RightArm", "_animations": [{"_animation": "Hold", "_animationBool": "Right"}]},
    {"_layerName": "ForcedAnimations", "_animations": [{"_animation": "Hug", "_animationBool": "Hug"}]},
    {"_layerName": "Football", "_animations": [{"_animation": "Kick", "_animationBool": "Kick"}]},
    {"_layerName": "Seat", "_animations": [{"_animation": "Sit", "_animationBool": "Sit"}, {"_animation": "Lie", "_animationBool": "Lie"}]}]}}}}},
  "children": {
    "LeftPalm": {"position": [1.5, 1.25]}, "RightPalm": {"position": [-1.5, 1.25]},
    "Root": {"components": {"Animator": {"controller": {"states": {"Idle": {}},
      "parameters": {"DragHorizontal": "Float", "DragVertical": "Float", "LayMovingBedFloat": "Float",
                     "Left": "Bool", "Right": "Bool", "Hug": "Bool", "Kick": "Bool", "Sit": "Bool", "Lie": "Bool"}}}}},
    "Head": {"components": {"CharacterHead": {"_faceRadius": 0.45, "_mouth": "Face/Mouth",
        "_eyes": {"_opened": "Face/Eyes/Opened", "_closed": "Face/Eyes/Closed"}, "_hairAnimator": "HairPivot",
        "_hatParent": "HatParent", "_glassesParent": "GlassesParent", "_maskParent": "MaskParent", "_earphonesParent": "EarParent",
        "_snapperHolderBase": {"_snapTypes": ["B"]},
        "_emotionsController": {"_animation": "Face", "_spriteRenderer": "Face/Mouth",
          "_idle": {"type": "EmotionSimple", "_mouthSprite": "art#shut", "_emotionDataArray": [{"_expressionType": "NeutralBackground"}]},
          "_smile": {"type": "EmotionSimple", "_emotionDataArray": [{"_expressionType": "Positive", "_audioContainers": [{"_sound": "Positive.wav"}]}]},
          "_eat": {"type": "EmotionSimple", "_emotionDataArray": [
            {"_expressionType": "Eat", "_audioContainers": [{"_sound": "Eat.wav"}]},
            {"_expressionType": "Drink", "_audioContainers": [{"_sound": "Drink.wav"}]}]},
          "_open": {"type": "EmotionMultipleMouths", "_emotionDataArray": [{"_expressionType": "Open"}]},
          "_talk": {"type": "EmotionMultipleMouths", "_mouthSprites": ["art#open", "art#shut"], "_emotionDataArray": [
            {"_expressionType": "TalkBackground", "_audioContainers": [{"_sound": "Talk.wav"}]}]}}}},
      "children": {"HatParent": {}, "GlassesParent": {}, "MaskParent": {}, "EarParent": {},
        "HairPivot": {"children": {"Hair": {"children": {"HairBack": {}, "HairFront": {}}}}, "components": {"Animator": {"controller": {
          "parameters": {"ShowHair": "Trigger", "HideHair": "Trigger", "HairOff": "Trigger"},
          "states": {"Shown": {}, "Hiding": {}, "Off": {}},
          "transitions": [{"to": "Shown", "when": "ShowHair"}, {"to": "Hiding", "when": "HideHair"}, {"to": "Off", "when": "HairOff"}]}}}},
        "Face": {"components": {"ClipPlayer": {}}, "children": {"Face": {}, "Beard": {}, "Nose": {}, "InFrontOfFace": {},
          "Eyes": {"children": {"Opened": {}, "Closed": {}}}, "Mouth": {"components": {"SpriteRenderer": {}}}}}}}}})";

// A node of the rig. Plain parts are empty entities; painted ones pair an entity's name with the
// clothing category that its resolver is given. The two may differ: the part Pelvis has the
// category Body.
Json Bone(std::initializer_list<std::string> plainParts,
          std::initializer_list<std::pair<std::string, std::string>> painted) {
  Json bone;
  for (const std::string& name : plainParts) bone["children"][name] = Json::object();
  for (const auto& [name, category] : painted) {
    bone["children"][name]["components"] = {{"SpriteRenderer", Json::object()},
                                            {"ClothingLibraryResolver", {{"clothingCategory", category}}}};
  }
  return bone;
}

// Three nested bones. "LLeg" gives body_LLeg1, LLeg1 and SkirtLLeg1 at the top, rig_LLeg2 below
// with LLeg2 and LLeg3B, and rig_LLeg3 at the end with LLeg3A. Arms get no skirt parts.
Json Limb(const std::string& name) {
  Json upper = Bone({"body_" + name + "1"}, {{name + "1", name + "1"}});
  Json lower = Bone({"body_" + name + "2"}, {{name + "2", name + "2"}, {name + "3B", name + "3B"}});
  if (name.ends_with("Leg")) {
    upper["children"]["Skirt" + name + "1"] = Json::object();
    lower["children"]["Skirt" + name + "2"] = Json::object();
  }
  lower["children"]["rig_" + name + "3"] = Bone({"body_" + name + "3"}, {{name + "3A", name + "3A"}});
  upper["children"]["rig_" + name + "2"] = lower;
  return upper;
}

// Gives the members of a "children" object, not a node, so it can be put under the Root of the
// doll or of a garment.
Json Rig() {
  Json pelvis = Bone({"body_Pelvis"}, {{"Pelvis", "Body"}, {"Pants", "Pants"}, {"Skirt", "Skirt"}});
  Json torso = Bone({"body_Torso", "Torso"}, {{"Cape", "Cape"}});
  for (const std::string side : {"L", "R"}) {
    torso["children"]["rig_" + side + "Arm1"] = Limb(side + "Arm");
    pelvis["children"]["rig_" + side + "Leg1"] = Limb(side + "Leg");
  }
  pelvis["children"]["rig_Torso"] = torso;
  pelvis["children"]["rig_Tail"] = Bone({"body_Tail"}, {{"Tail", "Tail"}});
  return {{"rig_Pelvis", pelvis}};
}

// Maps every clothing category to the same sprite, so whichever part a garment covers shows that
// garment's name.
Json Library(std::string_view sprite) {
  Json library;
  for (const auto& category : EnumMembers<ClothingCategory>()) {
    library["clothingCategories"][std::string(category.name)] = "art#" + std::string(sprite);
  }
  return library;
}

Json& DescriptionOf(Json& thing) { return thing["components"]["InteractableObjectHolder"]["_interactableObject"]; }

Json Doll() {
  Json doll = ParseJson(kDoll);
  DescriptionOf(doll)["_defaultUndergarments"] = Library("under");
  Json& children = doll["children"];
  children["Root"]["children"] = Rig();
  // The layers that kDoll's animations name, and Dragging besides. Their one state is empty and
  // poses nothing, so a hold shows in the layer's weight.
  for (const char* layer : {"Dragging", "LeftArm", "RightArm", "ForcedAnimations", "Football", "Seat"}) {
    children["Root"]["components"]["Animator"]["controller"]["layers"][layer]["states"]["Rest"] = Json::object();
  }
  // Indexing adds what is missing and keeps the rest, so Head keeps the components it has in
  // kDoll, while Whole is created here.
  const auto addTrigger = [&children](const char* name, Vector2 position, Vector2 size) {
    children[name]["position"] = {position.x, position.y};
    children[name]["components"]["BoxCollider"]["size"] = {size.x, size.y};
    children[name]["components"]["TriggerForwarder"] = Json::object();
  };
  // Positions are relative to her own, at y = -4.25: the head at 3 lies at -1.25 and the hands at
  // 1.25 lie at -3. kHead, kLeftHand and kRightHand repeat these points, so change them together.
  addTrigger("Head", {0, 3}, {0.8f, 0.8f});
  addTrigger("Whole", {0, 1.75f}, {1, 3.5f});
  addTrigger("Belly", {0, 1.25f}, {0.8f, 0.8f});
  addTrigger("Hips", {0, 0.5f}, {0.5f, 0.5f});
  addTrigger("LeftHand", {1.5f, 1.25f}, {0.4f, 0.4f});
  addTrigger("RightHand", {-1.5f, 1.25f}, {0.4f, 0.4f});
  return doll;
}

/// A thing of another kind than the composable one.
Json OtherThing(std::string_view description) {
  Json thing = ParseJson(GameTest::Thing());
  // A null in a merge patch removes the member. The caller's description goes in last, so it can
  // override these settings.
  DescriptionOf(thing).merge_patch(
      ParseJson(R"({"_properties": null, "_canBeDestroyed": null, "_offsetSettings": {}})"));
  DescriptionOf(thing).merge_patch(ParseJson(description));
  return thing;
}

}  // namespace

DollTest::DollTest() {
  RegisterCharacters(types());
  Json sheet = ParseJson(R"({"pages": [{"file": "atlas.png", "size": [8, 8]}]})");
  for (const char* name : kSprites) sheet["sprites"][name] = ParseJson(R"({"page": 0, "rect": [0, 0, 4, 4]})");
  AddFile("art.sheet", WriteJson(sheet));
  AddFile("effect.json", R"({"components": {"ParticleSystem": {}}})");
  particlesPoolFields =
      R"({"_particleData": {"PoofParticle": "effect", "FoodParticles": "effect", "FoamParticle": "effect"}})";
}

// Being a merge patch, the argument replaces arrays whole and removes members that it sets to
// null. She is spawned after loading instead of standing in the room's scene, then is let fall and
// given half a second before the test goes on.
void DollTest::Enter(std::string_view patch, SceneObjects furniture) {
  Json ann = Doll();
  ann.merge_patch(ParseJson(patch));
  AddFile(AddressOf("ann").v, WriteJson(ann));
  Load(Room(std::move(furniture)));
  SpawnThing("ann", {0, -4.25f, 0});
  doll().Fall(true);
  Wait(0.5f);
}

Transform& DollTest::Part(std::string_view name) const { return Deref(Misc::FindDeepChild(doll().transform(), name)); }

Animator& DollTest::animator() const { return Part("Root").entity().RequireComponent<Animator>(); }

float DollTest::Weight(std::string_view layer) const { return animator().layerWeight(animator().LayerIndex(layer)); }

// The slots are JSON text, either a quoted name or an array of names. The further fields are
// merged last, so they can override what is set before them.
void DollTest::AddGarment(std::string_view name, std::string_view slots, std::string_view fields) {
  Json garment = OtherThing(
      R"({"type": "Clothing", "_draggingTransform": ".", "_fallSettings": {}, "_skeleton": {"_rootBone": "Root"}})");
  garment["children"]["Root"]["children"] = Rig();
  DescriptionOf(garment)["_clothingLibraryAsset"] = Library(name);
  DescriptionOf(garment)["_clothingSlots"] = ParseJson(slots);
  DescriptionOf(garment).merge_patch(ParseJson(fields));
  AddFile(AddressOf(name).v, WriteJson(garment));
}

// Compares loaded sprites, so it works for the painted parts and also for the mouth, where it
// gives "shut" or "open".
std::string DollTest::WornOn(std::string_view part) const {
  const AssetRef<Sprite> shown = Part(part).entity().RequireComponent<SpriteRenderer>().sprite();
  const auto found =
      std::ranges::find(kSprites, shown, [](std::string name) { return content().Load<Sprite>("art#" + name); });
  return found == kSprites.end() ? "" : *found;
}

void DollTest::AddHeadgear(std::string_view name, std::string_view kind) {
  Json piece =
      OtherThing(R"({"type": "Headgear", "_dragTransform": ".", "_fallDownSettings": {}, "_snapTypes": ["B"]})");
  DescriptionOf(piece)["_headgearType"] = ParseJson(kind);
  piece["children"] =
      ParseJson(R"({"Front": {}, "Back": {}, "Left": {"position": [0.4, 0]}, "Right": {"position": [-0.4, 0]}})");
  AddFile(AddressOf(name).v, WriteJson(piece));
}

// The separators appear only with something to separate: the fields of a glove give "HandHeld":
// {"_characterAnimations": [...], "_handHeldType": "Glove"}, with nothing after it.
void DollTest::AddHeld(std::string_view name, std::string_view holds, std::string_view fields,
                       std::string_view properties) {
  AddThing(name,
           DraggableWith(FormatText(R"("HandHeld": {{"_characterAnimations": {}{}{}}}{}{})", holds,
                                    fields.empty() ? "" : ", ", fields, properties.empty() ? "" : ", ", properties)));
}

// Spawned clear of her triggers, so that it enters them by being carried. Its position is half a
// unit below its middle: for kLeftHand at y = -3 it is carried to y = -3.5. It stays held until
// the test lets go.
ObjectInit& DollTest::Offer(std::string_view thing, Vector2 at) {
  ObjectInit& object = SpawnThing(thing, {kAside, 0});
  Carry(object, at - Vector2(0, 0.5f));
  return object;
}

// She may use the thing up, as with a garment that she puts on or food that she eats; the
// reference must not be used after that.
ObjectInit& DollTest::Give(std::string_view thing, Vector2 at) {
  ObjectInit& object = Offer(thing, at);
  Lift();
  return object;
}

}  // namespace Vozira
