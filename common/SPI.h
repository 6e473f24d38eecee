#pragma once
// A sampling density in samples (pixels) per inch.
#include <cstdint>

namespace Brevanteclor {
namespace KOB {

class SPP;
class SPT;

class SPI {
public:
  typedef uint32_t Value;

  // Raises "KOB::wrongParam" (Data1 the value) for 0.
  explicit SPI(Value value);
  // round(72 x samples per point); a result outside 0..UINT32_MAX saturates and may
  // be 0 (no test).
  explicit SPI(const SPP& spp);
  // round(1440 x samples per twip), as above.
  explicit SPI(const SPT& spt);

  SPP ToSPP() const;
  SPT ToSPT() const;

  Value GetValue() const { return m_value; }
  // Samples for a length in inches, rounded (halves away from zero).
  int64_t ScaleRound(double inches) const;
  // Inches for a sample count.
  double Unscale(uint32_t samples) const;

private:
  Value m_value;
};

// The same density per point (1/72 inch).
inline double SPIToPerPoint(const SPI& spi) { return spi.GetValue() / 72.0; }

} // namespace KOB
} // namespace Brevanteclor
