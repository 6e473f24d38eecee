#pragma once
// A small store of objects that a parser fills again instead of allocating a
// new one per token: a content stream's operands live for one operator, and
// an allocation and a release for each number and name were the larger part
// of reading a long stream. Only objects nobody else holds are kept, emptied,
// and never more than a bounded number of them, each small.
#include "pdf/cos/ObjectPtr.h"

#include <cstddef>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

class ObjectSpares {
public:
  // Objects kept at most, and the largest text and array an object may have
  // held to be kept (a larger one would keep its storage for nothing).
  static constexpr size_t MostKept = 512;
  static constexpr size_t LargestText = 256;
  static constexpr size_t LargestArray = 64;

  // An Unset object without text, elements, entries or reference: a spare,
  // or a new one when none is left.
  ObjectPtr Take();
  // Keeps object (and the elements of an array one level down) when it is
  // the only holder and there is room; otherwise it is released as usual.
  // object is empty afterwards in either case.
  void Give(ObjectPtr& object);

  size_t Count() const { return m_spares.size(); }

private:
  void Keep(ObjectPtr& object, bool elements);

  std::vector<ObjectPtr> m_spares;
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
