#include "common/SPP.h"

#include "common/Raise.h"
#include "common/Rounding.h"
#include "common/SPI.h"
#include "common/SPT.h"

namespace Brevanteclor {
namespace KOB {

SPP::SPP(Value value) : m_value(value) {
  if (value <= 0)
    KOB_THROW(wrongParam, value);
}

SPP::SPP(const SPI& spi) : m_value(static_cast<double>(spi.GetValue()) * 0.0138888888888889) {}

SPP::SPP(const SPT& spt) : m_value(20.0 * spt.GetValue()) {}

SPI SPP::ToSPI() const { return SPI(*this); }

SPT SPP::ToSPT() const { return SPT(*this); }

int64_t SPP::ScaleRound(double points) const { return RoundToInt64(points * m_value); }

double SPP::Unscale(uint32_t samples) const { return static_cast<double>(samples) / m_value; }

} // namespace KOB
} // namespace Brevanteclor
