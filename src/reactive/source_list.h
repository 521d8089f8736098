#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/namespaces.h"

namespace Quillkit {

/// Operators over a list of sources keep that list. They take a vector, or a shared pointer to one that the caller
/// goes on owning.
template <class Source>
std::shared_ptr<const std::vector<Source>> HoldSources(std::vector<Source> sources) {
  return std::make_shared<const std::vector<Source>>(std::move(sources));
}

template <class Vector>
std::shared_ptr<const Vector> HoldSources(std::shared_ptr<Vector> sources) {
  return sources;
}

/// The type of the events or values of the sources in a `List`.
template <class List>
using SourceValue = typename decltype(HoldSources(std::declval<List>()))::element_type::value_type::Value;

}  // namespace Quillkit
