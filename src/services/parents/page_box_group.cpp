#include "services/parents/page_box_group.h"

#include "engine/async/waits.h"
#include "engine/content/fields.h"
#include "services/parents/links_library.h"

namespace Brimvale {

void BoxGroupFilling::Describe(Fields& fields) {
  fields.Add("header", header);
  fields.Add("textBlock", textBlock);
  fields.Add("needTextLinkHandler", needTextLinkHandler);
}

void PopupPageBoxGroup::Describe(Fields& fields) {
  fields.Add("_showHideRoot", _showHideRoot).Required();
  fields.Add("_headerLocalized", _headerLocalized).Required();
  fields.Add("_expandableLocalized", _expandableLocalized).Required();
  fields.Add("_regularSymbol", _regularSymbol).Required();
  fields.Add("_expandedSymbol", _expandedSymbol).Required();
  fields.Add("_button", _button).Required();
}

void PopupPageBoxGroup::Init(const BoxGroupFilling& filling, Handle<IKidLock> kidLock) {
  _kidLock = std::move(kidLock);
  _headerLocalized->ReTranslateWithKey(filling.header);
  _expandableLocalized->ReTranslateWithKey(filling.textBlock);
  _needToAddLinkHandler = filling.needTextLinkHandler;
  // The toggle waits for the next frame, so it is bound to the box and ends with it.
  _button->onClick().Subscribe(tracker(), [this] { _toggle.Start(lifetime(), ChangeVisibility()); });
}

Task<> PopupPageBoxGroup::ChangeVisibility() {
  co_await Yield(Phase::Input);
  SetNewState(!_showHideRoot->activeSelf());
  _visibilityChanged.Push();
  if (_needToAddLinkHandler && !_maybeLinkHandler) AddLinkHandler();
}

void PopupPageBoxGroup::SetNewState(bool isTextExpanded) {
  _showHideRoot->SetActive(isTextExpanded);
  _regularSymbol->SetActive(!isTextExpanded);
  _expandedSymbol->SetActive(isTextExpanded);
}

void PopupPageBoxGroup::AddLinkHandler() {
  Entity& text = _expandableLocalized->entity();
  text.RequireComponent<Text>().SetTouchTarget(true);
  _maybeLinkHandler = Handle<RichTextLinkHandler>(text.AddComponent<RichTextLinkHandler>());
  tracker().Track(_maybeLinkHandler->onLinkClicked().Subscribe(
      [kidLock = _kidLock](const std::string& id) { OpenLinkBehindGate(kidLock, id); }));
}

}  // namespace Brimvale
