#pragma once

#include "core/errors.h"

namespace Engine {

/// Mistakes in content, one on each line, each with its file, object and field.
struct ContentError : Exception {
  using Exception::Exception;
};

}  // namespace Engine
