#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/clock.h"
#include "engine/system/file_system.h"
#include "engine/system/http.h"
#include "engine/system/platform_event.h"
#include "engine/system/screen.h"
#include "engine/system/worker.h"

namespace Engine {

/// All that the app needs of the device it runs on: `Platform::Current().files().Read("Save_Global.dat")`.
class Platform {
 public:
  virtual ~Platform() = default;

  /// The platform of the running app. Throws if it has none.
  static Platform& Current();
  /// Makes this the platform of the running app, which it must outlive.
  void MakeCurrent();

  /// As in "1.0.0".
  static std::string_view appVersion();

  virtual IClock& clock() = 0;
  virtual IFileSystem& files() = 0;
  virtual IHttpClient& http() = 0;
  virtual IScreen& screen() = 0;
  /// Where file reads and writes that must not hold up a frame go. It goes before the files do.
  virtual Worker& worker() = 0;

  /// The system language as a lower-case ISO 639 code without a region: "en", "pt".
  virtual std::string language() const = 0;
  /// Where the packed content that came with the app lies: "resources.pak" and "localbundles/".
  virtual std::string contentFolder() const = 0;

  /// Shows a web or mail address in the user's own program. Any other address is logged and refused. Only the parental
  /// gate may lead here.
  bool OpenAddress(const std::string& address);

  /// Ends the app before its next frame.
  virtual void RequestQuit() = 0;

  /// Shows `text` to the user in a window of its own, and goes on at once. It stays after the app has ended.
  virtual void Tell(const std::string& text) = 0;

  /// Why the house that the user sees is not on the disk, in words for the user: set by a save that fails, and
  /// cleared by one that succeeds. An app that ends with it set ends with a failure.
  const std::optional<std::string>& unsaved() const { return _unsaved; }
  void SetUnsaved(std::optional<std::string> reason) { _unsaved = std::move(reason); }

  /// Moves transfers on, and hands over what has happened since the last call. The frame loop calls it.
  virtual std::vector<PlatformEvent> Poll() = 0;

 protected:
  virtual bool Launch(const std::string& address) = 0;

 private:
  std::optional<std::string> _unsaved;
};

}  // namespace Engine
