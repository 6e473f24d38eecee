#pragma once
// A stencil mask's samples as the mask spans read them, through the mask's
// image pixel format (one component of one bit a sample): the most
// significant bit of a byte first, each row starting on a byte. A position
// off the mask takes the nearest edge sample, each axis on its own, so the
// edge rows and columns repeat outwards; bytes the data lacks (writers cut
// the last row) read as 0.
#include "pdf/dal/rendering/ImagePixelFormat.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

class StencilBits {
public:
  // samples: a stencil (mask set, 1 bit per component) whose data outlives
  // the reader.
  explicit StencilBits(const DAL::Rendering::ImagePixelFormat& samples)
      : m_data(samples.data ? reinterpret_cast<const uint8_t*>(samples.data->data()) : nullptr),
        m_size(samples.data ? samples.data->size() : 0), m_width(static_cast<int>(samples.width)),
        m_height(static_cast<int>(samples.height)), m_stride((static_cast<size_t>(samples.width) + 7) / 8) {}

  // 1 when the sample at (x, y), held at the edges, is set; else 0.
  unsigned Sample(int x, int y) const {
    const int ix = x < 0 ? 0 : (x >= m_width ? m_width - 1 : x);
    const int iy = y < 0 ? 0 : (y >= m_height ? m_height - 1 : y);
    const size_t at = static_cast<size_t>(iy) * m_stride + static_cast<size_t>(ix) / 8;
    const unsigned byte = at < m_size ? m_data[at] : 0;
    return ((byte << (ix % 8)) & 0x80) ? 1u : 0u;
  }

private:
  const uint8_t* m_data;
  size_t m_size;
  int m_width;
  int m_height;
  size_t m_stride;
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
