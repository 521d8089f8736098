#pragma once

#include <vector>

#include "engine/render/sprite_renderer.h"

namespace Engine {

/// Gives one colour to several sprites, so that a template which extends theirs recolours them with one field.
class SpriteTint final : public Component {
 public:
  void Describe(Fields& fields) override;

 private:
  void OnCreate() override { Paint(); }
  void OnFieldsChanged() override { Paint(); }
  void Paint() const;

  Color _color = Color::kWhite;
  std::vector<Handle<SpriteRenderer>> _renderers;
};

}  // namespace Engine
