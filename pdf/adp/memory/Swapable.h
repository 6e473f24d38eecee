#pragma once
// Base of every typed PDF object. The priority tells the document which loaded
// objects may be dropped from memory when too many bulky ones are loaded.
#include "pdf/cos/ObjectPtr.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Memory {

class Swapable {
public:
  enum SwappingPriority : int32_t {
    Small = 0,     // numbers, names, dates, destinations, colour spaces: never swapped
    Structure = 1, // dictionaries, arrays, strings: never swapped
    Bulky = 2      // streams, functions, shadings, halftones, stubs: counted and swapped
  };

  explicit Swapable(SwappingPriority priority) : m_swappingPriority(priority) {}
  Swapable(const Swapable&) = default;
  Swapable& operator=(const Swapable&) = default;
  virtual ~Swapable() {}

  // A new COS object holding the whole current value in PDF form. The caller
  // owns it; it shares nothing with this object, which is left unchanged.
  virtual COS::ObjectPtr SaveSerialize() const = 0;

  // Bytes held beyond the object's own size (decoded stream data and the
  // like). The document bounds the sum over the loaded bulky objects as well
  // as their number, so that a file of many large images cannot fill memory.
  virtual uint64_t GetMemoryFootprint() const { return 0; }

  SwappingPriority GetSwappingPriority() const { return m_swappingPriority; }

protected:
  SwappingPriority m_swappingPriority;
};

} // namespace Memory
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
