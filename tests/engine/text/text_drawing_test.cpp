/*
 * Renders text and judges it by the pixels of a screenshot. The text under test has a colour that
 * nothing else in the picture uses, so the box around that colour tells where it was drawn.
 * Layout, batching, link lookup and world placement are thereby checked through the whole drawing
 * path.
 */
#include "engine/text/text_mesh.h"
#include "engine/ui/text.h"
#include "support/ui_test.h"

namespace Engine {
namespace {

using TextDrawingTest = UiTest;

/// The smallest rectangle of pixels that holds all of one colour.
Rect Extent(const Pixmap& picture, Color color) {
  // Only exact matches count. Edge pixels blended with the background are left out, so the box can
  // be a little smaller than the glyphs and the tests allow a few pixels.
  const Color32 wanted = Color32::From(color);
  // If no pixel matches, min stays at plus and max at minus infinity, which gives a negative
  // width. The world text test relies on that to see that nothing is in view.
  Vector2 min(kInfinity), max(-kInfinity);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; const Color32& pixel : picture.Row(y)) {
      // x is raised before the test so that skipped pixels count as well. The current pixel
      // therefore spans x - 1 to x.
      if (++x; pixel != wanted) continue;
      min = glm::min(min, Vector2(x - 1, y));
      max = glm::max(max, Vector2(x, y + 1));
    }
  }
  return Rect::FromMinMax(min, max);
}

TEST_F(TextDrawingTest, ParagraphsInFiveLanguages) {
  const Entity& canvas = BuildCanvas(R"("Page": {
    "components": {"Image": {"color": "#fffaf0"},
                   "ColumnLayout": {"padding": 30, "spacing": 14, "stretch": true, "alignment": "UpperLeft"}},
    "children": {
      "Title": {"components": {"Text": {"text": "Zibo Lantern Town", "fontSize": 72, "bold": true}, "Shadow": {}}},
      "English": {"components": {"Text": {"alignment": "UpperLeft", "fontSize": 34, "text":
        "Children <b>cook, garden and dress up</b> in a house of <size=150%>4</size> floors. Grown-ups find the <link=\"privacy\"><u><color=#2070d0>privacy policy</color></u></link> behind a gate. <size=18>No small print hides here.</size>"}}},
      "Russian": {"components": {"Text": {"alignment": "UpperLeft", "fontSize": 34, "color": "#a03020", "text":
        "Дети готовят, ухаживают за садом и наряжаются в четырёхэтажном доме. <b>Съешь ещё</b> этих мягких булок!"}}},
      "Lithuanian": {"components": {"Text": {"alignment": "UpperCenter", "fontSize": 33.5, "text":
        "Vaikai gamina valgį, prižiūri sodą ir puošiasi keturių aukštų name. Įlinkdama špaga sublykčiojusi pragręžė arbūzą."}}},
      "Turkish": {"components": {"Text": {"alignment": "UpperRight", "fontSize": 34, "text":
        "Çocuklar dört katlı evde yemek pişirir, bahçeyle uğraşır. İyi fikir: pijamalı hasta yağız şoföre çabucak güvendi."}}},
      "Arabic": {"components": {"Text": {"alignment": "UpperLeft", "fontSize": 34, "color": "#106040", "text":
        "مرحبًا بكم في Zibo Lantern Town! يطبخ الأطفال ويلعبون في بيت من 4 طوابق (للأعمار من 3 إلى 10 سنوات). <b>سياسة الخصوصية</b> متاحة للآباء منذ 2026."}}}}})");
  const Pixmap picture = Screenshot();
  // Six texts, a shadow and an image have to share draws; one draw per text would already exceed
  // the limit.
  EXPECT_LE(Use<RenderSystem>().drawCalls(), 4);

  const Rect russian = Extent(picture, Color::FromRgb(0xa03020));
  EXPECT_NEAR(russian.xMin(), 30, 5);
  EXPECT_LT(russian.xMax(), 970);
  // Also aligned UpperLeft, yet it ends at the right margin, because alignment is mirrored for a
  // paragraph that reads from right to left.
  EXPECT_NEAR(Extent(picture, Color::FromRgb(0x106040)).xMax(), 970, 5);
  // The centre of the box lies on the link only while the link stays on one line, so keep that in
  // mind when changing the text or its size.
  const Vector2 link = Extent(picture, Color::FromRgb(0x2070d0)).center();
  EXPECT_EQ(Get<Text>(canvas, "Page/English").LinkAt(link, nullptr), Some<std::string>("privacy"));
}

TEST_F(TextDrawingTest, WorldTextFollowsItsEntityAndItsText) {
  AddCamera();
  auto& display =
      Build(R"({"position": [2, 1], "components": {"TextMesh": {"text": "8", "fontSize": 1, "color": "#ff0000"}}})")
          .RequireComponent<TextMesh>();
  const Rect one = Extent(Screenshot(), Color::kRed);
  // The point (2, 1) landing on pixel (700, 600) fits 100 pixels per unit around a centre of (500,
  // 500). At x = 6 the middle of the text is then near pixel 1100.
  EXPECT_LT(Distance(one.center(), Vector2(700, 600)), 6);
  EXPECT_NEAR(one.height, 70, 6);

  // Only a longer text reaches into view from here.
  display.transform().SetPosition({6, 1, 0});
  EXPECT_LT(Extent(Screenshot(), Color::kRed).width, 0);
  display.SetText("88888888");
  EXPECT_GT(Extent(Screenshot(), Color::kRed).width, one.width);
}

}  // namespace
}  // namespace Engine
