#pragma once

#include <string>

#include "engine/content/content.h"

namespace Brimvale {

/// What the services load by name, which is there from the first frame. Empty when there is no such file.
template <class T>
AssetRef<T> LoadResource(const std::string& name) {
  return Use<Content>().Load<T>("resources/" + name);
}

}  // namespace Brimvale
