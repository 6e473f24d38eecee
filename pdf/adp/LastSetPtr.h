#pragma once
// A typed pointer that remembers when the program last set it, for a key read
// into two alternative members (a date and a text under /M) where the member
// set last must be the one written. Assigning, New() and Reset() stamp it;
// changing the object it points to does not.
#include "pdf/adp/memory/SwapablePtr.h"

#include <atomic>
#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace LastSetPtrDetail {
inline uint64_t NextStamp() {
  static std::atomic<uint64_t> counter{0};
  return ++counter;
}
} // namespace LastSetPtrDetail

template <class T> class LastSetPtr : public Memory::SwapablePtr<T> {
public:
  LastSetPtr() noexcept {}
  LastSetPtr(Document& document, const COS::ConstObjectPtr& object, bool checkKind)
      : Memory::SwapablePtr<T>(document, object, checkKind), m_stamp(LastSetPtrDetail::NextStamp()) {}
  LastSetPtr(const LastSetPtr& other) : Memory::SwapablePtr<T>(other), m_stamp(other.m_stamp) {}

  LastSetPtr& operator=(const LastSetPtr& other) {
    Memory::SwapablePtr<T>::operator=(other);
    m_stamp = LastSetPtrDetail::NextStamp();
    return *this;
  }
  LastSetPtr& operator=(const Memory::SwapablePtr<T>& other) {
    Memory::SwapablePtr<T>::operator=(other);
    m_stamp = LastSetPtrDetail::NextStamp();
    return *this;
  }
  void New() {
    Memory::SwapablePtr<T>::New();
    m_stamp = LastSetPtrDetail::NextStamp();
  }
  void Reset() {
    Memory::SwapablePtr<T>::Reset();
    m_stamp = LastSetPtrDetail::NextStamp();
  }
  void Reset(T* object) {
    Memory::SwapablePtr<T>::Reset(object);
    m_stamp = LastSetPtrDetail::NextStamp();
  }

  // Larger is later; 0 for a pointer never set.
  uint64_t GetStamp() const { return m_stamp; }

private:
  uint64_t m_stamp = 0;
};

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
