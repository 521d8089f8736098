/*
 * Runs the boxes of the legal pages, whose text opens and closes at a tap. A tap starts a task
 * that waits for the input phase, flips the box, tells the listeners and, if links are wanted,
 * makes the text clickable. Whether the text's root is active is the only record of the open
 * state, so the flip and `isExpanded` both read it.
 */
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

void PopupPageBoxGroupSimple::Describe(Fields& fields) {
  fields.Add("_showHideRoot", _showHideRoot).Required();
  fields.Add("_expandableText", _expandableText).Required();
  fields.Add("_regularSymbol", _regularSymbol).Required();
  fields.Add("_expandedSymbol", _expandedSymbol).Required();
  fields.Add("_button", _button).Required();
}

void PopupPageBoxGroupSimple::Init(Handle<IKidLock> kidLock) {
  Wire(kidLock, true);
  SetNewState(false);
}

void PopupPageBoxGroupSimple::Wire(Handle<IKidLock> kidLock, bool needTextLinkHandler) {
  _kidLock = kidLock;
  _needToAddLinkHandler = needTextLinkHandler;
  // The toggle waits for the next frame, so it is bound to the box and ends with it.
  _button->onClick().Subscribe(tracker(), [this] { _toggle.Start(lifetime(), ChangeVisibility()); });
}

// The state is read after the wait, so the flip starts from what the box shows at that moment.
// Listeners are told after the flip and can measure the new state.
Task<> PopupPageBoxGroupSimple::ChangeVisibility() {
  co_await Yield(Phase::Input);
  SetNewState(!_showHideRoot->activeSelf());
  _visibilityChanged.Push();
  // The first toggle adds the handler, and the kept handle stops later toggles from adding a
  // second one.
  if (_needToAddLinkHandler && !_maybeLinkHandler) AddLinkHandler();
}

void PopupPageBoxGroupSimple::SetNewState(bool isTextExpanded) {
  _showHideRoot->SetActive(isTextExpanded);
  _regularSymbol->SetActive(!isTextExpanded);
  _expandedSymbol->SetActive(isTextExpanded);
}

void PopupPageBoxGroupSimple::AddLinkHandler() {
  _expandableText->SetTouchTarget(true);
  _maybeLinkHandler = Handle<RichTextLinkHandler>(_expandableText->entity().AddComponent<RichTextLinkHandler>());
  // The lambda holds its own copy of the gate's handle and needs nothing from the box.
  tracker().Track(_maybeLinkHandler->onLinkClicked().Subscribe(
      [kidLock = _kidLock](const std::string& id) { OpenLinkBehindGate(kidLock, id); }));
}

void PopupPageBoxGroup::Describe(Fields& fields) {
  PopupPageBoxGroupSimple::Describe(fields);
  fields.Add("_headerLocalized", _headerLocalized).Required();
  fields.Add("_expandableLocalized", _expandableLocalized).Required();
}

// Unlike the simple box, this one does not force itself closed.
void PopupPageBoxGroup::Init(const BoxGroupFilling& filling, Handle<IKidLock> kidLock) {
  _headerLocalized->ReTranslateWithKey(filling.header);
  _expandableLocalized->ReTranslateWithKey(filling.textBlock);
  Wire(kidLock, filling.needTextLinkHandler);
}

}  // namespace Brimvale
