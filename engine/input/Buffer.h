#pragma once
// An array of T shared by every copy, with its element count: the last copy
// to go releases it (array delete). JPEGData holds encoded JPEG bytes that
// several writers may embed without copying them.
#include "engine/Raise.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Brevanteclor {
namespace WRT {

template <class T, int I> class Buffer {
public:
  // Takes the array (ownership passes to the buffer). The array must be
  // given exactly when size is above 0 ("WRT::wrongParam", with the count
  // for a missing array).
  Buffer(T* data, size_t size) {
    std::unique_ptr<T[]> owned(data);
    if (data && size == 0)
      WRT_THROW(wrongParam);
    if (!data && size > 0)
      WRT_THROW(wrongParam, static_cast<unsigned long long>(size));
    Data = std::shared_ptr<T>(owned.release(), std::default_delete<T[]>());
    Size = size;
  }

  std::shared_ptr<T> Data;
  size_t Size = 0;
};

typedef Buffer<uint8_t, 1> JPEGData;

} // namespace WRT
} // namespace Brevanteclor
