#pragma once
// Elements of a PDF array. Elements are shared, never copied, when put in or taken
// out; copying the array copies every element into a new object.
#include "pdf/cos/ObjectPtr.h"

#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

class Array {
public:
  typedef std::vector<ObjectPtr>::const_iterator const_iterator;

  Array() noexcept {}
  // Deep copy: every element becomes a new object. "MUZ::ERR_INCONSISTENCY" for an
  // empty element; "MUZ::ERR_PDF_SYNTAX" when nesting exceeds MaxNestingDepth.
  Array(const Array& other);
  Array(Array&& other) noexcept;
  // Deep copy; on failure the array is left as it was.
  Array& operator=(const Array& other);
  Array& operator=(Array&& other) noexcept;
  ~Array();

  uint64_t Size() const { return m_items.size(); }
  bool IsEmpty() const { return m_items.empty(); }

  // Reference to the element's pointer; "MUZ::ERR_WRONG_PARAM" when the position
  // is not below Size.
  ObjectPtr& operator[](uint64_t position);
  const ObjectPtr& operator[](uint64_t position) const;
  // Shared copy of the element's pointer; an empty pointer when the position is
  // not below Size (absent, like every failed lookup).
  ObjectPtr Get(uint64_t position);
  ConstObjectPtr Get(uint64_t position) const;

  // "MUZ::ERR_WRONG_PARAM" for an empty pointer or a Stream (streams are indirect
  // and reached through References).
  void PushBack(ObjectPtr object);
  // Inserts before the element at position; position Size appends.
  // "MUZ::ERR_WRONG_PARAM" above Size, for an empty pointer or a Stream.
  void Insert(uint64_t position, ObjectPtr object);
  // "MUZ::ERR_WRONG_PARAM" when the position is not below Size.
  void Erase(uint64_t position);
  // Releases the elements; the storage is kept.
  void Clear() { m_items.clear(); }
  // "MUZ::ERR_NOT_ENOUGH_MEMORY" when the room cannot be had.
  void Reserve(uint64_t count);

  const_iterator begin() const { return m_items.begin(); }
  const_iterator end() const { return m_items.end(); }

private:
  friend class Object;
  // Appends deep copies of the source's elements, which stand at level + 1.
  void AppendCopiesOf(const Array& source, unsigned level);

  std::vector<ObjectPtr> m_items;
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
