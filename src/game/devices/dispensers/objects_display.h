#pragma once

#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tweening/ease.h"
#include "engine/ui/text.h"
#include "reactive/rx_ref.h"

namespace Vozira {

/// The little screen of a dispenser, which shows one picture of several. The choice is not saved.
class ObjectsDisplay final : public Component {
 public:
  /// Tells which picture is shown, out of how many.
  struct CounterDisplay {
    enum class DisplayType { SelectedAnyIndexFromTotal = 0 };

    void Describe(Fields& fields);
    void Apply(int left, int right) const;

    Handle<Text> text;
    std::string format;  ///< With {0} and {1}.
    DisplayType displayType = DisplayType::SelectedAnyIndexFromTotal;
  };

  void Describe(Fields& fields) override;
  /// Shows the first. There must be one.
  void Initialize(std::vector<AssetRef<Sprite>> sprites);

  /// It changes as a scroll begins.
  IRxVal<int> currentIndex() const { return _currentIndex; }
  // Both wrap around, and end when the new picture is in place.
  Task<> ScrollToTheLeft() { return Scroll(_leftPosition, _rightPosition, GetNewSpriteAndUpdateIndex(-1)); }
  Task<> ScrollToTheRight() { return Scroll(_rightPosition, _leftPosition, GetNewSpriteAndUpdateIndex(1)); }

 private:
  int count() const { return static_cast<int>(_sprites.size()); }
  AssetRef<Sprite> GetNewSpriteAndUpdateIndex(int step);
  Task<> Scroll(Handle<Transform> disappearAt, Handle<Transform> appearAt, AssetRef<Sprite> sprite);
  Task<> SlideTo(Handle<Transform> goal, Ease ease);

  Handle<Transform> _leftPosition;
  Handle<Transform> _rightPosition;
  Handle<Transform> _centerPosition;
  Handle<SpriteRenderer> _movingPart;
  float _tweenDuration = 0.2f;  ///< Of each half of a scroll.
  Ease _appearEase = Ease::InQuad;
  Ease _disappearEase = Ease::InQuad;
  Option<CounterDisplay> _maybeCounterDisplay;

  std::vector<AssetRef<Sprite>> _sprites;
  RxRef<int> _currentIndex{0};
};

}  // namespace Vozira
