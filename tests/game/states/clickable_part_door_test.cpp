/*
 * Checks when a ClickablePartDoorInit flips its opened state: after its click actions have run,
 * but not after blocked actions of its own.
 */
#include "game/states/clickable_part_door.h"

#include "support/game_test.h"

namespace Vozira {
namespace {

using ClickablePartDoorTest = GameTest;

TEST_F(ClickablePartDoorTest, OnlyAClickThatMovesTheLeafFlipsIt) {
  const std::string click = R"("_clickActions": {"type": "Clickable",
    "actions": [{"type": "Note", "text": "swing", "seconds": 1}]})";
  const auto load = [&](const char* id, const std::string& fields) {
    return std::pair<std::string, std::string>(
        id, Thing("{}", R"({"components": {"ClickablePartDoor": {)" + fields + "}}}"));
  };
  Load({load("locked", click + R"(, "_maybeBlockedClickActions": [{"type": "Note", "text": "rattle"}])"),
        load("plain", click)});

  for (const auto& [id, opens] : {std::pair("locked", false), std::pair("plain", true)}) {
    ObjectInit& object = Object(id);
    const auto door =
        std::make_shared<ClickablePartDoorInit>(object.entity().RequireComponent<ClickablePartDoor>(), object);
    // Both doors are blocked, yet "plain" has no blocked actions, so it runs its click actions and
    // opens.
    door->SetBlocked(true);
    door->Start(commonArgs(), false);
    // Comes while the first start is still running and must be ignored, or "plain" would flip
    // twice and end shut.
    door->Start(commonArgs(), false);
    EXPECT_FALSE(door->IsOpened().value());
    Wait(1.1f);
    EXPECT_EQ(door->IsOpened().value(), opens) << id;

    door->SetBlocked(false);
    // An immediate start flips the door without any wait.
    door->Start(commonArgs(), true);
    EXPECT_EQ(door->IsOpened().value(), !opens) << id;
  }
}

}  // namespace
}  // namespace Vozira
