#pragma once

#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"

namespace Quillkit {

/// Opens the tapped link of its entity's text at once: the link's id is the address, and only an https one opens.
/// Nothing asks the parental gate here, so it may stand only on a page that the gate has let a grown-up into.
class RichTextOpenWebLinks final : public Component, public IClickHandler {
 public:
  void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace Quillkit
