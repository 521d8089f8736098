/*
 * Adds the UI's component types to a type registry: first rectangles and what is drawn, then
 * layout, then what answers touches.
 */
#include "engine/ui/register.h"

#include "engine/content/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/line_layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace Engine {

// RectTransform has no include of its own here; it arrives through the component headers.
void RegisterUi(TypeRegistry& types) {
  types.AddComponents<RectTransform, Canvas, Image, Text, CanvasGroup, Clip, Shadow>();
  types.AddComponents<LayoutElement, SizeFitter, RowLayout, ColumnLayout, GridLayout>();
  types.AddComponents<Button, EventTrigger, ScrollView>();
}

}  // namespace Engine
