/*
 * Builds an information popup for grown-ups from a data asset that lists blocks, headers, lines
 * with icons and spaces. Show hides the model views that lie in the popup, and AddEntry clones the
 * fitting model for each entry and fills it. The clones belong to the tracker of the showing, so
 * the popup can be opened again with other data. Texts are translated at the moment they are
 * filled in and do not follow a later change of language.
 */
#include "services/parents/grown_ups_popup.h"

#include "engine/content/fields.h"
#include "engine/content/template.h"
#include "services/language/localized_text.h"
#include "toolkit/tween/tween_manager.h"

namespace Brimvale {

void GrownUpsText::Describe(Fields& fields) {
  fields.Add("_translate", _translate);
  fields.Add("_text", _text);
}

// `_text` is a key only if `_translate` is set; otherwise it is the literal text and needs no
// table.
std::vector<CustomError> GrownUpsText::Validate() const {
  return _translate ? LocalizedString(_text).Validate() : std::vector<CustomError>{};
}

std::string GrownUpsText::Shown() const {
  if (!_translate) return _text;
  const Option<Translation> translation = LocalizedText::TranslateStatic(_text);
  return translation ? translation->text : "???" + _text;
}

void GrownUpsTextBlock::Describe(Fields& fields) {
  GrownUpsText::Describe(fields);
  fields.Add("_prefix", _prefix);
  fields.Add("_backgroundColor", _backgroundColor);
}

void GrownUpsTextWithIcon::Describe(Fields& fields) {
  fields.Add("_icon", _icon).Required();
  GrownUpsText::Describe(fields);
}

void GrownUpsSpace::Describe(Fields& fields) { fields.Add("_space", _space); }

void GrownUpsV2Data::Describe(Fields& fields) {
  fields.Add("_icon", _icon).Required();
  fields.Add("_datas", _datas).NonEmpty();
}

void GrownUpsV2Text::Describe(Fields& fields) {
  fields.Add("_text", _text).Required();
  fields.Add("_background", _background).Required();
}

void GrownUpsV2IconAndText::Describe(Fields& fields) {
  fields.Add("_icon", _icon).Required();
  fields.Add("_text", _text).Required();
}

void GrownUpsV2Popup::Describe(Fields& fields) {
  fields.Add("_icon", _icon).Required();
  fields.Add("_closeButton", _closeButton).Required();
  fields.Add("_textBlockTemplate", _textBlockTemplate).Required();
  fields.Add("_textHeaderTemplate", _textHeaderTemplate).Required();
  fields.Add("_textWithIconTemplate", _textWithIconTemplate).Required();
  fields.Add("_spaceTemplate", _spaceTemplate).Required();
  fields.Add("_tweenManager", _tweenManager).Required();
}

// The data reference moves into the show callback, which keeps it at hand until the popup is
// shown.
PopupRef<Unit> GrownUpsV2Popup::AsPopup(AssetRef<GrownUpsV2Data> data) {
  const Handle self(this);
  return PopupWrapper<Unit>::Create({
      .debugName = "GrownUpsV2Popup",
      .hideInstantly = [self] { self->_tweenManager->manager().stopAndResetToStart(); },
      .show = [self, data = std::move(data)](
                  const ITracker& showing,
                  const PopupWrapper<Unit>::OnResult& close) { return self->Show(*data, showing, close); },
      .closeWithResult = [self](const Option<Unit>&) { return PlayToEnd(self->_tweenManager->manager(), false); },
      .defaultResult = Unit{},
  });
}

Future<> GrownUpsV2Popup::Show(const GrownUpsV2Data& data, const ITracker& showing,
                               const PopupWrapper<Unit>::OnResult& close) {
  _icon->SetSprite(data.icon());
  // The models serve only as patterns. Left active, they would appear among the entries with their
  // placeholder content.
  for (Entity* model : {&_textBlockTemplate->entity(), &_textHeaderTemplate->entity(), &_textWithIconTemplate->entity(),
                        &_spaceTemplate->entity()}) {
    model->SetActive(false);
  }
  for (const auto& entry : data.datas()) AddEntry(*entry, showing);
  // Unit carries no information: closing is the only answer this popup can give.
  _closeButton->Apply(UIButton::Data::OnClick([close] { close(Unit{}); }), showing);
  return PlayToEnd(_tweenManager->manager());
}

void GrownUpsV2Popup::AddEntry(const GrownUpsEntry& entry, const ITracker& showing) {
  const auto cloneOf = [&showing]<class View>(const View& model) -> View& {
    // The clone goes under the model's own parent, and has to be made active because Show has just
    // switched the model off.
    Entity& clone = Clone(model.entity(), {.parent = model.entity().parent(), .active = true});
    // Removes the clone when the showing ends, or the next showing would add its entries to the
    // old ones. The handle is tested because the clone may have been destroyed earlier, for
    // instance along with the popup.
    showing.Track([instance = Handle(clone)] {
      if (instance) instance->Destroy();
    });
    return clone.RequireComponent<View>();
  };
  // The entry's dynamic type picks the model. An entry that matches none of the four adds nothing.
  if (const auto* block = dynamic_cast<const GrownUpsTextBlock*>(&entry)) {
    auto& view = cloneOf(*_textBlockTemplate);
    // The prefix is put in front as it stands; only the rest is translated.
    view.text().SetText(block->prefix() + block->Shown());
    // Without a colour the background becomes fully transparent, so no colour of the model shows
    // through.
    view.background().SetColor(block->backgroundColor().GetOrElse(Color{0, 0, 0, 0}));
  } else if (const auto* header = dynamic_cast<const GrownUpsTextHeader*>(&entry)) {
    cloneOf(*_textHeaderTemplate).SetText(header->Shown());
  } else if (const auto* line = dynamic_cast<const GrownUpsTextWithIcon*>(&entry)) {
    auto& view = cloneOf(*_textWithIconTemplate);
    view.icon().SetSprite(line->icon());
    view.text().SetText(line->Shown());
  } else if (const auto* space = dynamic_cast<const GrownUpsSpace*>(&entry)) {
    // A space has no content, only a preferred height that the layout is to give it.
    cloneOf(*_spaceTemplate).SetPreferred(UiAxis::Vertical, Some(space->space()));
  }
}

}  // namespace Brimvale
