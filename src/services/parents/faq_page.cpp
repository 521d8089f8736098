/*
 * Fills the questions page with one box for each configured entry, then adds an empty strip below
 * them. The base class is initialised first, and every box reports changes of its visibility back
 * to the page.
 */
#include "services/parents/faq_page.h"

#include "engine/content/fields.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace Brimvale {

void PopupFAQ::Describe(Fields& fields) {
  SubscriptionPagePopup::Describe(fields);
  fields.Add("_boxGroupTemplate", _boxGroupTemplate).Required();
  fields.Add("_boxGroupRoot", _boxGroupRoot).Required();
  fields.Add("_boxGroups", _boxGroups);
}

// Each call adds a full set of boxes and a spacer, so a page is to be initialised once.
void PopupFAQ::Initialize(const PageArgs& args, std::function<void()> onClose) {
  SubscriptionPagePopup::Initialize(args, std::move(onClose));
  for (const BoxGroupFilling& filling : _boxGroups) {
    auto& box = _boxGroupTemplate->Instantiate(*_boxGroupRoot).RequireComponent<PopupPageBoxGroup>();
    box.entity().SetName(filling.header.unsafe_notTraslaatedString());  // Each box goes by its question.
    box.Init(filling, args.kidLock);
    // The callback holds `this`, so the subscription is tracked by the page itself and ends with
    // it.
    tracker().Track(box.visibilityChanged().Subscribe([this] { OnVisibilityChanged(); }));
  }
  // Created after the boxes, so that it follows them among the root's children.
  Entity& spacer = _boxGroupRoot->CreateChild("BottomOffset");
  auto& place = spacer.AddComponent<RectTransform>();
  // Changes the height alone and keeps the width as it was.
  place.SetSizeDelta({place.sizeDelta().x, kBottomOffset});
  spacer.AddComponent<LayoutElement>().SetPreferred(UiAxis::Vertical, kBottomOffset);  // The column sizes it.
}

}  // namespace Brimvale
