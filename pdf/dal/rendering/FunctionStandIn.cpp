/*
 * Evaluates a PDF function by clamping the inputs to Domain, computing by FunctionType and, for
 * sampled and exponential functions, clamping the results to Range. A stitching function picks one
 * part and calls Evaluate again one level deeper. A sampled function reads packed samples and
 * blends the grid points around the input. Damage found on the way, thrown or checked, ends in
 * false, and out may then be cleared or partly filled.
 */
#include "pdf/dal/rendering/FunctionStandIn.h"

#include "common/Errors.h"
#include "pdf/dal/ImageRows.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

namespace FunctionStandInDetail {

// An empty source interval gives ymin instead of dividing by zero. Nothing is clamped here, so an
// x outside the interval extrapolates.
double Interpolate(double x, double xmin, double xmax, double ymin, double ymax) {
  if (xmax == xmin)
    return ymin;
  return ymin + (x - xmin) * (ymax - ymin) / (xmax - xmin);
}

// Samples lie back to back, high bits first. With 4 bits, index 3 starts at bit 12: byte 1, shift
// 0, the low half of that byte. A sample past the end of the data reads as 0. Below 8 bits the
// shift relies on a sample not crossing a byte edge.
uint32_t SampleAt(const std::string& data, uint64_t index, unsigned bits) {
  const uint64_t bit = index * bits;
  const uint64_t byte = bit / 8;
  if (bits >= 8) {
    const unsigned bytes = bits / 8;
    if (byte + bytes > data.size())
      return 0;
    uint32_t v = 0;
    for (unsigned i = 0; i < bytes; ++i)
      v = (v << 8) | static_cast<uint8_t>(data[byte + i]);
    return v;
  }
  if (byte >= data.size())
    return 0;
  const unsigned shift = 8 - bits - static_cast<unsigned>(bit % 8);
  return (static_cast<uint8_t>(data[byte]) >> shift) & ((1u << bits) - 1);
}

} // namespace FunctionStandInDetail

bool FunctionStandIn::Evaluate(const ADP::Memory::SwapablePtr<ADP::Function>& pointer, const std::vector<double>& in,
                               std::vector<double>& out, int depth) {
  using namespace FunctionStandInDetail;
  // Depths 0 to 8 are evaluated, which also ends a function that contains itself.
  if (!pointer || depth > 8)
    return false;
  try {
    const ADP::Function& f = *pointer;
    const size_t m = f.GetInputCount();
    if (m == 0 || in.size() < m)
      return false;
    std::vector<double> x(in.begin(), in.begin() + static_cast<long>(m));
    // The min and max put a reversed Domain pair in order, since std::clamp needs its bounds that
    // way round. Inputs beyond the first m are ignored.
    for (size_t i = 0; i < m; ++i)
      x[i] = std::clamp(x[i], std::min(f.Domain[2 * i], f.Domain[2 * i + 1]),
                        std::max(f.Domain[2 * i], f.Domain[2 * i + 1]));
    out.clear();
    switch (f.FunctionType) {
    case 2: {
      const size_t n = std::max(f.C0.size(), f.C1.size());
      const double t = f.N == 1.0 ? x[0] : std::pow(x[0], f.N);
      for (size_t j = 0; j < n; ++j) {
        const double c0 = j < f.C0.size() ? f.C0[j] : 0.0;
        const double c1 = j < f.C1.size() ? f.C1[j] : 1.0;
        // An infinite or undefined power, such as 0 to a negative N, counts as 0 and gives C0.
        // With C0 0.2, C1 1, N 2 and input 0.5 the output is 0.2 + 0.25 * 0.8 = 0.4.
        out.push_back(c0 + (std::isfinite(t) ? t : 0.0) * (c1 - c0));
      }
      break;
    }
    case 3: {
      const size_t k = f.Functions.size();
      if (k == 0 || f.Bounds.size() + 1 != k || f.Encode.size() < 2 * k)
        return false;
      size_t i = 0;
      // An input equal to a bound belongs to the part above it: with Bounds 0.3 and 0.6, input 0.3
      // selects part 1, whose interval is 0.3 to 0.6.
      while (i < f.Bounds.size() && x[0] >= f.Bounds[i])
        ++i;
      const double lo = i == 0 ? f.Domain[0] : f.Bounds[i - 1];
      const double hi = i == f.Bounds.size() ? f.Domain[1] : f.Bounds[i];
      std::vector<double> sub = {Interpolate(x[0], lo, hi, f.Encode[2 * i], f.Encode[2 * i + 1])};
      return Evaluate(f.Functions[i], sub, out, depth + 1);
    }
    case 0: {
      const size_t n = f.Range.size() / 2;
      if (n == 0 || f.Size.size() < m || m > 4)
        return false;
      const unsigned bits = f.BitsPerSample;
      if (!IsBitsPerComponent(bits) && bits != 24 && bits != 32)
        return false;
      const std::string& data = f.GetData();
      const double maxSample = std::pow(2.0, bits) - 1;
      // Positions in sample space, with the lower grid point and fraction.
      std::vector<uint32_t> lower(m);
      std::vector<double> frac(m);
      for (size_t i = 0; i < m; ++i) {
        const double e0 = f.Encode.size() >= 2 * m ? f.Encode[2 * i] : 0.0;
        const double e1 = f.Encode.size() >= 2 * m ? f.Encode[2 * i + 1] : f.Size[i] - 1.0;
        double e = Interpolate(x[i], f.Domain[2 * i], f.Domain[2 * i + 1], e0, e1);
        e = std::clamp(e, 0.0, f.Size[i] - 1.0);
        lower[i] = static_cast<uint32_t>(std::floor(e));
        // On the last grid point the cell below is used, so that an upper neighbour exists: Size 5
        // and e = 4 give lower 3 and fraction 1.
        if (lower[i] + 1 >= f.Size[i] && lower[i] > 0 && f.Size[i] > 1)
          lower[i] = f.Size[i] - 2;
        frac[i] = f.Size[i] > 1 ? e - lower[i] : 0.0;
      }
      out.assign(n, 0.0);
      // Multilinear interpolation over the 2^m corners.
      for (uint32_t corner = 0; corner < (1u << m); ++corner) {
        // Bit i of corner chooses the upper neighbour along input i; the weights of all corners
        // add up to 1.
        double weight = 1.0;
        uint64_t index = 0, scale = 1;
        for (size_t i = 0; i < m; ++i) {
          const bool up = (corner >> i) & 1;
          weight *= up ? frac[i] : 1.0 - frac[i];
          const uint64_t coordinate = std::min<uint64_t>(lower[i] + (up ? 1 : 0), f.Size[i] - 1);
          // The first input varies fastest: in a 4 by 3 grid, coordinates 1 and 2 give 1 + 2 * 4 =
          // 9, and with 3 outputs the samples start at 27.
          index += coordinate * scale;
          scale *= f.Size[i];
        }
        if (weight == 0)
          continue;
        for (size_t j = 0; j < n; ++j)
          out[j] += weight * SampleAt(data, index * n + j, bits);
      }
      for (size_t j = 0; j < n; ++j) {
        const double d0 = f.Decode.size() >= 2 * n ? f.Decode[2 * j] : f.Range[2 * j];
        const double d1 = f.Decode.size() >= 2 * n ? f.Decode[2 * j + 1] : f.Range[2 * j + 1];
        out[j] = Interpolate(out[j], 0, maxSample, d0, d1);
      }
      break;
    }
    default:
      return false;
    }
    // Outputs without a complete Range pair stay as computed.
    for (size_t j = 0; j < out.size() && 2 * j + 1 < f.Range.size(); ++j)
      out[j] = std::clamp(out[j], std::min(f.Range[2 * j], f.Range[2 * j + 1]),
                          std::max(f.Range[2 * j], f.Range[2 * j + 1]));
    return !out.empty();
  } catch (const KOB::Errors&) {
    return false;
  } catch (const std::bad_cast&) {
    return false;
  }
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
