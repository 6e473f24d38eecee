#pragma once
// A position in a list that someone else owns: it keeps the list only
// weakly, so a position kept past its owner reads as the end, and any other
// use of it fails with "WRT::notInitialized" instead of touching freed memory.
#include "engine/Raise.h"

#include <iterator>
#include <memory>

namespace Brevanteclor {
namespace WRT {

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
  Iterator Next() const {
    const std::shared_ptr<T> c = GetContainer();
    Iterator it(*this);
    if (it.m_position != c->end())
      ++it.m_position;
    return it;
  }
  // The line before; the first line and the end both give the end.
  Iterator Prev() const {
    const std::shared_ptr<T> c = GetContainer();
    Iterator it(*this);
    if (it.m_position == c->begin() || it.m_position == c->end())
      it.m_position = c->end();
    else
      --it.m_position;
    return it;
  }
  Iterator& operator++() {
    const std::shared_ptr<T> c = GetContainer();
    if (m_position != c->end())
      ++m_position;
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
