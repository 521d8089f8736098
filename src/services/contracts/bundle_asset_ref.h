#pragma once

#include <concepts>
#include <string>

#include "engine/content/field_value.h"
#include "services/contracts/template_address.h"

namespace Brimvale {

/// Names a piece of content that is loaded only when it is needed. A subclass says what kind of content it is.
class BundleAssetRef {
 public:
  BundleAssetRef() = default;
  explicit BundleAssetRef(std::string address) : _address(std::move(address)) {}

  TemplateAddress address() const { return {_address}; }
  void SetAddress(std::string address) { _address = std::move(address); }

  bool operator==(const BundleAssetRef&) const = default;
  std::size_t Hash() const { return HashOf(_address); }
  std::string ToString() const { return "BundleAssetRef(_address: " + _address + ")"; }

 private:
  std::string _address;
};

/// Reads an address, bare or under "_address". ".json" may be left off. The content check demands that the file exists.
TemplateAddress ReadAddress(const FieldValue& value);

}  // namespace Brimvale

template <std::derived_from<Brimvale::BundleAssetRef> T>
struct Engine::FieldReader<T> {
  static void Read(const FieldValue& value, T& target) { target.SetAddress(ReadAddress(value).v); }
};
