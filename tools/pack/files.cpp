/*
 * Moves whole files between disk and memory, and hashes bytes. Failures are thrown, either as
 * Error or as the standard library's own exceptions.
 */
#include "pack/files.h"

#include <glib.h>

#include <fstream>

namespace Pack {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::string bytes(fs::file_size(path), '\0');
  // A file that has become shorter since its size was taken fails here, because the read runs out
  // of bytes.
  if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes))) {
    throw Error("cannot read {}", path.string());
  }
  return bytes;
}

Files ReadTree(const fs::path& folder) {
  Files files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const std::string path = entry.path().lexically_relative(folder).generic_string();
    // The search for "/." also drops ordinary files inside hidden folders, such as "a/.b/c".
    const bool hidden = path.starts_with('.') || path.find("/.") != std::string::npos || path.ends_with('~');
    if (entry.is_regular_file() && !hidden) files[path] = ReadFile(entry.path());
  }
  return files;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  // Comparing sizes first saves reading a file that must differ.
  if (fs::exists(path) && fs::file_size(path) == bytes.size() && ReadFile(path) == bytes) return;
  // GLib does not create missing folders.
  fs::create_directories(path.parent_path());
  g_autoptr(GError) error = nullptr;
  if (!g_file_set_contents_full(path.c_str(), bytes.data(), std::ssize(bytes), G_FILE_SET_CONTENTS_CONSISTENT, 0666,
                                &error)) {
    throw Error("{}", error->message);
  }
}

std::string Hash(std::string_view bytes) {
  g_autofree char* digits =
      g_compute_checksum_for_data(G_CHECKSUM_MD5, reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
  // The result is copied into a string before GLib's buffer is freed.
  return digits;
}

}  // namespace Pack
