/*
 * Checks how an object group arranges its members in depth, finds them, moves them and measures
 * itself. The fixture loads a room whose group holds a chair and a cupboard, and the cupboard is
 * itself a group with a jar, so the results show what reaches nested members. Smaller z is nearer
 * the front.
 */
#include "game/objects/object_group.h"

#include "support/game_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;

/// A room at z = 100 that holds a cupboard, with a jar in it, and a chair in front of the cupboard.
class ObjectGroupTest : public GameTest {
 protected:
  static std::string Piece(float y, float depth, std::string_view properties = "{}") {
    return Thing(properties, R"({"position": [0, )" + ToText(y) + R"(, 100], "components": {"InteractableObjectHolder":
                 {"_interactableObject": {"_sortingData": {"_size": [1, 1, )" +
                                 ToText(depth) + "]}}}}}");
  }

  void LoadRoom(std::string_view moreFields = "") {
    Load({{"room", Piece(0, 1,
                         R"({"ObjectGroup": {"_shouldSnapToSurfaces": false, )" + std::string(moreFields) +
                             R"("_baseObjects": ["chair", "cupboard"]}})")},
          {"cupboard", Piece(2, 1, R"({"ObjectGroup": {"_shouldSnapToSurfaces": false, "_baseObjects": ["jar"]}})")},
          {"jar", Piece(3, 0.2f)},
          {"chair", Piece(1, 2)},
          {"curtain", "{}"}});
  }

  static std::vector<std::string> Names(const std::vector<ObjectInit*>& objects) {
    std::vector<std::string> names;
    for (const ObjectInit* object : objects) names.push_back(object->name());
    return names;
  }

  float BackFaceOf(std::string_view name) const {
    return Object(name).sortingData().GetSortingStartPositionWorld(Object(name).position()).z;
  }

  ObjectGroup& room() const { return PropertyOf<ObjectGroup>("room"); }
};

TEST_F(ObjectGroupTest, MembersAreStackedFromTheBackWithWhatTheyCarry) {
  LoadRoom(R"("_objectInFront": {"_transform": "curtain", "_objectDepth": 0.3},)");
  room().Sort(false);

  // The room's back face lies at 100 + 0.5, and each piece starts 0.02 in front of what is behind
  // it: the cupboard at 100.48, its jar at 100.46. The cupboard's depth is the jar's 0.2 + 0.02,
  // plus 0.5 and 0.02, so 0.74. With one more gap that is 0.76, which puts the chair at 99.72 and,
  // 2.02 further on, the curtain at 97.70.
  EXPECT_EQ(room().initialZ(), 100.5f);
  EXPECT_NEAR(BackFaceOf("cupboard"), 100.48f, 1e-4);
  EXPECT_NEAR(BackFaceOf("jar"), 100.46f, 1e-4);
  EXPECT_NEAR(Object("cupboard").Depth(0), 0.22f + 0.5f + 0.02f, 1e-4);
  EXPECT_NEAR(BackFaceOf("chair"), 100.48f - 0.76f, 1e-4);
  EXPECT_NEAR(room().objectInFront()->transform->position().z, 100.48f - 0.76f - 2.02f, 1e-4);
  EXPECT_NEAR(room().Depth(0), 0.76f + 2.02f + 0.5f + 0.3f + 0.02f, 1e-4);
}

TEST_F(ObjectGroupTest, ItKnowsItsMembersAndMovesThem) {
  LoadRoom(R"("_objectsToSort": "SnappedToBase",)");

  EXPECT_THAT(Names(room().GetAllRelatedObjects()), ElementsAre("chair", "cupboard", "jar", "room"));
  // `SnappedToBase` leaves out the cupboard, a group itself, and takes the jar that it carries.
  EXPECT_THAT(Names(room().GetObjectsToSort()), ElementsAre("chair", "jar"));
  EXPECT_THAT(room().GetAllProperties<ObjectGroup>(true), ElementsAre(&PropertyOf<ObjectGroup>("cupboard")));
  EXPECT_THAT(ObjectGroup::FindSortingGroups(resolver()), ElementsAre(&room()));
  EXPECT_EQ(&PropertyOf<ObjectGroup>("cupboard").FindRootIObjectGroup(), &room());

  std::vector<ObjectInit*> visited;
  room().RunActionOnSnappedObjectsRecursive([&visited](ObjectInit& object) {
    visited.push_back(&object);
    return VisitResult::Break;
  });
  // `Break` keeps the walk from going down into the cupboard to the jar, but does not end it: the
  // cupboard is still visited after the chair.
  EXPECT_THAT(Names(visited), ElementsAre("chair", "cupboard"));

  Object("room").SetSortingPosition({1, 0}, true);
  Object("room").SetSortingPosition({5, 0}, false);
  // With `true` the jar follows the room to x = 1, and with `false` it stays there while the room
  // goes on to 5.
  EXPECT_EQ(Object("jar").sortingPosition(), Vector2(1, 3));
}

TEST_F(ObjectGroupTest, TheDepthOfAGroupInsideItselfIsCutOff) {
  Load({{"loop", Thing(R"({"ObjectGroup": {"_baseObjects": ["."]}})")}});

  EXPECT_NEAR(Object("loop").Depth(0), 120 * 0.09f, 1e-3);
  EXPECT_THAT(log.TakeErrors(), ElementsAre("Recursion depth exceeded in ObjectGroup.Depth method. object=loop"));
}

TEST_F(ObjectGroupTest, ASizeRestrictionTakesWhatFitsExactly) {
  // Extents are half sizes, so this shelf takes a width of 2 and a height of 1, limits included.
  const SizeRestriction shelf{.horizontalExtent = 1, .verticalExtent = 0.5f};

  EXPECT_TRUE(shelf.Fits({.size = {2, 1, 0}}));
  EXPECT_FALSE(shelf.Fits({.size = {2.01f, 1, 0}}));
  EXPECT_FALSE(shelf.Fits({.size = {2, 1.01f, 0}}));
}

}  // namespace
}  // namespace Vozira
