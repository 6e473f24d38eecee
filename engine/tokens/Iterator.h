#pragma once
// A position in a list that someone else owns: it keeps the list only
// weakly, so a position kept past its owner reads as the end, and any other
// use of it fails with "WRT::notInitialized" instead of touching freed memory.
#include "engine/Raise.h"

#include <iterator>
#include <list>
#include <memory>

namespace Brevanteclor {
namespace WRT {

struct Shape;

// The direction a step takes. A page's shapes are recorded newest first, so
// their drawing order runs from the list's back to its front: a step goes
// toward the front. Every other list is walked front to back.
template <class T>
struct IteratorStepsToFront {
  static constexpr bool value = false;
};
template <>
struct IteratorStepsToFront<std::list<Shape>> {
  static constexpr bool value = true;
};

template <class T>
class Iterator {
public:
  typedef typename T::iterator Position;
  typedef typename T::value_type Value;

  Iterator() {}
  Iterator(const std::shared_ptr<T>& container, Position position)
      : m_container(container), m_position(position), m_set(true) {}

  std::shared_ptr<T> GetContainer() const {
    std::shared_ptr<T> c = m_set ? m_container.lock() : std::shared_ptr<T>();
    if (!c)
      WRT_THROW(notInitialized);
    return c;
  }
  void Validate() const { GetContainer(); }
  bool IsEnd() const {
    if (!m_set)
      return true;
    const std::shared_ptr<T> c = m_container.lock();
    return !c || m_position == c->end();
  }
  // One step on; from the last element to the end, and the end stays.
  Iterator Next() const {
    Iterator it(*this);
    ++it;
    return it;
  }
  // One step back; the first element and the end both give the end.
  Iterator Prev() const {
    const std::shared_ptr<T> c = GetContainer();
    Iterator it(*this);
    if (IteratorStepsToFront<T>::value)
      it.m_position = it.m_position == c->end() ? c->end() : std::next(it.m_position);
    else if (it.m_position == c->begin() || it.m_position == c->end())
      it.m_position = c->end();
    else
      --it.m_position;
    return it;
  }
  Iterator& operator++() {
    const std::shared_ptr<T> c = GetContainer();
    if (m_position == c->end())
      return *this;
    if (!IteratorStepsToFront<T>::value)
      ++m_position;
    else if (m_position == c->begin())
      m_position = c->end();
    else
      --m_position;
    return *this;
  }
  // The element under the position; "WRT::notInitialized" once the list is
  // gone, "WRT::wrongParam" at the end.
  Value& operator*() const {
    const std::shared_ptr<T> c = GetContainer();
    if (m_position == c->end())
      WRT_THROW(wrongParam);
    return *m_position;
  }
  Value* operator->() const { return &**this; }
  bool operator==(const Iterator& other) const {
    const std::shared_ptr<T> a = m_set ? m_container.lock() : std::shared_ptr<T>();
    const std::shared_ptr<T> b = other.m_set ? other.m_container.lock() : std::shared_ptr<T>();
    if (!a || !b)
      return !a && !b;
    return a == b && m_position == other.m_position;
  }
  bool operator!=(const Iterator& other) const { return !(*this == other); }
  // Splices the element at `it` in front of `where` (list order; `where` at
  // the end: to the back). Nothing is copied, so positions on the moved
  // element stay on it. "WRT::inconsistency" for two lists, "WRT::wrongParam"
  // for `it` at the end.
  static void MoveBefore(Iterator where, Iterator it) {
    const std::shared_ptr<T> c = it.GetContainer();
    if (where.GetContainer() != c)
      WRT_THROW(inconsistency);
    if (it.m_position == c->end())
      WRT_THROW(wrongParam);
    if (it.m_position == where.m_position || std::next(it.m_position) == where.m_position)
      return;
    c->splice(where.m_position, *c, it.m_position);
  }
  // The same for the elements from `first` up to, not including, `last`
  // (list order). A `where` inside that run is refused as "WRT::wrongParam":
  // the splice would lose the run's tail.
  static void MoveBefore(Iterator where, Iterator first, Iterator last) {
    const std::shared_ptr<T> c = first.GetContainer();
    if (last.GetContainer() != c || where.GetContainer() != c)
      WRT_THROW(inconsistency);
    if (first.m_position == last.m_position)
      return;
    if (first.m_position == c->end())
      WRT_THROW(wrongParam);
    for (Position p = first.m_position; p != last.m_position; ++p)
      if (p == where.m_position || p == c->end())
        WRT_THROW(wrongParam);
    c->splice(where.m_position, *c, first.m_position, last.m_position);
  }
  // The raw position for the owner; only valid while the owner lives.
  Position GetPosition() const { return m_position; }
  void Clear() {
    m_container.reset();
    m_set = false;
  }

private:
  std::weak_ptr<T> m_container;
  Position m_position{};
  bool m_set = false;
};

} // namespace WRT
} // namespace Brevanteclor
