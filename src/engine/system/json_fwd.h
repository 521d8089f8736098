#pragma once

#include <nlohmann/json_fwd.hpp>

#include "core/namespaces.h"

namespace Engine {

/// A JSON value whose objects keep their key order. Only .cpp files need its body, from json.h.
using Json = nlohmann::ordered_json;

}  // namespace Engine
