#pragma once

#include <string>

#include "core/log.h"
#include "core/subject.h"
#include "engine/render/camera.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"

namespace Quillkit {

/// Publishes the id of the link that is tapped in its entity's text.
class RichTextLinkHandler : public Component, public IClickHandler {
 public:
  IRxObservable<std::string> onLinkClicked() const { return _onLinkClicked; }

  void OnPointerClick(const PointerEvent& event) final {
    for (const std::string& id : entity().RequireComponent<Text>().LinkAt(event.position, event.camera.get())) {
      _onLinkClicked.Push(id);
      Log::Debug("Link clicked: " + id);
    }
  }

 private:
  Subject<std::string> _onLinkClicked;
};

}  // namespace Quillkit
