#pragma once

#include "core/namespaces.h"

namespace Brimvale {

template <class T>
class IntrusiveList;

/// Base of whatever can stand in an IntrusiveList<T>. It leaves the list by itself when it is destroyed.
template <class T>
class ListNode {
 public:
  ListNode() = default;
  ListNode(const ListNode&) = delete;
  ListNode& operator=(const ListNode&) = delete;
  ~ListNode() { Unlink(); }

  bool isLinked() const { return _next != this; }

  void Unlink() {
    _previous->_next = _next;
    _next->_previous = _previous;
    _previous = _next = this;
  }

 private:
  friend class IntrusiveList<T>;

  ListNode* _previous = this;
  ListNode* _next = this;
};

/// A queue that owns nothing and never allocates. Draining it with PopFront is safe whatever the loop's body destroys.
template <class T>
class IntrusiveList {
 public:
  bool empty() const { return !_head.isLinked(); }
  T* front() const { return empty() ? nullptr : static_cast<T*>(_head._next); }

  void PushBack(T& item) {
    ListNode<T>& node = item;
    node.Unlink();
    node._previous = _head._previous;
    node._next = &_head;
    node._previous->_next = _head._previous = &node;
  }

  /// Null when the list is empty.
  T* PopFront() {
    T* first = front();
    if (first) _head._next->Unlink();
    return first;
  }

  void MoveAllTo(IntrusiveList& other) {
    while (T* item = PopFront()) other.PushBack(*item);
  }

 private:
  ListNode<T> _head;
};

}  // namespace Brimvale
