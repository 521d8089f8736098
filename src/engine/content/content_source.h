#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/option.h"

namespace Engine {

/// A set of content files. A path is a lookup key, such as "things/cup.json", and never reaches the file system.
class IContentSource {
 public:
  virtual ~IContentSource() = default;

  virtual bool Contains(std::string_view path) const = 0;
  virtual Option<std::string> Read(std::string_view path) const = 0;
  /// Every file in the folder and below it, sorted. The folder "" holds everything.
  virtual std::vector<std::string> List(std::string_view folder) const = 0;
};

/// Files that are given in code.
class MemorySource final : public IContentSource {
 public:
  void Add(std::string path, std::string bytes) { _files.insert_or_assign(std::move(path), std::move(bytes)); }

  bool Contains(std::string_view path) const override { return _files.contains(path); }
  Option<std::string> Read(std::string_view path) const override;
  std::vector<std::string> List(std::string_view folder) const override;

 private:
  std::map<std::string, std::string, std::less<>> _files;
};

bool IsInFolder(std::string_view path, std::string_view folder);

}  // namespace Engine
