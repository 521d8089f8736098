#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "core/text.h"
#include "engine/content/asset.h"
#include "engine/scene/entity.h"

namespace Engine {

/// The types that content can name. Each family, given by its base type, has names of its own.
/// Every folder has one `Register…(TypeRegistry&)` function, and the app calls them all.
class TypeRegistry {
 public:
  using ComponentFactory = Component& (*)(Entity&);

  /// Each under its own name, without namespaces.
  template <class... T>
  void AddComponents() {
    (AddComponent<T>(ShortTypeName(typeid(T))), ...);
  }

  template <class... T>
  void AddAssets() {
    Add<Asset, T...>();
  }

  /// The kinds that a `unique_ptr<Family>` or `shared_ptr<Family>` field can hold.
  template <class Family, class... T>
  void Add() {
    (AddAs<Family, T>(ShortTypeName(typeid(T))), ...);
  }

  template <class Family, class T>
  void AddAs(std::string name) {
    static_assert(std::has_virtual_destructor_v<Family>);
    AddFactory(typeid(Family), std::move(name), []() -> void* { return static_cast<Family*>(new T()); });
  }

  template <class T>
  void AddComponent(std::string name) {
    AddComponentFactory(std::move(name), [](Entity& entity) -> Component& { return entity.AddComponent<T>(); });
  }

  /// Null for an unknown name.
  template <class Family>
  std::unique_ptr<Family> Make(std::string_view name) const {
    return std::unique_ptr<Family>(static_cast<Family*>(Make(typeid(Family), name)));
  }

  /// Null for an unknown name.
  ComponentFactory FindComponent(std::string_view name) const;
  std::vector<std::string> Names(const std::type_info& family) const;
  /// Every family that has a kind, by its base type.
  std::vector<const std::type_info*> Families() const;
  std::vector<std::string> ComponentNames() const;

  /// The names of a family, or of the components, that nothing has been made or added by yet: once all content has been
  /// loaded, what no file names.
  std::vector<std::string> NamesNeverMade(const std::type_info& family) const;
  std::vector<std::string> ComponentsNeverAdded() const;

 private:
  using Factory = void* (*)();

  /// A factory, and whether it has been asked for.
  template <class F>
  struct Entry {
    F factory;
    mutable bool isUsed = false;
  };
  template <class F>
  using Entries = std::map<std::string, Entry<F>, std::less<>>;

  void AddFactory(const std::type_info& family, std::string name, Factory factory);
  void AddComponentFactory(std::string name, ComponentFactory factory);
  void* Make(const std::type_info& family, std::string_view name) const;

  struct Family {
    const std::type_info* type;
    Entries<Factory> entries;
  };

  Entries<ComponentFactory> _components;
  std::map<std::type_index, Family> _families;
};

}  // namespace Engine
