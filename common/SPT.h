#pragma once
// A sampling density in samples (pixels) per twip (1/20 point, 1/1440 inch).
#include <cstdint>

namespace Brevanteclor {
namespace KOB {

class SPI;
class SPP;

class SPT {
public:
  typedef double Value;

  // Raises "KOB::wrongParam" (Data1 the value) for a value <= 0; NaN is accepted.
  explicit SPT(Value value);
  // samples per inch x 0.000694444444444444 (the constant as written, not 1/1440).
  explicit SPT(const SPI& spi);
  // 0.05 x samples per point.
  explicit SPT(const SPP& spp);

  SPI ToSPI() const;
  SPP ToSPP() const;

  Value GetValue() const { return m_value; }
  // Samples for a length in twips, rounded (halves away from zero).
  int64_t ScaleRound(int32_t twips) const;
  // Twips for a sample count, rounded; saturates at the int32 limits.
  int32_t UnscaleRound(uint32_t samples) const;

private:
  Value m_value;
};

} // namespace KOB
} // namespace Brevanteclor
