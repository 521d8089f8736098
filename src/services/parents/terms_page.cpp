/*
 * Sets up the terms of use: sizes its header, titles and text by the screen's shape and puts its
 * links behind the gate, after the base class has been initialized.
 */
#include "services/parents/terms_page.h"

#include "engine/content/fields.h"

namespace Brimvale {

void PopupToS::Describe(Fields& fields) {
  SubscriptionPagePopup::Describe(fields);
  fields.Add("_headerTextSize", _headerTextSize);
  fields.Add("_titleTextSize", _titleTextSize);
  fields.Add("_regularTextSize", _regularTextSize);
  fields.Add("_header", _header).Required();
  fields.Add("_titles", _titles);
  fields.Add("_regularText", _regularText);
  fields.Add("_allLinkHandles", _allLinkHandles);
}

void PopupToS::Initialize(const PageArgs& args, std::function<void()> onClose) {
  SubscriptionPagePopup::Initialize(args, std::move(onClose));
  // One ratio serves all three ranges: at 0.5 the defaults give 65 for the header, 47.5 for titles
  // and 42.5 for text.
  const float t = args.relativeAspectRatio;
  _header->SetFontSize(_headerTextSize.Lerp(t));
  SetFontSizes(_titles, _titleTextSize.Lerp(t));
  SetFontSizes(_regularText, _regularTextSize.Lerp(t));
  OpenLinksBehindGate(_allLinkHandles, args.kidLock);
}

}  // namespace Brimvale
