#include "pdf/dal/color/ColorLookupTable.h"

#include "pdf/Raise.h"
#include "pdf/dal/color/ColorProfiles.h"
#include "pdf/dal/color/LabConversion.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace ColorLookupTableDetail {

using Key = std::tuple<void*, void*, uint32_t>;

struct KeptTables {
  std::mutex lock;
  // By source, target and intent (null: no table possible).
  std::map<Key, std::shared_ptr<const ColorLookupTable>> entries;
};

// Never destroyed: profiles closed at exit still tell it.
KeptTables& Tables() {
  static KeptTables* kept = new KeptTables;
  return *kept;
}

// The Lab profile (D50) the grid's colours are asked in; never closed, as
// the transforms kept from it may outlive any one user.
void* LabProfile() {
  static void* const profile = cmsCreateLab4Profile(nullptr);
  return profile;
}

// The tetrahedron of a cube that holds the point at the fractions fx, fy,
// fz of its axes (strides sx, sy, sz): the offsets of its four corners from
// the cube's first and the weight of each.
struct Tetrahedron {
  uint32_t corner[4];
  float weight[4];
};

inline Tetrahedron Split(uint32_t sx, uint32_t sy, uint32_t sz, float fx, float fy, float fz) {
  uint32_t first, second;
  float f1, f2, f3;
  if (fx >= fy) {
    if (fy >= fz) {
      first = sx, second = sx + sy, f1 = fx, f2 = fy, f3 = fz;
    } else if (fx >= fz) {
      first = sx, second = sx + sz, f1 = fx, f2 = fz, f3 = fy;
    } else {
      first = sz, second = sx + sz, f1 = fz, f2 = fx, f3 = fy;
    }
  } else {
    if (fx >= fz) {
      first = sy, second = sx + sy, f1 = fy, f2 = fx, f3 = fz;
    } else if (fy >= fz) {
      first = sy, second = sy + sz, f1 = fy, f2 = fz, f3 = fx;
    } else {
      first = sz, second = sy + sz, f1 = fz, f2 = fy, f3 = fx;
    }
  }
  return Tetrahedron{{0, first, second, sx + sy + sz}, {1.0f - f1, f1 - f2, f2 - f3, f3}};
}

} // namespace ColorLookupTableDetail

using namespace ColorLookupTableDetail;

ColorLookupTable::Place ColorLookupTable::PlaceOf(double t) {
  Place place;
  if (!(t > 0))
    return place;
  const double at = std::min(t, 1.0) * (kGridPoints - 1);
  place.cell = std::min(static_cast<uint32_t>(at), kGridPoints - 2);
  place.across = static_cast<float>(at - place.cell);
  return place;
}

std::shared_ptr<const ColorLookupTable> ColorLookupTable::Between(void* source, void* target) {
  if (!source || !target)
    MUZ_THROW(ERR_WRONG_PARAM);
  const uint32_t intent = CurrentLCMSIntent();
  const Key key{source, target, intent};
  KeptTables& kept = Tables();
  {
    std::lock_guard<std::mutex> guard(kept.lock);
    const auto found = kept.entries.find(key);
    if (found != kept.entries.end())
      return found->second;
  }
  std::shared_ptr<ColorLookupTable> made;
  const std::shared_ptr<const LabConversion> formula =
      cmsGetColorSpace(source) == cmsSigCmykData ? LabConversion::Into(target) : nullptr;
  if (formula && LabProfile()) {
    made.reset(new ColorLookupTable);
    // Every transform of the service compensates the black points between
    // CMYK and RGB (KeptTransform); the formula does it after the grid.
    cmsCIEXYZ in{}, out{};
    if (!cmsDetectBlackPoint(&in, source, intent, 0) || !cmsDetectDestinationBlackPoint(&out, target, intent, 0))
      MUZ_THROW(ERR_WRONG_PARAM);
    const double blackIn[3] = {in.X, in.Y, in.Z}, blackOut[3] = {out.X, out.Y, out.Z};
    made->m_formula = formula->Compensated(blackIn, blackOut);
    constexpr uint32_t count = kGridPoints * kGridPoints * kGridPoints * kGridPoints;
    // The grid's points in ink percentages, the first channel slowest.
    std::vector<double> inks(size_t(count) * 4), lab(size_t(count) * 3);
    for (uint32_t p = 0; p < count; ++p)
      for (uint32_t k = 0, rest = p; k < 4; ++k, rest /= kGridPoints)
        inks[size_t(p) * 4 + (3 - k)] = 100.0 * (rest % kGridPoints) / (kGridPoints - 1);
    const std::shared_ptr<void> transform =
        KeptTransform(source, TYPE_CMYK_DBL, LabProfile(), TYPE_Lab_DBL, cmsFLAGS_NOCACHE);
    cmsDoTransform(transform.get(), inks.data(), lab.data(), count);
    made->m_points.resize(lab.size());
    for (size_t i = 0; i < lab.size(); ++i)
      made->m_points[i] = std::isfinite(lab[i]) ? static_cast<float>(lab[i]) : 0.0f;
  }
  std::lock_guard<std::mutex> guard(kept.lock);
  return kept.entries.emplace(key, std::move(made)).first->second;
}

void ColorLookupTable::Forget(void* profile) {
  KeptTables& kept = Tables();
  std::lock_guard<std::mutex> guard(kept.lock);
  for (auto it = kept.entries.begin(); it != kept.entries.end();)
    it = std::get<0>(it->first) == profile || std::get<1>(it->first) == profile ? kept.entries.erase(it) : ++it;
}

void ColorLookupTable::Convert(const uint8_t* samples, size_t count, const Place* places, uint8_t* out) const {
  const float* points = m_points.data();
  // Strides of the grid's axes in floats, the last channel fastest.
  constexpr uint32_t sk = 3, sy = sk * kGridPoints, sm = sy * kGridPoints, sc = sm * kGridPoints;
  // A run of pixels at a time: their Lab colours, then the formula.
  constexpr size_t kRun = 256;
  float lab[kRun * 3];
  for (size_t done = 0; done < count;) {
    const size_t run = std::min(kRun, count - done);
    for (size_t p = 0; p < run; ++p, samples += 4) {
      const Place& c = places[samples[0]];
      const Place& m = places[256 + samples[1]];
      const Place& y = places[512 + samples[2]];
      const Place& k = places[768 + samples[3]];
      const float* base = points + c.cell * sc + m.cell * sm + y.cell * sy + k.cell * sk;
      // The same tetrahedron in the two slices of the fourth channel around
      // the pixel's value, blended between them.
      const Tetrahedron t = Split(sc, sm, sy, c.across, m.across, y.across);
      const float upper = k.across, lower = 1.0f - upper;
      float sum[3] = {0, 0, 0};
      for (int i = 0; i < 4; ++i) {
        const float* corner = base + t.corner[i];
        const float low = t.weight[i] * lower, high = t.weight[i] * upper;
        for (int o = 0; o < 3; ++o)
          sum[o] += low * corner[o] + high * corner[sk + o];
      }
      lab[3 * p] = sum[0], lab[3 * p + 1] = sum[1], lab[3 * p + 2] = sum[2];
    }
    m_formula->ToBytes(lab, run, out + 3 * done);
    done += run;
  }
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
