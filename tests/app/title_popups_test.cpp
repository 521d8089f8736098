// What the title shows over itself stays on the title: raced against every way into the house, in every order within
// a frame and the next, a popup of the title is gone once the house is in view, and on the title it can be closed.
#include <gmock/gmock.h>

#include "engine/system/settings_store.h"
#include "services/promo/promo_popup.h"
#include "whole_house.h"

namespace Vozira {
namespace {

/// A popup of the title, by its close button, and whether a tap on the dim around it closes it too.
struct TitlePopup {
  std::string close;
  bool closesOnItsDim = true;
};

/// The grown-ups' page keeps a tap beside it from the title, and closes only by its cross.
const std::map<std::string, TitlePopup> kTitlePopups{
    {"ClearSavePopup", {"ClearSavePopup/Panel/Keep"}},
    {"PromoPopup", {"PromoPopup/Panel/Close"}},
    {"GrownUpsPopup", {"GrownUpsPopup/Panel/Close", false}},
};

/// One thing of a race: a finger on a target, lifted in a frame of the race, or the back key pressed in it.
struct Move {
  std::string target;  ///< Empty for the back key.
  int frame = 0;
};

class TitlePopupsTest : public testing::TestWithParam<const char*> {
 protected:
  TitlePopupsTest() { _house.app.platform().screen().SetSize(ParseScreenSize(GetParam())); }

  /// Starts the app again on its title, offering the promo if asked, and waits until the title can be touched.
  void StartOnTitle(bool offersThePromo) {
    if (_app.isRunning()) _app.Quit();
    SettingsStore settings(_app.platform().files());
    Play::MarkNoticesSeen(settings);
    if (offersThePromo) settings.SetInt(Brimvale::PromoPopup::TIMES_SHOWN_KEY, 0);
    settings.Save();
    _player.StartApp();
    _player.Do(offersThePromo ? "until tappable PromoPopup/Panel/Go" : "until tappable GrownUpsButton");
    _app.Wait(1);
  }

  void ToFloorSelection() {
    _player.Do("tap PlayButton");
    _player.Do("until tappable ResetButton");
    _app.Wait(0.5);
  }

  /// Every finger goes down at once, on where its target is now, if it is there; each lifts, in the order given, in its
  /// frame.
  void Race(const std::vector<Move>& moves) {
    std::vector<Option<Vector2>> at;
    for (std::size_t finger = 0; finger < moves.size(); ++finger) {
      const std::string& target = moves[finger].target;
      at.push_back(target.empty() ? None : AimIfThere(target));
      if (at.back()) _app.platform().FingerDown(static_cast<int>(finger), *at.back());
    }
    _app.Step(3);
    const int last = std::ranges::max(moves, {}, &Move::frame).frame;
    for (int frame = std::ranges::min(moves, {}, &Move::frame).frame; frame <= last; ++frame) {
      for (std::size_t finger = 0; finger < moves.size(); ++finger) {
        if (moves[finger].frame != frame) continue;
        if (moves[finger].target.empty()) {
          _app.platform().PressBack();
        } else if (at[finger]) {
          _app.platform().FingerUp(static_cast<int>(finger), *at[finger]);
        }
      }
      _app.Step();
    }
  }

  /// Once the race has settled: in the house no popup of the title is left over it, and the grown-ups' question goes
  /// with the back key; on the title, once the back key has asked whether to leave and taken it back, the popup that it
  /// shows has its close button free and closes at a tap on its dim.
  void Judge(const std::string& race) {
    _app.Wait(4);
    if (Play::FindEntities("PlayButton").empty()) {
      EXPECT_TRUE(std::ranges::any_of(Play::AllEntities(),
                                      [](const Entity* each) { return each->GetComponent<FloorManager>() != nullptr; }))
          << race << ": neither the title nor the house is there";
      EXPECT_FALSE(WholeHouse::IsAPopupShown()) << race << ": a popup of the title stays over the house";
      if (IsActive("KidLock/Panel")) {
        _player.Do("back");
        _app.Wait(1);
        EXPECT_FALSE(IsActive("KidLock/Panel")) << race << ": the back key leaves the grown-ups' question";
      }
      return;
    }
    _player.Do("back");
    _app.Wait(0.5);
    if (IsActive("BackPanel/ExitDialog")) {
      _player.Do("back");
      _app.Wait(0.5);
    }
    EXPECT_FALSE(IsActive("BackPanel/ExitDialog")) << race << ": the back key does not shut its question";
    for (const auto& [name, popup] : kTitlePopups) {
      if (!IsActive(name)) continue;
      EXPECT_TRUE(_player.Holds("tappable " + popup.close)) << race << ": the close of " << name << " is covered";
      _player.Do(popup.closesOnItsDim ? "tap 50%,2%" : "tap " + popup.close);  // The dim above the popup.
      _app.Wait(1);
      EXPECT_FALSE(IsActive(name)) << race << ": " << name << " stays after a tap on its "
                                   << (popup.closesOnItsDim ? "dim" : "close");
    }
    EXPECT_FALSE(WholeHouse::IsAPopupShown()) << race << ": a popup of the title stays";
  }

  /// Where a finger would touch it, if it is there and in view.
  static Option<Vector2> AimIfThere(const std::string& target) {
    if (Play::FindEntities(target).empty()) return None;
    try {
      return Some(Play::Aim(target));
    } catch (const Play::ScriptError&) {
      return None;
    }
  }

  /// Whether the piece of the title is there, and no other covers it.
  bool IsTappable(const std::string& name) {
    return !Play::FindEntities(name).empty() && _player.Holds("tappable " + name);
  }

  /// Whether it comes to be so within a second.
  bool SoonTappable(const std::string& name) {
    for (int frame = 0; frame < 60; ++frame, _app.Step()) {
      if (IsTappable(name)) return true;
    }
    return false;
  }

  static bool IsActive(std::string_view name) {
    return std::ranges::any_of(Play::FindEntities(name), [](const Entity* each) { return each->activeInHierarchy(); });
  }

  WholeHouse::PlayedApp _house;
  HeadlessApp& _app = _house.app;
  Play::Player& _player = _house.player;
};

// The reset button and a storey button, lifted up to two frames apart either way, by the first finger or the second;
// and the back key pressed with either.
TEST_P(TitlePopupsTest, TheResetDialogRacedAgainstAStoreyButtonStaysOnTheTitle) {
  for (int apart = -2; apart <= 2; ++apart) {
    for (const bool resetFirst : {true, false}) {
      for (const bool withBack : {false, true}) {
        StartOnTitle(false);
        ToFloorSelection();
        std::vector<Move> moves{{"Corners/ResetButton", 0}, {"Storey0Left", apart}};
        if (!resetFirst) std::swap(moves[0], moves[1]);
        if (withBack) moves.push_back({"", 0});
        Race(moves);
        Judge(fmt::format("{}, reset {} {} frames {}, {}", GetParam(),
                          resetFirst ? "by the first finger" : "by the second", std::abs(apart),
                          apart < 0 ? "after the storey" : "before it", withBack ? "back with it" : "no back"));
      }
    }
  }
}

// The promo's way into the house waits a moment after its button, in which the title still answers: the reset dialog
// some frames after its button comes, with the back key about then, and the back key about the promo's button.
TEST_P(TitlePopupsTest, WhatTheTitleOpensAfterThePromosButtonGoesBeforeTheHouse) {
  for (const int after : {0, 1, 2, 4, 7, 11, 16, 30}) {
    StartOnTitle(true);
    _player.Do("tap PromoPopup/Panel/Go");
    if (SoonTappable("PlayButton")) _player.Do("tap PlayButton");
    if (SoonTappable("Corners/ResetButton")) {
      _app.Step(after);
      Race({{"Corners/ResetButton", 0}, {"", after % 3 - 1}});
    }
    Judge(fmt::format("{}, the reset dialog {} frames after its button came", GetParam(), after));

    StartOnTitle(true);
    Race({{"PromoPopup/Panel/Go", 0}, {"", after % 4 - 1}});
    Judge(fmt::format("{}, the back key {} frames after the promo's button", GetParam(), after % 4 - 1));
  }
}

// On the way from the title to the storeys the grown-ups' button slides away as the storeys' buttons come: the two,
// lifted together or a frame apart, and the grown-ups' question answered wherever it then stands.
TEST_P(TitlePopupsTest, TheGrownUpsPageRacedAgainstAStoreyButtonStaysOnTheTitle) {
  for (int after = 0; after <= 36; after += 6) {
    for (const int apart : {0, 1}) {
      StartOnTitle(false);
      _player.Do("tap PlayButton");
      _app.Step(after);
      Race({{"GrownUpsButton", 0}, {"Storey0Left", apart}});
      if (SoonTappable("KidLock/Panel/1")) _player.Do("answer gate");
      Judge(fmt::format("{}, the grown-ups' button {} frames into the way to the storeys, {} before a storey's",
                        GetParam(), after, apart));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryShapeOfScreen, TitlePopupsTest, testing::Values("1024x768", "1280x720", "2520x1080"));

}  // namespace
}  // namespace Vozira
