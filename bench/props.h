/*
 * Builds a scene of identical props from files held in memory, for benchmarks to grow, move and
 * step. The constructor mounts the files and registers the component types before it instantiates
 * the first prop. A prop's index in the list also decides its place, which MoveTen works out again
 * at each call.
 */
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "engine/content/content.h"
#include "engine/content/template.h"
#include "engine/physics/register.h"
#include "engine/render/register.h"
#include "engine/scene/runtime.h"

namespace Bench {

using namespace Engine;

/// A running engine with props: each a trigger box with two sprite children, in a grid ten high from the origin.
class Props {
 public:
  static constexpr int kRows = 10;
  static constexpr float kFrameSeconds = 1.f / 60;

  explicit Props(int count) {
    _files->Add("prop.sheet", R"({"pages": [{"file": "atlas.png", "size": [2048, 2048]}], "sprites": {
      "body": {"rect": [4, 4, 120, 120], "pixelsPerUnit": 150},
      "lid": {"rect": [132, 4, 90, 60], "pixelsPerUnit": 150}}})");
    _files->Add("prop.json", R"({"components": {"BoxCollider": {"size": 0.8}}, "children": {
      "Body": {"components": {"SpriteRenderer": {"sprite": "prop#body"}}},
      "Lid": {"position": [0, 0.25, -0.01], "components": {"SpriteRenderer": {"sprite": "prop#lid"}}}}})");
    Content& content = Use<Content>();
    content.Mount(_files);
    RegisterPhysics(content.types());
    RegisterRender(content.types());
    for (int i = 0; i < count; ++i) Add();
  }

  // Lets a benchmark add what the props name but this class does not supply, such as atlas.png.
  MemorySource& files() { return *_files; }

  void Add() { _props.push_back(&Instantiate("prop", {.position = Some(PlaceOf(_props.size()))})); }

  /// Sways the first column.
  void MoveTen() {
    const Vector3 sway{0.3f * std::sin(static_cast<float>(++_moves) / 10), 0, 0};
    // Needs at least ten props. The sway is added to the fixed place, not to the last position, so
    // nothing drifts.
    for (std::size_t i = 0; i < kRows; ++i) _props[i]->transform().SetPosition(PlaceOf(i) + sway);
  }

  void Step() { _runtime.Step(kFrameSeconds); }

 private:
  static Vector3 PlaceOf(std::size_t index) {
    const std::size_t column = index / kRows;
    const std::size_t row = index % kRows;
    // Index 23 is column 2, row 3, at (2.5, 3.5, 3.5): depth grows with the row too.
    return Vector3(column, row, row) + 0.5f;
  }

  // Declared first, so it exists before the constructor adds props and is destroyed after the
  // other members.
  Runtime _runtime;
  std::shared_ptr<MemorySource> _files = std::make_shared<MemorySource>();
  std::vector<Entity*> _props;
  int _moves = 0;
};

}  // namespace Bench
