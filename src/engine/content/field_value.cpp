/*
 * Gives typed access to a JSON value that knows its place. Each child value points to its parent,
 * and the chain is walked only when an error needs a field path. Fail throws at once, while
 * Complain collects errors in the LoadContext until ThrowErrors joins them. References to entities
 * are resolved from the context's entity, and StoredValue keeps a copy of a value and gives it a
 * new context for each read.
 */
#include "engine/content/field_value.h"

#include <fmt/format.h>

#include "engine/content/blueprint.h"
#include "engine/scene/entity.h"
#include "engine/system/json.h"

namespace Engine {
namespace {

Entity& TemplateRootOf(Entity& entity) {
  // An entity without a parent or a blueprint counts as a root too, so the climb ends even outside
  // a template.
  const bool isRoot = !entity.parent() || !entity.blueprint() || entity.blueprint()->isTemplateRoot;
  return isRoot ? entity : TemplateRootOf(*entity.parent());
}

Entity* FindOutwards(Entity* scope, const Entity* limit, std::string_view name) {
  // The limit itself is still searched before the climb stops. With a null limit it goes on to the
  // topmost ancestor.
  for (; scope; scope = scope == limit ? nullptr : scope->parent()) {
    if (Entity* found = scope->Find(name)) return found;
  }
  return nullptr;
}

}  // namespace

void LoadContext::ThrowErrors() const {
  if (!errors.empty()) throw ContentError(fmt::format("{}", fmt::join(errors, "\n")));
}

bool FieldValue::isNull() const { return _json.is_null(); }
bool FieldValue::isBool() const { return _json.is_boolean(); }
bool FieldValue::isNumber() const { return _json.is_number(); }
bool FieldValue::isText() const { return _json.is_string(); }
bool FieldValue::isList() const { return _json.is_array(); }
bool FieldValue::isObject() const { return _json.is_object(); }

bool FieldValue::AsBool() const {
  if (!isBool()) Fail("expected true or false");
  return _json.get<bool>();
}

double FieldValue::AsNumber() const {
  if (!isNumber()) Fail("expected a number");
  return _json.get<double>();
}

std::int64_t FieldValue::AsInteger() const {
  // Stricter than AsNumber: 2.0 is stored as a floating-point number and is refused here.
  if (!_json.is_number_integer()) Fail("expected a whole number");
  return _json.get<std::int64_t>();
}

const std::string& FieldValue::AsText() const {
  if (!isText()) Fail("expected a text");
  return _json.get_ref<const std::string&>();
}

std::size_t FieldValue::size() const {
  if (!isList() && !isObject()) Fail("expected a list");
  return _json.size();
}

FieldValue FieldValue::operator[](std::size_t index) const {
  if (index >= size()) Fail(fmt::format("expected at least {} items", index + 1));
  if (isList()) return {_json[index], *this, {}, index};
  // The addition needs random-access iterators, so Json's object type must offer them, which a
  // std::map does not.
  const auto& [key, member] = *(_json.get_ref<const Json::object_t&>().begin() + static_cast<std::ptrdiff_t>(index));
  return {member, *this, key, index};
}

bool FieldValue::Has(std::string_view key) const { return isObject() && _json.contains(key); }

FieldValue FieldValue::operator[](std::string_view key) const {
  if (!isObject()) Fail("expected an object");
  const auto member = _json.find(key);
  if (member == _json.end()) Fail(fmt::format("`{}` is missing", key));
  // The key is taken from the JSON, not from the argument, whose text may be gone before this
  // value is. The index is unused for a member, since FieldPath looks at it only under a list.
  return {*member, *this, member.key(), 0};
}

void FieldValue::Fail(std::string_view problem) const { throw ContentError(Locate(problem)); }

void FieldValue::Complain(std::string_view problem) const { _context.errors.push_back(Locate(problem)); }

std::string FieldValue::FieldPath() const {
  if (!_parent) return std::string(_key);
  const std::string above = _parent->FieldPath();
  // For the width in {"doors": [{"width": 1}]} the path grows from "doors" to "doors[0]" to
  // "doors[0].width".
  if (_parent->isList()) return fmt::format("{}[{}]", above, _index);
  return above.empty() ? std::string(_key) : fmt::format("{}.{}", above, _key);
}

std::string FieldValue::Locate(std::string_view problem) const {
  std::string place(_context.file);
  if (_context.entity) place += fmt::format(", object `{}`", _context.entity->path());
  if (const std::string field = FieldPath(); !field.empty()) place += fmt::format(", field `{}`", field);
  return fmt::format("{}: {}", place, problem);
}

Entity& FieldValue::ResolveEntity(std::string_view path) const {
  Entity* at = _context.entity;
  if (!at) Fail("only a scene or a template can refer to an entity");

  std::string_view rest = path;
  // An empty path never enters the loop and gives the starting entity, which lets a component
  // reference be just "#2".
  for (bool isFirst = true; at && !rest.empty(); isFirst = false) {
    const std::string_view step = rest.substr(0, rest.find('/'));
    // Drops the step and its slash: "arm/hand" leaves "hand". The min covers the last step, which
    // has no slash after it.
    rest.remove_prefix(std::min(step.size() + 1, rest.size()));
    if (step.empty() && isFirst) {
      at = &TemplateRootOf(*at);
    } else if (step == "..") {
      // Going above the root gives null, which ends the loop and fails below.
      at = at == _context.root ? nullptr : at->parent();
    } else if (step != ".") {
      // Only the first name is searched for outwards; later ones must be found from the entity
      // reached so far.
      at = isFirst ? FindOutwards(at, _context.root, step) : at->Find(step);
    }
  }
  if (!at) Fail(fmt::format("there is no entity `{}`", path));
  return *at;
}

// Copies the JSON, file name and key, because the value holds only references and views of them.
StoredValue::StoredValue(const FieldValue& value)
    : _json(std::make_shared<const Json>(value.json())),
      _file(value.context().file),
      _key(value.key()),
      _entity(value.context().entity) {}

StoredValue StoredValue::Parse(std::string_view text, std::string file, Entity* entity) {
  StoredValue stored;
  // Parsing has to come before the move, as it still needs the file name.
  stored._json = std::make_shared<const Json>(ParseContentFile(text, file));
  stored._file = std::move(file);
  stored._entity = entity;
  return stored;
}

void StoredValue::With(const std::function<void(const FieldValue&)>& read) const {
  if (empty()) return;
  // No root is set, so references may climb past a template's root. The value refers to this local
  // context, so `read` must not keep it.
  LoadContext context{.file = _file, .scene = _entity ? &_entity->scene() : nullptr, .entity = _entity.get()};
  read(FieldValue(*_json, context, _key));
  // Thrown only after `read` is done, so the target may already be filled.
  context.ThrowErrors();
}

}  // namespace Engine
