#pragma once

#include "engine/scene/runtime.h"
#include "services/contracts/kid_lock.h"
#include "toolkit/ui/rich_text_link_handler.h"

namespace Brimvale {

/// Opens a tapped link's id as an address, once a grown-up has answered the gate.
class RichTextOpenWebLinks final : public RichTextLinkHandler {
 public:
  void OnCreate() override {
    onLinkClicked().Subscribe([](const std::string& address) {
      OpenAddressBehindGate(Runtime::Current().FindComponent<IKidLock>(Inactive::Include), address);
    });
  }
};

}  // namespace Brimvale
