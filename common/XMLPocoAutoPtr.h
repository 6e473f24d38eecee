#pragma once
// Counted pointer to a Poco DOM object (Document, Element, ...): the DOM objects
// count their own references; this holder adds one on copy and drops one on
// destruction. Member access on an empty holder raises "KOB::inconsistency".
#include "common/Raise.h"

#include <utility>

namespace Brevanteclor {
namespace KOB {
namespace XML {

template <class C> class PocoAutoPtr {
public:
  PocoAutoPtr() {}
  // Takes over one reference the caller already holds (a DOM factory result);
  // with `addReference` the object is shared and gets a reference of its own.
  explicit PocoAutoPtr(C* object, bool addReference = false) : m_object(object) {
    if (m_object && addReference)
      m_object->duplicate();
  }
  PocoAutoPtr(const PocoAutoPtr& other) : m_object(other.m_object) {
    if (m_object)
      m_object->duplicate();
  }
  PocoAutoPtr(PocoAutoPtr&& other) noexcept : m_object(other.m_object) { other.m_object = nullptr; }
  PocoAutoPtr& operator=(PocoAutoPtr other) noexcept {
    std::swap(m_object, other.m_object);
    return *this;
  }
  ~PocoAutoPtr() {
    if (m_object)
      m_object->release();
  }

  C* operator->() { return Checked(); }
  const C* operator->() const { return Checked(); }
  C& operator*() { return *Checked(); }
  const C& operator*() const { return *Checked(); }

  C* Get() const { return m_object; }
  bool IsNull() const { return m_object == nullptr; }
  explicit operator bool() const { return m_object != nullptr; }

private:
  C* Checked() const {
    if (!m_object)
      KOB_THROW(inconsistency);
    return m_object;
  }

  C* m_object = nullptr;
};

} // namespace XML
} // namespace KOB
} // namespace Brevanteclor
