// The file form of the resources and of each bundle. The packer compiles this too, so it needs nothing else of ours.
//
// An archive is its signature, the number of files, each file's path length, path and size, and then the files' bytes
// in the same order. Numbers are 64 bits, least significant byte first.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>

namespace Engine {

// The packer's output folder holds the resources, and a folder with the bundles and their manifest.
inline constexpr const char* kResourcesFile = "resources.pak";
inline constexpr const char* kBundlesFolder = "localbundles";
inline constexpr const char* kManifestFile = "Manifest.json";

/// An archive that is missing, damaged or no archive at all.
class ArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Where one file's bytes lie in an archive.
struct ArchiveSpan {
  uint64_t offset = 0;
  uint64_t size = 0;
};

/// An archive's files by path.
using ArchiveIndex = std::map<std::string, ArchiveSpan, std::less<>>;

/// The archive of these files, given as bytes by path.
std::string EncodeArchive(const std::map<std::string, std::string>& files);

/// Throws ArchiveError unless the stream is a whole archive, with nothing missing and nothing after it.
ArchiveIndex ReadArchiveIndex(std::istream& archive);

}  // namespace Engine
