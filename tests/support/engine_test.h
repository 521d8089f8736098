/*
 * Runs the engine on content held in memory. A test adds files or builds an entity from JSON text,
 * then advances time in fixed frames; Step and Wait both go through the virtual RunFrame, so a
 * derived fixture can change what a frame does.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/content/content.h"
#include "engine/content/template.h"
#include "engine/scene/runtime.h"
#include "support/log_capture.h"

namespace Engine {

/// A running engine without a platform, with content that the test writes.
class EngineTest : public testing::Test {
 protected:
  static constexpr float kFrameSeconds = 1.f / 60;

  EngineTest() { content().Mount(_files); }

  static Content& content() { return Use<Content>(); }
  static TypeRegistry& types() { return content().types(); }

  void AddFile(std::string path, std::string text) { _files->Add(std::move(path), std::move(text)); }

  /// Instantiates a template that is given as text.
  Entity& Build(std::string json, const Placement& placement = {}) {
    // The counter gives each template its own path, so a later one does not replace an earlier
    // one.
    const std::string path = "test" + std::to_string(++_builtCount) + ".json";
    AddFile(path, std::move(json));
    return Instantiate(path, placement);
  }

  void Step(int frames = 1, float seconds = kFrameSeconds) {
    for (int i = 0; i < frames; ++i) RunFrame(seconds);
  }
  virtual void RunFrame(float seconds) { runtime.Step(seconds); }

  // Rounds to whole frames: 0.9 seconds make 54 frames, while less than half a frame makes none.
  void Wait(float seconds) { Step(static_cast<int>(std::lround(seconds / kFrameSeconds))); }

  // Declared before the runtime, hence destroyed after it, so messages from the runtime's shutdown
  // still have a place to go.
  LogCapture log;
  Runtime runtime;

 private:
  std::shared_ptr<MemorySource> _files = std::make_shared<MemorySource>();
  int _builtCount = 0;
};

}  // namespace Engine
