/*
 * Draws a text label at its entity's world transform in the mesh's own colour, and takes its world
 * bounds from the laid-out text.
 */
#include "engine/text/text_mesh.h"

#include "engine/content/fields.h"
#include "engine/render/draw_list.h"

namespace Engine {

void TextMesh::Describe(Fields& fields) {
  Renderer::Describe(fields);
  DescribeText(fields);
  fields.Add("color", _color);
  fields.Add("size", _size);
}

void TextMesh::Draw(DrawList& list) {
  DrawText(list, drawState(), transform().localToWorld(), _color, Coloring::Tagged);
}

Rect TextMesh::WorldRect() const { return ToWorld(layout().bounds); }

}  // namespace Engine
