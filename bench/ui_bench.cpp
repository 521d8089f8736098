/*
 * Measures what a page of a hundred laid-out rows costs in three cases: a plain step of the
 * runtime, recording the camera's draw list, and a forced rebuild of the layout. MeasurePage
 * builds a Page of its own for each call, times the work on it and reports microseconds and
 * allocations as counters. The page steps and records once while it is built, so first-time work
 * is done before the timing starts.
 */
#include <fmt/format.h>

#include "engine/content/content.h"
#include "engine/content/template.h"
#include "engine/render/camera.h"
#include "engine/render/register.h"
#include "engine/render/render_system.h"
#include "engine/scene/runtime.h"
#include "engine/ui/layout.h"
#include "engine/ui/register.h"
#include "measure.h"
#include "support/font_files.h"

namespace Bench {
namespace {

using namespace Engine;

constexpr int kRows = 100;
constexpr float kFrameSeconds = 1.f / 60;

/// A scrolling page of rows, each an icon and two lines of text, of which about ten are in view.
class Page {
 public:
  Page() {
    const auto files = FontFiles();
    files->Add("shaders/sprite.glsl", "#pragma shader Sprite\nvec4 Shade() { return MainColor(); }");
    files->Add("page.json", R"({"children": {
      "Camera": {"components": {"Camera": {"targetTexture": [1280, 720]}}},
      "View": {"components": {"Canvas": {"mode": "Camera", "camera": "Camera"}, "Clip": {}, "ScrollView": {}}, "children": {
        "Rows": {"components": {"RectTransform": {"anchor": "StretchTop"}, "ColumnLayout": {}, "SizeFitter": {}}}}}}})");
    files->Add("row.json", R"({"components": {"RowLayout": {}}, "children": {
      "Icon": {"components": {"RectTransform": {"size": 80}, "Image": {}}},
      "Words": {"components": {"Text": {"text": "Children <b>cook, garden and dress up</b> in a house of four floors, strung with paper lanterns from the street to the attic."}}}}})");
    Content& content = Use<Content>();
    content.Mount(files);
    // The types must be registered before the first Instantiate, since both templates name their
    // components by type.
    RegisterRender(content.types());
    RegisterUi(content.types());
    _root = &Instantiate("page");
    for (int i = 0; i < kRows; ++i) Instantiate("row", {.parent = &rows()});
    Step();
    Record();
  }

  Entity& rows() const { return *_root->Find("View/Rows"); }
  void Step() { _runtime.Step(kFrameSeconds); }
  // The camera is child 0 because page.json lists it first; another child put before it there
  // would break this lookup.
  void Record() { Use<RenderSystem>().Record(*_root->child(0).GetComponent<Camera>(), _list); }

 private:
  // Declared first, so it exists before the constructor's body runs and is destroyed after the
  // draw list.
  Runtime _runtime;
  Entity* _root = nullptr;
  DrawList _list;
};

void MeasurePage(benchmark::State& state, std::string_view name, void (*work)(Page&)) {
  Page page;
  const Cost cost = Measure(state, [&] { work(page); });
  // The idle step, for example, gives ui_idle_step_us_100 and ui_idle_step_allocations_100, so
  // changing kRows also renames the counters.
  state.counters[fmt::format("ui_{}_us_{}", name, kRows)] = cost.microseconds;
  state.counters[fmt::format("ui_{}_allocations_{}", name, kRows)] = cost.allocations;
}
BENCHMARK_CAPTURE(MeasurePage, IdleStep, "idle_step", [](Page& page) { page.Step(); });
BENCHMARK_CAPTURE(MeasurePage, Submit, "submit", [](Page& page) { page.Record(); });
BENCHMARK_CAPTURE(MeasurePage, Rebuild, "rebuild", [](Page& page) { RebuildLayoutNow(page.rows()); });

}  // namespace
}  // namespace Bench
