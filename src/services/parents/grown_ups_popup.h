#pragma once

#include <memory>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/validation.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "services/popups/popup_wrapper.h"
#include "toolkit/tween/sway_tween_manager_v2.h"
#include "toolkit/ui/ui_button.h"

namespace Brimvale {

/// One line of the grown-ups' page, of one of the kinds below.
class GrownUpsEntry {
 public:
  virtual ~GrownUpsEntry() = default;
  virtual void Describe(Fields&) {}
};

/// A text that is a key of the language tables unless `_translate` is off.
class GrownUpsText : public GrownUpsEntry, public ICustomValidation {
 public:
  void Describe(Fields& fields) override;
  std::vector<CustomError> Validate() const override;
  /// The words to show.
  std::string Shown() const;

 private:
  bool _translate = true;
  std::string _text;
};

/// A paragraph, on a colour of its own if it has one.
class GrownUpsTextBlock final : public GrownUpsText {
 public:
  void Describe(Fields& fields) override;
  const std::string& prefix() const { return _prefix; }  ///< Never translated.
  Option<Color> backgroundColor() const { return _backgroundColor; }

 private:
  std::string _prefix;
  Option<Color> _backgroundColor;
};

/// A heading.
class GrownUpsTextHeader final : public GrownUpsText {};

/// A line beside a picture.
class GrownUpsTextWithIcon final : public GrownUpsText {
 public:
  void Describe(Fields& fields) override;
  const AssetRef<Sprite>& icon() const { return _icon; }

 private:
  AssetRef<Sprite> _icon;
};

/// Room between two lines.
class GrownUpsSpace final : public GrownUpsEntry {
 public:
  void Describe(Fields& fields) override;
  float space() const { return _space; }

 private:
  float _space = 0;  ///< In drawing units.
};

/// What the grown-ups' page says, in order.
class GrownUpsV2Data final : public Asset {
 public:
  void Describe(Fields& fields) override;
  const AssetRef<Sprite>& icon() const { return _icon; }
  const std::vector<std::shared_ptr<GrownUpsEntry>>& datas() const { return _datas; }

 private:
  AssetRef<Sprite> _icon;
  std::vector<std::shared_ptr<GrownUpsEntry>> _datas;
};

/// The model of a paragraph.
class GrownUpsV2Text final : public Component {
 public:
  void Describe(Fields& fields) override;
  Text& text() const { return *_text; }
  Image& background() const { return *_background; }

 private:
  Handle<Text> _text;
  Handle<Image> _background;
};

/// The model of a line with a picture.
class GrownUpsV2IconAndText final : public Component {
 public:
  void Describe(Fields& fields) override;
  Image& icon() const { return *_icon; }
  Text& text() const { return *_text; }

 private:
  Handle<Image> _icon;
  Handle<Text> _text;
};

/// The page for parents behind the gate: a picture, a column of lines, and a close button.
class GrownUpsV2Popup final : public Component {
 public:
  void Describe(Fields& fields) override;
  PopupRef<Unit> AsPopup(AssetRef<GrownUpsV2Data> data);

 private:
  Future<> Show(const GrownUpsV2Data& data, const ITracker& showing, const PopupWrapper<Unit>::OnResult& close);
  void AddEntry(const GrownUpsEntry& entry, const ITracker& showing);

  Handle<Image> _icon;
  Handle<UIButton> _closeButton;
  Handle<GrownUpsV2Text> _textBlockTemplate;
  Handle<Text> _textHeaderTemplate;
  Handle<GrownUpsV2IconAndText> _textWithIconTemplate;
  Handle<LayoutElement> _spaceTemplate;
  Handle<SwayTweenManagerV2> _tweenManager;
};

}  // namespace Brimvale
