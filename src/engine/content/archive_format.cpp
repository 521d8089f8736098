/*
 * Writes an archive as one string and reads back where each file lies in it. The reader goes
 * through the stream once with a Cursor, which claims every length against what is left before
 * using it. The files' own bytes are only claimed, not read, so the index costs little memory
 * however large the archive is.
 */
#include "engine/content/archive_format.h"

#include <istream>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
namespace {

constexpr std::string_view kSignature = "ZIBOPAK1";
constexpr size_t kNumberBytes = 8;

void AppendNumber(std::string& bytes, uint64_t number) {
  for (size_t i = 0; i < kNumberBytes; ++i) bytes.push_back(static_cast<char>(number >> (8 * i)));
}

/// Reads an archive from its start, and refuses any length that reaches past its end.
class Cursor {
 public:
  explicit Cursor(std::istream& stream) : _stream(stream) {
    const std::streamoff size = stream.seekg(0, std::ios::end).tellg();
    if (size < 0 || !stream.seekg(0)) throw ArchiveError("it cannot be read");
    _size = static_cast<uint64_t>(size);
  }

  uint64_t remaining() const { return _size - _offset; }

  ArchiveSpan Claim(uint64_t size) {
    // Compared with what is left, as a sum of offset and size could overflow.
    if (size > remaining()) throw ArchiveError("it is cut short");
    return {std::exchange(_offset, _offset + size), size};
  }

  std::string Text(uint64_t size) {
    // The claim comes before the allocation, so a damaged length throws instead of asking for huge
    // memory.
    std::string text(Claim(size).size, '\0');
    if (!_stream.read(text.data(), std::ssize(text))) throw ArchiveError("it cannot be read");
    return text;
  }

  uint64_t Number() {
    const std::string bytes = Text(kNumberBytes);
    uint64_t number = 0;
    // Without the cast to unsigned, a byte from 128 up could spread its sign over the higher bits.
    for (size_t i = 0; i < kNumberBytes; ++i) number |= uint64_t{static_cast<uint8_t>(bytes[i])} << (8 * i);
    return number;
  }

 private:
  std::istream& _stream;
  uint64_t _size = 0;
  uint64_t _offset = 0;
};

}  // namespace

std::string EncodeArchive(const std::map<std::string, std::string>& files) {
  std::string archive(kSignature);
  AppendNumber(archive, files.size());
  for (const auto& [path, bytes] : files) {
    AppendNumber(archive, path.size());
    archive += path;
    AppendNumber(archive, bytes.size());
  }
  for (const auto& [path, bytes] : files) archive += bytes;
  return archive;
}

ArchiveIndex ReadArchiveIndex(std::istream& archive) {
  Cursor cursor(archive);
  if (cursor.remaining() < kSignature.size() || cursor.Text(kSignature.size()) != kSignature) {
    throw ArchiveError("it is not a content archive");
  }

  // The first file's bytes start after the last entry, so the sizes wait here until all entries
  // are read. With `a` of 3 bytes and `b` of 5, the entries end at 16 + 2 * 17 = 50, so `a` lies
  // at 50 and `b` at 53.
  std::vector<std::pair<std::string, uint64_t>> sizes;
  for (uint64_t count = cursor.Number(); count > 0; --count) {
    std::string path = cursor.Text(cursor.Number());
    sizes.emplace_back(std::move(path), cursor.Number());
  }

  ArchiveIndex index;
  for (auto& [path, size] : sizes) index.emplace(std::move(path), cursor.Claim(size));
  if (cursor.remaining() > 0) throw ArchiveError("it is longer than its files");
  return index;
}

}  // namespace Engine
