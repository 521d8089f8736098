/*
 * Runs an object's describe function for one of two purposes: with a source set, each visited
 * field is read from content; without one, the visit only looks for a single wanted name. Loading
 * falls back on that search to find the members that no field claimed.
 */
#include "engine/content/fields.h"

#include <fmt/format.h>

#include "engine/system/json.h"

namespace Engine {

bool Fields::IsGiven(std::string_view name) const {
  return _source && _source->Has(name) && !(*_source)[name].isNull();
}

void Fields::Complain(std::string_view name, std::string_view problem) const {
  if (_source) _source->Complain(fmt::format("`{}` {}", name, problem));
}

FieldRef Fields::Find(void* object, DescribeFunction describe, std::string_view path) {
  const std::size_t dot = path.find('.');
  Fields search;
  // For "_shadow.offset" this is "_shadow", and "offset" is then sought inside it. Without a dot,
  // `dot` is npos and the whole path is kept.
  search._wanted = path.substr(0, dot);
  describe(search, object);
  const FieldRef found = search._found;
  if (dot == path.npos) return found;
  return found.describe ? Find(found.address, found.describe, path.substr(dot + 1)) : FieldRef();
}

void Fields::Visit(std::string_view name, FieldRef field) {
  if (!_source) {
    if (name == _wanted) _found = field;
  } else if (_source->Has(name)) {
    ++_readCount;
    try {
      field.read((*_source)[name], field.address);
    } catch (const ContentError& error) {
      // Recorded rather than passed on, so that one bad value does not keep the remaining fields
      // from loading.
      _source->context().errors.emplace_back(error.what());
    }
  }
}

void LoadFields(const FieldValue& source, void* object, DescribeFunction describe, std::string_view ignoredKey) {
  if (!source.isObject()) source.Fail("expected an object");
  Fields fields;
  fields._source = &source;
  describe(fields, object);

  const bool hasIgnored = !ignoredKey.empty() && source.Has(ignoredKey);
  // A full count means that every member was claimed: with 3 members, 2 read and "enabled"
  // ignored, 2 + 1 == 3 and the search is skipped.
  if (fields._readCount + hasIgnored == source.size() && !source.context().validates) return;
  for (std::size_t i = 0; i < source.size(); ++i) {
    const FieldValue member = source[i];
    if (member.key() != ignoredKey && !Fields::Find(object, describe, member.key())) member.Complain("unknown field");
  }
}

}  // namespace Engine
