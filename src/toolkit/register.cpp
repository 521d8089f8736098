/*
 * Enters the toolkit's component classes in the type registry that it is given. They are named one
 * by one as template arguments, so a new component needs both its header above and a place in one
 * of these lists. The closing calls pass the same registry on to functions that add whole
 * families, so a new kind of those needs no change here.
 */
#include "toolkit/register.h"

#include "toolkit/clips/clip_players.h"
#include "toolkit/meshes/color_polygon_ex.h"
#include "toolkit/meshes/line_on_transforms_ex.h"
#include "toolkit/tween/sway_tween_timeline.h"
#include "toolkit/ui/layout_helpers.h"
#include "toolkit/ui/rich_text_link_handler.h"
#include "toolkit/ui/rich_text_open_web_links.h"
#include "toolkit/ui/scroll_rect_extension.h"
#include "toolkit/ui/ui_button.h"

namespace Quillkit {

void RegisterToolkit(TypeRegistry& types) {
  types.AddComponents<SwayTweenManagerV2, UIButton>();
  types.AddComponents<SwayTweenTimeline, TimelineReference, Callback_EngineEvent>();
  types.AddComponents<GridLayoutCentered, ScrollRectExtension, AspectRatioFitterForImage, LayoutSizePassthrough,
                      RichTextLinkHandler, RichTextOpenWebLinks>();
  types.AddComponents<OptiListAnimation, OptiTwoStateAnimation, OptiMomentFactorAnimation,
                      RandomAnimationTimeAndSpeed>();
  types.AddComponents<LineOnTransformsEx, ColorPolygonEx, TransformPolygonRounderEx>();
  RegisterSerializedEases(types);
  RegisterSerializedTweeners(types);
  RegisterSerializedCallbacks(types);
  RegisterStateToggleElements(types);
}

}  // namespace Quillkit
