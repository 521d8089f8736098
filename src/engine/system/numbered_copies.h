// Copies of files set aside under numbered names, of which only the newest few are kept.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/file_system.h"

namespace Engine {

/// The copies "<path><suffix><number>" of a set of files, numbered from 1, where one number names the copies of all the
/// files made at once.
class NumberedCopies {
 public:
  NumberedCopies(IFileSystem& files, std::string_view suffix, std::size_t kept)
      : _files(files), _suffix(suffix), _kept(kept) {}

  DataPath Of(const DataPath& path, int number) const;
  /// The numbers that any of the files' copies have, from the oldest.
  std::vector<int> Numbers(std::span<const DataPath> paths) const;
  /// The number above the newest.
  int Next(std::span<const DataPath> paths) const;
  /// Removes all but the newest copies.
  void ForgetOld(std::span<const DataPath> paths) const;

 private:
  IFileSystem& _files;
  std::string _suffix;
  std::size_t _kept;
};

}  // namespace Engine
