#pragma once

#include <gmock/gmock.h>

#include <sstream>

#include "engine/content/content.h"
#include "engine/scene/runtime.h"
#include "play/player.h"
#include "play/targets.h"
#include "support/log_capture.h"

namespace Vozira {

/// The real app with its real content, played by lines of a script. An error that the test has not taken fails it.
class FlowTest : public testing::Test {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override { EXPECT_THAT(log.TakeErrors(), testing::IsEmpty()); }

  /// Up to the title screen, with the bundles mounted. What the test has added hides the packed content from then on.
  void Start() {
    player.StartApp();
    Do({"until tappable PlayButton", "wait 0.2"});
    Use<Content>().Mount(_added);
  }

  void Restart() {
    app.Quit();
    Start();
  }

  void Do(std::initializer_list<std::string_view> lines) {
    for (const std::string_view line : lines) {
      SCOPED_TRACE(line);
      ASSERT_NO_THROW(player.Do(line));
    }
  }

  void AddFile(std::string path, std::string text) { _added->Add(std::move(path), std::move(text)); }
  FaultyFileSystem& files() { return app.platform().files(); }

  template <class T>
  static T& Only() {
    return Deref(Runtime::Current().FindComponent<T>(Inactive::Include));
  }

  HeadlessApp app;
  Play::Vocabulary vocabulary = Play::Vocabulary::Full();
  std::ostringstream output;
  Play::Player player{app, vocabulary, output};
  LogCapture log;

 private:
  std::shared_ptr<MemorySource> _added = std::make_shared<MemorySource>();
};

}  // namespace Vozira
