#include "common/SPT.h"

#include "common/Raise.h"
#include "common/Rounding.h"
#include "common/SPI.h"
#include "common/SPP.h"

namespace Brevanteclor {
namespace KOB {

SPT::SPT(Value value) : m_value(value) {
  if (value <= 0)
    KOB_THROW(wrongParam, value);
}

SPT::SPT(const SPI& spi) : m_value(static_cast<double>(spi.GetValue()) * 0.000694444444444444) {}

SPT::SPT(const SPP& spp) : m_value(0.05 * spp.GetValue()) {}

SPI SPT::ToSPI() const { return SPI(*this); }

SPP SPT::ToSPP() const { return SPP(*this); }

int64_t SPT::ScaleRound(int32_t twips) const { return RoundToInt64(static_cast<double>(twips) * m_value); }

int32_t SPT::UnscaleRound(uint32_t samples) const { return RoundToInt32(static_cast<double>(samples) / m_value); }

} // namespace KOB
} // namespace Brevanteclor
