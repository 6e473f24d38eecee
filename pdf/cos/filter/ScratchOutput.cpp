#include "pdf/cos/filter/ScratchOutput.h"

#include "pdf/Raise.h"
#include "pdf/cos/ScratchBuffer.h"

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

ScratchOutput::ScratchOutput(size_t estimate) : m_data(GetBuffer(estimate)), m_capacity(0), m_size(0) {
  try {
    m_capacity = GetBufferSize(m_data);
  } catch (...) {
    ReleaseBuffer(m_data);
    throw;
  }
}

ScratchOutput::~ScratchOutput() {
  try {
    ReleaseBuffer(m_data);
  } catch (...) {
    // Only a pointer the buffer does not know could fail here, and this class
    // always holds the current one.
  }
}

void ScratchOutput::Grow() {
  m_data = ExtendBuffer(m_data);
  m_capacity = GetBufferSize(m_data);
}

void ScratchOutput::Reserve(size_t count) {
  if (count > SIZE_MAX - m_size)
    MUZ_THROW(ERR_NOT_ENOUGH_RESOURCES);
  while (m_capacity - m_size < count)
    Grow(); // each call doubles or raises at the limit, so this ends
}

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
