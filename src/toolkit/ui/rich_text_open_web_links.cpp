/*
 * On a click, passes the id of the link under the pointer to the platform as an address; an id
 * that fails the https check is logged and ends the handler.
 */
#include "toolkit/ui/rich_text_open_web_links.h"

#include "core/log.h"
#include "core/text.h"
#include "engine/system/platform.h"

namespace Quillkit {

void RichTextOpenWebLinks::OnPointerClick(const PointerEvent& event) {
  for (const std::string& id : entity().RequireComponent<Text>().LinkAt(event.position, event.camera.get())) {
    if (!IsHttpsAddress(id)) {
      return Log::Error(
          FormatText("RichTextOpenWebLinks: the link `{}` is no https address, so it opens nothing.", id));
    }
    Platform::Current().OpenAddress(id);
  }
}

}  // namespace Quillkit
