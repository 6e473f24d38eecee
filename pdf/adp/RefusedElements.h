#pragma once
// The elements of a typed array that its classes refused while reading (a
// string among beads, a number among pages), kept as read so that writing the
// array back puts them in their places instead of null. The positions hold
// only while the array keeps the length it was read with; once elements are
// added or removed the refused ones are written as null like empty members.
#include "pdf/cos/ObjectPtr.h"

#include <cstddef>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
class Object;
}
namespace ADP {

class RefusedElements {
public:
  // Called once per element read, in order; taken tells whether a member
  // holds it.
  void Note(const COS::ConstObjectPtr& element, bool taken);
  // Appends a copy of the refused element at position to array and returns
  // true, when there is one and the array still has its read length.
  bool AppendIfRefused(COS::Object& array, size_t position, size_t currentSize) const;

private:
  std::vector<COS::ConstObjectPtr> m_raw; // null where a member took the element
};

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
