/*
 * Serves files out of a packed archive through one stream that stays open. The constructor reads
 * the index from it, and Read seeks in it to the place that the index gives. As the stream's
 * position is shared, two reads of one archive must not run at once.
 */
#include "engine/content/archive.h"

#include "engine/content/content.h"

namespace Engine {

Archive::Archive(std::filesystem::path file) : _file(std::move(file)), _stream(_file, std::ios::binary) {
  if (!_stream) Fail("it is missing or cannot be opened");
  try {
    _index = ReadArchiveIndex(_stream);
  } catch (const ArchiveError& error) {
    Fail(error.what());
  }
}

Option<std::string> Archive::Read(std::string_view path) const {
  const auto found = _index.find(path);
  if (found == _index.end()) return None;

  std::string bytes(found->second.size, '\0');
  // A stream that has failed will not seek, so an earlier failure is cleared first.
  _stream.clear();
  _stream.seekg(static_cast<std::streamoff>(found->second.offset));
  if (!_stream.read(bytes.data(), std::ssize(bytes))) Fail(fmt::format("`{}` can no longer be read from it", path));
  return bytes;
}

std::vector<std::string> Archive::List(std::string_view folder) const {
  std::vector<std::string> paths;
  // The index is sorted, so all paths with this prefix stand together.
  for (auto file = _index.lower_bound(folder); file != _index.end() && file->first.starts_with(folder); ++file) {
    if (IsInFolder(file->first, folder)) paths.push_back(file->first);
  }
  return paths;
}

void Archive::Fail(std::string_view reason) const {
  throw ArchiveError(fmt::format("Cannot use the content in `{}`: {}.", _file.string(), reason));
}

void MountPackedContent(Content& content, const std::filesystem::path& folder) {
  content.Mount(Archive::Open(folder / kResourcesFile));
  for (const std::filesystem::path& file : std::filesystem::directory_iterator(folder / kBundlesFolder)) {
    // The manifest is no archive; it is mounted from memory below, last and so in front of the
    // others.
    if (file.filename() != kManifestFile) content.Mount(Archive::Open(file));
  }
  std::ifstream manifest(folder / kBundlesFolder / kManifestFile);
  const auto loose = std::make_shared<MemorySource>();
  loose->Add(std::string(kManifestFile), {std::istreambuf_iterator<char>(manifest), {}});
  content.Mount(loose);
}

}  // namespace Engine
