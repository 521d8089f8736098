#pragma once

#include <memory>
#include <vector>

#include "core/errors.h"
#include "core/ordered_set.h"

namespace Brimvale {

/// An immutable collection that is cheap to copy and is equal only to its own copies. A reactive value that holds one
/// therefore counts every newly built collection as a change, whatever is in it.
template <class Collection>
class SharedCollection {
 public:
  using value_type = typename Collection::value_type;
  using const_iterator = typename Collection::const_iterator;

  /// The one empty collection, which allocates nothing.
  SharedCollection() = default;
  SharedCollection(Collection items) : _items(std::make_shared<const Collection>(std::move(items))) {}
  SharedCollection(std::initializer_list<value_type> items) : SharedCollection(Collection(items)) {}

  const Collection& items() const {
    static const Collection kEmpty;
    return _items ? *_items : kEmpty;
  }

  const_iterator begin() const { return items().begin(); }
  const_iterator end() const { return items().end(); }
  std::size_t size() const { return items().size(); }
  bool empty() const { return items().empty(); }

  /// For lists; checked.
  decltype(auto) operator[](std::size_t index) const { return At(items(), index); }

  bool contains(const value_type& item) const {
    if constexpr (requires { items().contains(item); }) {
      return items().contains(item);
    } else {
      return std::any_of(begin(), end(), [&](const value_type& other) { return AreEqual(item, other); });
    }
  }

  bool operator==(const SharedCollection&) const = default;

 private:
  std::shared_ptr<const Collection> _items;
};

template <class T>
using SharedList = SharedCollection<std::vector<T>>;

template <class T>
using SharedSet = SharedCollection<OrderedSet<T>>;

}  // namespace Brimvale
