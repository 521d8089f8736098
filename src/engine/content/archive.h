#pragma once

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/content/archive_format.h"
#include "engine/content/content_source.h"

namespace Engine {

class Content;

/// The packed resources, or one bundle. Only its index is in memory; a file is read when it is asked for.
class Archive final : public IContentSource {
 public:
  /// Throws an ArchiveError of one line, with the file and what is wrong with it.
  static std::shared_ptr<Archive> Open(const std::filesystem::path& file) { return std::make_shared<Archive>(file); }

  explicit Archive(std::filesystem::path file);

  bool Contains(std::string_view path) const override { return _index.contains(path); }
  Option<std::string> Read(std::string_view path) const override;
  std::vector<std::string> List(std::string_view folder) const override;

 private:
  [[noreturn]] void Fail(std::string_view reason) const;

  std::filesystem::path _file;
  mutable std::ifstream _stream;
  ArchiveIndex _index;
};

/// Mounts the resources and every bundle of the packer's output folder, and its manifest, at once, for tools and tests.
void MountPackedContent(Content& content, const std::filesystem::path& folder);

}  // namespace Engine
