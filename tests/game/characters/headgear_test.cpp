/*
 * Dresses a doll's head through the DollTest helpers and checks where each kind of headgear sits,
 * how it is scaled, and what it pushes off. A piece goes on through PutOn and comes off through
 * TryUnsnap; the waits after both let the fit finish before a check. Restart checks that the same
 * state comes back from a save.
 */
#include "game/characters/headgear.h"

#include "engine/animation/animator.h"
#include "game/characters/doll_test.h"

namespace Vozira {
namespace {

using testing::ElementsAre;

class HeadgearTest : public DollTest {
 protected:
  // The names given here are the keys by which the tests put pieces on and by which LoadOf lists
  // them.
  HeadgearTest() {
    AddHeadgear(
        "helmet",
        R"({"type": "Hat", "_frontOfHat": "Front", "_maybeBackOfHat": "Back", "_hideHair": true, "_removeGlasses": true})");
    AddHeadgear(
        "cap",
        R"({"type": "Hat", "_frontOfHat": "Front", "_hatType": "CupolaHat", "_cupolaRadius": 0.72, "_cupolaOffset": 0.2})");
    AddHeadgear("crown", R"({"type": "Hat", "_frontOfHat": "Front", "_hatType": "TopperHat"})");
    AddHeadgear("glasses", R"({"type": "Glasses", "_leftEye": [0.09, 0], "_rightEye": [-0.09, 0]})");
    AddHeadgear("monocle", R"({"type": "Glasses", "_monocle": "Left"})");
    AddHeadgear(
        "earphones",
        R"({"type": "Earphones", "_left": "Left", "_right": "Right", "_middle": "Front", "_middleRadius": 0.3})");
    AddHeadgear("mask", R"("Mask")");
  }

  HeadgearInit& PutOn(std::string_view name) {
    ObjectInit& piece = Give(name, kHead);
    Wait(0.25f);
    return Deref(piece.GetProperty<HeadgearInit>());
  }

  std::string_view hair() const { return Part("HairPivot").entity().RequireComponent<Animator>().currentState().name; }
};

TEST_F(HeadgearTest, EachKindMeetsTheFaceAndGoesBackToItsSize) {
  struct Fit {
    const char* name;
    float scale;
    Vector2 anchor;  ///< Of the piece.
    // Offset from kHead at which the anchor must land.
    Vector2 onHead;
  };
  // The anchor is in the piece's own space, so the scale counts: an unturned cap at 0.5 puts its
  // anchor (0.2, 0.2) at (0.1, 0.1) from its origin, which must then lie at (-0.1, 0.1) from
  // kHead.
  const Fit fits[] = {{"helmet", 1.25f, {0, -0.02f}, {0, -0.02f}},
                      {"cap", 0.5f, {0.2f, 0.2f}, {0, 0.2f}},
                      {"crown", 1, {0, 0.2f}, {0, 0.3f}},
                      {"glasses", 2, {0, 0.2f}, {0, 0.08f}},
                      {"monocle", 1, {-0.18f, 0.2f}, {0.18f, 0.08f}},
                      {"mask", 1.25f, {0, 0.2f}, {0, -0.16f}},
                      {"earphones", 1, {0, 0.2f}, {0, 0.01f}}};
  for (const Fit& fit : fits) {
    SCOPED_TRACE(fit.name);
    Enter();
    // Looks the piece up by name at each call, because the second call comes after Restart.
    const auto expectFitted = [&] {
      const auto& piece = PropertyOf<HeadgearInit>(fit.name);
      EXPECT_NEAR(piece.currentScale(), fit.scale, 1e-3f);
      EXPECT_NEAR(Distance(Vector2(piece.transform().TransformPoint({fit.anchor, 0})), kHead + fit.onHead), 0, 1e-3f);
    };
    PutOn(fit.name);
    expectFitted();
    Restart();
    expectFitted();

    auto& piece = PropertyOf<HeadgearInit>(fit.name);
    piece.TryUnsnap(false);
    Wait(0.25f);
    EXPECT_NEAR(piece.currentScale(), 1, 1e-3f);
  }
}

TEST_F(HeadgearTest, FitsAHeadThatIsScaled) {
  Enter(R"({"children": {"Head": {"scale": 0.8}}})");
  // The helmet's usual 1.25 times the head's 0.8 gives 1.
  EXPECT_NEAR(PutOn("helmet").currentScale(), 1, 1e-3f);
}

TEST_F(HeadgearTest, EarphonesWidenOnASmallerHeadToo) {
  Enter(R"({"children": {"Head": {"components": {"CharacterHead": {"_faceRadius": 0.26}}}}})");
  HeadgearInit& earphones = PutOn("earphones");
  const Transform& cup = earphones.entity().Find("Right")->transform();
  // The cup goes out by 0.1, from -0.4 to -0.5. The middle, of radius 0.3, widened by the same 0.1
  // is 0.4, which is the 4/3 checked next.
  EXPECT_NEAR(cup.localPosition().x, -0.5f, 1e-4f);
  EXPECT_NEAR(earphones.entity().Find("Front")->transform().localScale().x, 4.f / 3, 1e-4f);
  earphones.TryUnsnap(false);
  Wait(0.25f);
  // Compared exactly: taking the earphones off must bring back the very rest position, with no
  // rounding left over.
  EXPECT_EQ(cup.localPosition().x, -0.4f);
}

TEST_F(HeadgearTest, OnePiecePerPlaceAndNoGlassesUnderAHelmet) {
  Enter();
  for (const char* name : {"mask", "cap", "earphones", "glasses", "crown"}) PutOn(name);
  // The crown took the cap's place; the other kinds share the head.
  EXPECT_THAT(LoadOf(doll()), ElementsAre("glasses", "crown", "earphones", "mask"));
  PutOn("helmet");
  // The helmet replaces the crown and, through _removeGlasses, the glasses too.
  EXPECT_THAT(LoadOf(doll()), ElementsAre("helmet", "earphones", "mask"));
  PutOn("monocle");
  // It works the other way round as well: eyewear put on later pushes the helmet off.
  EXPECT_THAT(LoadOf(doll()), ElementsAre("monocle", "earphones", "mask"));
  Wait(1.5f);
  // Whatever was pushed off must have come to rest on a surface, not hang where the head was.
  for (const char* name : {"cap", "crown", "glasses", "helmet"}) EXPECT_TRUE(Object(name).IsSnappedToSurface()) << name;
}

TEST_F(HeadgearTest, AHelmetSurroundsTheHeadAndHidesTheHair) {
  Enter();
  PutOn("crown");
  PutOn("helmet");
  EXPECT_EQ(hair(), "Hiding");
  // A lesser z is nearer the viewer here, so the back lies behind the hair and the front before
  // the face.
  EXPECT_GT(Part("Back").position().z, Part("HairBack").position().z);
  EXPECT_LT(Part("Front").position().z, Part("InFrontOfFace").position().z);

  Restart();
  Step();
  // After a restart the hair is gone at once, without passing through "Hiding" again.
  EXPECT_EQ(hair(), "Off");
  const Transform& front = Part("Front");
  PropertyOf<HeadgearInit>("helmet").TryUnsnap(false);
  Step();
  EXPECT_EQ(hair(), "Shown");
  EXPECT_EQ(front.localPosition(), Vector3(0));
}

}  // namespace
}  // namespace Vozira
