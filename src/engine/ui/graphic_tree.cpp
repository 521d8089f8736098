/*
 * Flattens the entities under a canvas into nodes that matter for drawing, then paints or
 * hit-tests those nodes. Painting goes parent first and siblings in order, handing opacity, clip
 * and mask depth down; the raycast walks the exact reverse, so the graphic drawn last is hit
 * first. The nodes hold plain pointers, so both depend on a collection that is up to date.
 */
#include "engine/ui/graphic_tree.h"

#include <ranges>

#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"

namespace Engine {
namespace {

template <class T>
T* Running(const Entity& entity) {
  T* component = entity.GetComponent<T>();
  return component && component->isActiveAndEnabled() ? component : nullptr;
}

// Rectangles that do not meet give an empty one, not a negative size: 0 to 10 and 20 to 30 give 20
// to 20.
Rect Intersection(const Rect& a, const Rect& b) {
  const Vector2 min = glm::max(a.min(), b.min());
  return Rect::FromMinMax(min, glm::max(min, glm::min(a.max(), b.max())));
}

}  // namespace

/// Draws the nodes of one level with what their ancestors hand down. Each level works on its own copy.
class GraphicTree::Painter {
 public:
  Painter(DrawList& list, float artScale) : _list(list), _artScale(artScale) {}

  void Draw(const std::vector<Node>& siblings) const {
    // A fresh copy for each node keeps its fade, clip and mask from reaching its siblings.
    for (const Node& node : siblings) Painter(*this).Descend(node);
  }

 private:
  void Descend(const Node& node) {
    if (node.group) _alpha *= node.group->alpha();
    if (_alpha == 0) return;
    // Drawn before the clip is applied, so a clip limits the children but not the entity's own
    // graphic. The group's fade does apply to it.
    if (node.graphic) DrawGraphic(*node.graphic, node.shadow);
    if (node.clip) {
      _state.clip = Intersection(_state.clip.value_or(_list.view()), node.clip->rectTransform().worldRect());
      if (_state.clip->width == 0 || _state.clip->height == 0) return;
    }
    node.clip&& node.clip->toGraphic() && node.graphic ? DrawMasked(node) : Draw(node.children);
  }

  GraphicPaint PaintFor(const Graphic& graphic) const {
    GraphicPaint paint{_state, graphic.transform().localToWorld(), graphic.color() * graphic.tint(), _artScale};
    paint.state.material = graphic.material().get();
    return paint;
  }

  void DrawGraphic(const Graphic& graphic, const Shadow* shadow) const {
    GraphicPaint paint = PaintFor(graphic);
    if (graphic.isHole()) {
      // A hole skips the inherited fade, so it erases at full strength inside a half-faded group.
      paint.state.blend = Blend::Erase;
    } else {
      paint.color.a *= _alpha;
    }
    if (paint.color.a <= 0) return;
    if (shadow) DrawShadow(graphic, *shadow, paint);
    graphic.Draw(_list, paint);
  }

  void DrawShadow(const Graphic& graphic, const Shadow& shadow, GraphicPaint paint) const {
    // The offset passes through the graphic's transform, so it turns and scales with it.
    paint.toWorld.origin = paint.toWorld.Point(Vector3(shadow.offset(), 0));
    // A shadow fades with its graphic: 0.25 under a graphic at 0.5 is drawn at 0.125.
    paint.color = shadow.color().WithAlpha(shadow.color().a * paint.color.a);
    paint.isShadow = true;
    graphic.Draw(_list, paint);
  }

  // Draws the shape to open the mask, then the children, then the same shape to close it. Both
  // shape draws use the depth from before the increment: at depth 0 the children are drawn inside
  // depth 1, and a mask among them opens at 1.
  void DrawMasked(const Node& node) {
    GraphicPaint shape = PaintFor(*node.graphic);
    // White, so that a tinted or transparent graphic still masks by its full shape.
    shape.color = Color::kWhite;
    shape.state.stencil = Stencil::OpenMask(_maskDepth);
    node.graphic->Draw(_list, shape);
    shape.state.stencil = Stencil::CloseMask(_maskDepth);
    _state.stencil = Stencil::InsideMasks(++_maskDepth);
    Draw(node.children);
    node.graphic->Draw(_list, shape);
  }

  DrawList& _list;
  float _artScale;
  DrawState _state;
  float _alpha = 1;
  std::uint8_t _maskDepth = 0;
};

void GraphicTree::Collect(const Entity& canvasEntity) {
  _roots.clear();
  _hasHoles = false;
  CollectInto(_roots, canvasEntity);
  // Groups above the canvas fade it too. Walking upwards wraps the nearest group first, so the
  // outermost ends up as the root.
  for (const Entity* above = canvasEntity.parent(); above; above = above->parent()) {
    if (const auto* group = Running<CanvasGroup>(*above)) {
      Node outer{.group = group, .children = std::exchange(_roots, {})};
      _roots.push_back(std::move(outer));
    }
  }
}

void GraphicTree::CollectInto(std::vector<Node>& siblings, const Entity& entity) {
  Node node{Running<Graphic>(entity), Running<Shadow>(entity), Running<CanvasGroup>(entity), Running<Clip>(entity)};
  _hasHoles |= node.graphic && node.graphic->isHole();
  // An entity without graphic, group or clip adds no node, and its children join the level above
  // in order. The reference stays valid because the recursion grows only the vector it is given.
  std::vector<Node>& below =
      node.graphic || node.group || node.clip ? siblings.emplace_back(std::move(node)).children : siblings;
  for (int i = 0; i < entity.childCount(); ++i) {
    const Entity& child = entity.child(i);
    // Even a canvas that is switched off keeps its subtree out of this one.
    if (child.activeInHierarchy() && !child.GetComponent<Canvas>()) CollectInto(below, child);
  }
}

void GraphicTree::Draw(DrawList& list, float artScale) const {
  // The layer confines erasing to this canvas; without it a hole would also cut into what was
  // drawn behind.
  if (_hasHoles) list.BeginLayer();
  Painter(list, artScale).Draw(_roots);
  if (_hasHoles) list.EndLayer();
}

Graphic* GraphicTree::Raycast(const std::vector<Node>& siblings, const ScreenPoint& point) {
  for (const Node& node : std::views::reverse(siblings)) {
    if (node.group && !node.group->touchTarget()) continue;
    // Missing the clip rules out the children only; the entity's own graphic is still tested
    // below.
    if (!node.clip || node.clip->rectTransform().Contains(point)) {
      if (Graphic* hit = Raycast(node.children, point)) return hit;
    }
    Graphic* own = node.graphic;
    if (own && own->takesTouches() && !own->isHole() && own->HitTest(point)) return own;
  }
  return nullptr;
}

}  // namespace Engine
