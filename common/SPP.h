#pragma once
// A sampling density in samples (pixels) per point (1/72 inch, the PDF unit).
#include <cstdint>

namespace Brevanteclor {
namespace KOB {

class SPI;
class SPT;

class SPP {
public:
  typedef double Value;

  // Raises "KOB::wrongParam" (Data1 the value) for a value <= 0; NaN is accepted.
  explicit SPP(Value value);
  // samples per inch x 0.0138888888888889 (the constant as written, not 1/72).
  explicit SPP(const SPI& spi);
  // 20 x samples per twip.
  explicit SPP(const SPT& spt);

  SPI ToSPI() const;
  SPT ToSPT() const;

  Value GetValue() const { return m_value; }
  // Samples for a length in points, rounded (halves away from zero).
  int64_t ScaleRound(double points) const;
  // Points for a sample count.
  double Unscale(uint32_t samples) const;

private:
  Value m_value;
};

} // namespace KOB
} // namespace Brevanteclor
