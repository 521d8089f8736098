#pragma once

#include "engine/content/template.h"
#include "services/console/console_screen.h"
#include "services/contracts/dev_console.h"

namespace Brimvale {

/// Lists the console's buttons and settings by category.
class DebugPanel final : public ConsoleScreen {
 public:
  void Describe(Fields& fields) override;
  /// Lists what has been registered by now.
  void Show();

 private:
  Entity& AddLine(const Template& line, const std::string& title);
  void AddControl(const std::string& title, const std::function<void()>& onClick);
  template <class T>
  void AddControl(const std::string& title, const DevConsole::Setting<T>& setting);

  Handle<Entity> _list;
  AssetRef<Template> _heading;
  AssetRef<Template> _button;
  AssetRef<Template> _setting;  ///< Has the buttons "Less" and "More".
};

}  // namespace Brimvale
