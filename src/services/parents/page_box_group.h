#pragma once

#include <string>

#include "core/subject.h"
#include "engine/ui/text.h"
#include "services/contracts/kid_lock.h"
#include "services/language/localized_text.h"
#include "toolkit/ui/rich_text_link_handler.h"
#include "toolkit/ui/ui_button.h"

namespace Brimvale {

/// What one box of a legal page says: keys of its title and of its text, which may hold links.
struct BoxGroupFilling {
  LocalizedString header;
  LocalizedString textBlock;
  bool needTextLinkHandler = false;

  void Describe(Fields& fields);
};

/// A box of a legal page whose title opens and closes its text, which says what its template says. Links in the text
/// open behind the parental gate, from the first opening on.
class PopupPageBoxGroupSimple : public Component {
 public:
  void Describe(Fields& fields) override;
  /// Wires the box, closed, for as long as it lasts.
  void Init(Handle<IKidLock> kidLock);
  /// After each opening or closing, once the box has its new size.
  IRxObservable<> visibilityChanged() const { return _visibilityChanged; }
  bool isExpanded() const { return _showHideRoot->activeSelf(); }

 protected:
  /// Wires the box in the state that its template has.
  void Wire(Handle<IKidLock> kidLock, bool needTextLinkHandler);

 private:
  Task<> ChangeVisibility();
  void SetNewState(bool isTextExpanded);
  void AddLinkHandler();

  Handle<Entity> _showHideRoot;
  Handle<Text> _expandableText;
  Handle<Entity> _regularSymbol;
  Handle<Entity> _expandedSymbol;
  Handle<UIButton> _button;

  Subject<> _visibilityChanged;
  bool _needToAddLinkHandler = true;
  Handle<IKidLock> _kidLock;
  Handle<RichTextLinkHandler> _maybeLinkHandler;
  TaskSlot _toggle;
};

/// A box of a legal page that takes its title and text from a filling.
class PopupPageBoxGroup final : public PopupPageBoxGroupSimple {
 public:
  void Describe(Fields& fields) override;
  /// Fills the box, for as long as it lasts.
  void Init(const BoxGroupFilling& filling, Handle<IKidLock> kidLock);

 private:
  Handle<LocalizedText> _headerLocalized;
  Handle<LocalizedText> _expandableLocalized;
};

}  // namespace Brimvale
