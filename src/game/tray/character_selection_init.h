#pragma once

#include <array>

#include "game/tray/character_selection.h"
#include "game/tray/tray_tab.h"
#include "game/world/audio_track.h"
#include "game/world/scene_tap_detector.h"

namespace Vozira {

/// The running storage tray, in which the child parks dolls and things and takes them from room to room.
/// They stay live objects: shrunk, out of culling, and shown only while their tab is.
class CharacterSelectionInit final : public IStorageTray {
 public:
  CharacterSelectionInit(CharacterSelection& backing, const StorageTrayArgs& args);
  CharacterSelectionInit(const CharacterSelectionInit&) = delete;
  CharacterSelectionInit& operator=(const CharacterSelectionInit&) = delete;

  bool LoadObject(const LocationInTab& location, ObjectInit& object) override;
  /// The first tab.
  Option<TabId> fallbackTab() const override;
  void PostLoad(ObjectResolver& resolver) override;
  /// Also true, and changes no tab, for an object in any other special place.
  bool RemoveItem(ObjectInit& object, bool isImmediately) override;
  void OpenOrClose(bool open) override { _args.activeRx.Set(open); }
  bool isShut() const override { return !_areItemsVisible; }
  bool standsOpen() const override {
    return _areItemsVisible && _args.activeRx.value() && !_openCloseTween->isPlaying();
  }
  void LetGoOfWhatLeft() override;

 private:
  void SetupSliding();
  void SetupButton();
  void SetupClosing();
  void SetupHovering();
  void SetupScrolling();
  void SetupTabButtons();

  void Update();
  void BounceIntoRange() const;
  void FitCollidersToView() const;
  void CountContact(const CharacterSelectionTriggers::Contact& contact);
  /// Whether a dragged object is over the tray.
  bool IsHeldOver(const Handle<ObjectInit>& object) const;
  bool IsAnyHeldOver() const;

  void SelectTab(TrayTab& tab);
  void ShowSelectedTab();
  void Store(ObjectInit& object);
  /// What a finger took out of the tray by a part of it lands once that part is let go, unless the release placed it.
  static void LetFallOnceThePartIsLetGo(const PickUpData& drag);
  void TakeOutOfHouse(ObjectInit& object) const;
  void DoScalingTween(bool placedInUI, const ObjectInit& object) const;

  /// What a save puts on an object in the tray that no object in the tray carries, as when its carrier is gone.
  void FreeWhatNothingStoredCarries(const ObjectResolver& resolver);
  TrayTab* FindTab(const TabId& id);
  TrayTab& selectedTab() const { return *_selectedTabRx.value(); }
  bool IsShown(const TrayTab& tab) const { return _areItemsVisible && &tab == &selectedTab(); }
  ScrollView& scrollView() const { return *_part.scrollRect; }
  const ITracker& tracker() const { return _backing.tracker(); }

  CharacterSelection& _backing;
  StorageTrayArgs _args;
  CharacterSelectionWorldCanvasPart& _part;
  std::array<Handle<CharacterSelectionTriggers>, 2> _areas;
  std::vector<Handle<Entity>> _chestAreas;  ///< Drop areas that take things in while the tray is shut.
  TrayLayout _layout;
  std::vector<TrayTab> _tabs;  ///< Fixed once it is built.
  RxRef<TrayTab*> _selectedTabRx{nullptr};
  std::shared_ptr<TweenManager> _openCloseTween;
  bool _areItemsVisible = false;  ///< Also while it opens and closes.
  bool _bounces = false;
  SceneTapDetector _sceneTaps;
  std::vector<Handle<ObjectInit>> _contacts;  ///< An object is in it once for each of its parts in each area.
  std::shared_ptr<IAudioTrackControl> _storeSound;
  // Kept from frame to frame, so that a frame allocates nothing.
  std::vector<ObjectInit*> _stored;  ///< Those of the selected tab.
  std::vector<ObjectInit*> _held;    ///< The dragged objects that are over the tray.
};

}  // namespace Vozira
