#include "common/SPI.h"

#include "common/Raise.h"
#include "common/Rounding.h"
#include "common/SPP.h"
#include "common/SPT.h"

namespace Brevanteclor {
namespace KOB {

SPI::SPI(Value value) : m_value(value) {
  if (value == 0)
    KOB_THROW(wrongParam, value);
}

SPI::SPI(const SPP& spp) : m_value(RoundToUInt32(72.0 * spp.GetValue())) {}

SPI::SPI(const SPT& spt) : m_value(RoundToUInt32(1440.0 * spt.GetValue())) {}

SPP SPI::ToSPP() const { return SPP(*this); }

SPT SPI::ToSPT() const { return SPT(*this); }

int64_t SPI::ScaleRound(double inches) const { return RoundToInt64(static_cast<double>(m_value) * inches); }

double SPI::Unscale(uint32_t samples) const { return static_cast<double>(samples) / static_cast<double>(m_value); }


} // namespace KOB
} // namespace Brevanteclor
