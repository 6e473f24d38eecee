#include "pdf/dal/color/SparseColorTable.h"

#include "pdf/dal/color/ColorProfiles.h"

#include <emmintrin.h>
#include <lcms2.h>
#include <lcms2_plugin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace SparseColorTableDetail {

constexpr uint32_t kInputs = 4;

// Tables of CMYK sources are few on a page and each is large (1.7 MB at 23
// points a side): a handful kept, the least recently used replaced.
class SparseTableList {
public:
  std::shared_ptr<SparseColorTable>* Find(void* from, void* to, uint32_t grid, uint32_t intent, bool& found) {
    for (Entry& entry : m_entries)
      if (entry.made && entry.from == from && entry.to == to && entry.grid == grid && entry.intent == intent) {
        entry.used = ++m_clock;
        found = true;
        return &entry.table;
      }
    found = false;
    return nullptr;
  }
  void Add(void* from, void* to, uint32_t grid, uint32_t intent, std::shared_ptr<SparseColorTable> table) {
    Entry* oldest = &m_entries[0];
    for (Entry& entry : m_entries)
      if (entry.used < oldest->used)
        oldest = &entry;
    *oldest = Entry{from, to, grid, intent, ++m_clock, true, std::move(table)};
  }
  void Forget(void* profile) {
    for (Entry& entry : m_entries)
      if (entry.from == profile || entry.to == profile)
        entry = Entry();
  }
  std::mutex lock;

private:
  struct Entry {
    void* from = nullptr;
    void* to = nullptr;
    uint32_t grid = 0;
    uint32_t intent = 0;
    uint64_t used = 0;
    bool made = false; // a null table: the road does not hold
    std::shared_ptr<SparseColorTable> table;
  };
  std::array<Entry, 4> m_entries;
  uint64_t m_clock = 0;
};

// Never destroyed: profiles closed at exit still tell it.
SparseTableList& SparseTables() {
  static SparseTableList* kept = new SparseTableList;
  return *kept;
}

// Little CMS leaves the white node as it is when the obtained white is
// already the space's white, or so far from it (in the first channel that
// differs by more than 0xf000) that the profile means it.
bool WhiteStays(const uint16_t* obtained, const uint16_t* white, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    if (std::abs(int(obtained[i]) - int(white[i])) > 0xf000)
      return true;
    if (obtained[i] != white[i])
      return false;
  }
  return true;
}

// Little CMS's fixed-point steps, in its 32-bit arithmetic (sums that pass
// 32 bits wrap there as here).
inline int32_t Wrapped(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

// value / 65535 in 16.16 fixed point, rounded as Little CMS rounds it.
inline int32_t ToFixedDomain(int32_t value) {
  return Wrapped(int64_t(value) + Wrapped(int64_t(value) + 0x7fff) / 0xffff);
}

inline uint16_t LinearStep(int32_t rest, uint16_t low, uint16_t high) {
  const uint32_t difference =
      static_cast<uint32_t>(int32_t(high) - int32_t(low)) * static_cast<uint32_t>(rest) + 0x8000u;
  return static_cast<uint16_t>((difference >> 16) + low);
}

// The corners of a cell whose differences weigh the rests along x, y and z
// in the tetrahedron that holds the point (Sakamoto's six, as Little CMS
// chooses them), and the cell's lowest corner.
struct Tetrahedron {
  int32_t c, a1, b1, a2, b2, a3, b3;
};

// The tetrahedron walks from the lowest corner to the highest along the
// inputs in the order of their rests, largest first: each input's
// difference is taken between the corners after and before its step. Where
// rests are equal either order gives the same sums (the differences then
// add up to one difference times the common rest, in the same wrapping
// 32-bit arithmetic), so ties go to the earlier input, as the first of
// Little CMS's six tests that holds takes them. Chosen without branches:
// the order of a gradient's rests changes from pixel to pixel, and each
// wrong guess of a branch cost more than the choice itself.
// Inlined into the pixel loop, where its result stays in registers: a call
// returned it through memory, a fifth of a pixel's cost.
__attribute__((always_inline)) inline Tetrahedron TetrahedronOf(int32_t X0, int32_t X1, int32_t Y0, int32_t Y1,
                                                                int32_t Z0, int32_t Z1, int32_t rx, int32_t ry,
                                                                int32_t rz) {
  const bool xBeforeY = rx >= ry, xBeforeZ = rx >= rz, yBeforeZ = ry >= rz;
  const int32_t b1 = X0 + (xBeforeY ? Y0 : Y1) + (xBeforeZ ? Z0 : Z1);
  const int32_t b2 = (xBeforeY ? X1 : X0) + Y0 + (yBeforeZ ? Z0 : Z1);
  const int32_t b3 = (xBeforeZ ? X1 : X0) + (yBeforeZ ? Y1 : Y0) + Z0;
  return {X0 + Y0 + Z0, b1 + (X1 - X0), b1, b2 + (Y1 - Y0), b2, b3 + (Z1 - Z0), b3};
}

// The N outputs of one slab of the table at the point, each rounded as
// Little CMS rounds it (in its wrapping 32-bit sums).
template <int N>
inline void Slab(const uint16_t* table, const Tetrahedron& t, int32_t rx, int32_t ry, int32_t rz, uint16_t* out) {
  for (int k = 0; k < N; ++k) {
    const int32_t c0 = table[t.c + k];
    const uint32_t rest = static_cast<uint32_t>(int32_t(table[t.a1 + k]) - table[t.b1 + k]) * uint32_t(rx) +
                          static_cast<uint32_t>(int32_t(table[t.a2 + k]) - table[t.b2 + k]) * uint32_t(ry) +
                          static_cast<uint32_t>(int32_t(table[t.a3 + k]) - table[t.b3 + k]) * uint32_t(rz);
    out[k] = static_cast<uint16_t>(c0 + (Wrapped(int64_t(ToFixedDomain(static_cast<int32_t>(rest))) + 0x8000) >> 16));
  }
}

// The same steps four outputs of both slabs at once, in SSE2 lanes of 16
// and 32 bits: the lower slab in lanes 0-3, the upper in 4-7 (the lanes past
// a node's outputs carry the next codes along, and are dropped).

// One corner's four codes of each slab.
inline __m128i Corner(const uint16_t* lower, const uint16_t* upper, int32_t offset) {
  return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lower + offset)),
                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(upper + offset)));
}

// The 32-bit products of codes and a 16-bit factor (lanes 0-3, then 4-7):
// the difference of two such is the difference times the factor modulo
// 2^32, as the scalar steps wrap it.
inline void Products(__m128i codes, __m128i factor, __m128i& low, __m128i& high) {
  const __m128i l = _mm_mullo_epi16(codes, factor), h = _mm_mulhi_epu16(codes, factor);
  low = _mm_unpacklo_epi16(l, h);
  high = _mm_unpackhi_epi16(l, h);
}

// A weighed sum of differences as Slab rounds it, shifted down 16 bits: the
// truncating division by 0xffff taken on the magnitude as
// (a + (a >> 16) + 1) >> 16, which equals it for every magnitude to 2^31.
inline __m128i RoundedRest(__m128i rest) {
  const __m128i t = _mm_add_epi32(rest, _mm_set1_epi32(0x7fff));
  const __m128i sign = _mm_srai_epi32(t, 31);
  const __m128i magnitude = _mm_sub_epi32(_mm_xor_si128(t, sign), sign);
  const __m128i q =
      _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(magnitude, _mm_srli_epi32(magnitude, 16)), _mm_set1_epi32(1)), 16);
  const __m128i fixed = _mm_add_epi32(rest, _mm_sub_epi32(_mm_xor_si128(q, sign), sign));
  // Arithmetic: the results lie in int16's range, which the pack keeps as
  // they are, with the same low 16 bits as the scalar shift.
  return _mm_srai_epi32(_mm_add_epi32(fixed, _mm_set1_epi32(0x8000)), 16);
}

// Both slabs at the point and the step between them along the first input:
// the four outputs in lanes 0-3. Inlined into the pixel loop as
// TetrahedronOf is: called, it took the tetrahedron through memory and its
// call cost a tenth of a pixel.
__attribute__((always_inline)) inline __m128i Interpolated(const uint16_t* lower, const uint16_t* upper, const Tetrahedron& t, int32_t rx, int32_t ry,
                            int32_t rz, int32_t rk) {
  const __m128i fx = _mm_set1_epi16(static_cast<int16_t>(rx)), fy = _mm_set1_epi16(static_cast<int16_t>(ry)),
                fz = _mm_set1_epi16(static_cast<int16_t>(rz));
  __m128i a0, a1, b0, b1, sum0, sum1;
  Products(Corner(lower, upper, t.a1), fx, a0, a1);
  Products(Corner(lower, upper, t.b1), fx, b0, b1);
  sum0 = _mm_sub_epi32(a0, b0);
  sum1 = _mm_sub_epi32(a1, b1);
  Products(Corner(lower, upper, t.a2), fy, a0, a1);
  Products(Corner(lower, upper, t.b2), fy, b0, b1);
  sum0 = _mm_add_epi32(sum0, _mm_sub_epi32(a0, b0));
  sum1 = _mm_add_epi32(sum1, _mm_sub_epi32(a1, b1));
  Products(Corner(lower, upper, t.a3), fz, a0, a1);
  Products(Corner(lower, upper, t.b3), fz, b0, b1);
  sum0 = _mm_add_epi32(sum0, _mm_sub_epi32(a0, b0));
  sum1 = _mm_add_epi32(sum1, _mm_sub_epi32(a1, b1));
  const __m128i slabs = _mm_add_epi16(Corner(lower, upper, t.c), _mm_packs_epi32(RoundedRest(sum0), RoundedRest(sum1)));
  // LinearStep: (upper - lower) x rest + 0x8000, shifted, onto the lower.
  const __m128i fk = _mm_set1_epi16(static_cast<int16_t>(rk));
  __m128i low, high;
  Products(slabs, fk, low, high);
  const __m128i step = _mm_srai_epi32(_mm_add_epi32(_mm_sub_epi32(high, low), _mm_set1_epi32(0x8000)), 16);
  return _mm_add_epi16(slabs, _mm_packs_epi32(step, step));
}

} // namespace SparseColorTableDetail

using namespace SparseColorTableDetail;

std::shared_ptr<SparseColorTable> SparseColorTable::For(void* from, void* to, uint32_t gridPoints) {
  if (!from || !to || cmsGetColorSpace(from) != cmsSigCmykData)
    return nullptr;
  const uint32_t intent = CurrentLCMSIntent();
  SparseTableList& kept = SparseTables();
  {
    std::lock_guard<std::mutex> guard(kept.lock);
    bool found = false;
    std::shared_ptr<SparseColorTable>* entry = kept.Find(from, to, gridPoints, intent, found);
    if (found)
      return *entry;
  }
  // Made outside the lock: the exact transform takes a while.
  std::shared_ptr<SparseColorTable> made(new SparseColorTable);
  if (!made->Make(from, to, gridPoints, intent))
    made.reset();
  std::lock_guard<std::mutex> guard(kept.lock);
  kept.Add(from, to, gridPoints, intent, made);
  return made;
}

void SparseColorTable::Forget(void* profile) {
  SparseTableList& kept = SparseTables();
  std::lock_guard<std::mutex> guard(kept.lock);
  kept.Forget(profile);
}

SparseColorTable::~SparseColorTable() {
  if (m_stage)
    cmsStageFree(static_cast<cmsStage*>(m_stage));
}

bool SparseColorTable::Make(void* from, void* to, uint32_t gridPoints, uint32_t intent) {
  if (from == to || cmsGetColorSpace(from) != cmsSigCmykData || gridPoints < 2 || gridPoints > 64)
    return false;
  uint32_t outFormat = 0;
  std::array<uint16_t, 4> white{};
  switch (cmsGetColorSpace(to)) {
  case cmsSigGrayData:
    outFormat = TYPE_GRAY_16, m_outputs = 1;
    white = {0xffff, 0, 0, 0};
    break;
  case cmsSigRgbData:
    outFormat = TYPE_RGB_16, m_outputs = 3;
    white = {0xffff, 0xffff, 0xffff, 0};
    break;
  case cmsSigCmykData: outFormat = TYPE_CMYK_16, m_outputs = 4; break; // no ink
  default: return false;
  }
  m_grid = gridPoints;
  // A node's codes, as Little CMS spreads them over 0..65535.
  m_codes.resize(m_grid);
  for (uint32_t i = 0; i < m_grid; ++i) {
    m_codes[i] = static_cast<uint16_t>(std::floor(i * 65535.0 / (m_grid - 1) + 0.5));
    // Little CMS samples its table from these codes taken to float through
    // a double, where a 16-bit transform divides them in float: the two
    // must read every node alike.
    if (static_cast<float>(m_codes[i]) / 65535.0f != static_cast<float>(m_codes[i] / 65535.0))
      return false;
  }
  m_exact = KeptTransform(from, TYPE_CMYK_16, to, outFormat, cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE);
  cmsStage* stage = cmsStageAllocCLut16bit(cmsGetProfileContextID(from), m_grid, kInputs, m_outputs, nullptr);
  if (!stage)
    return false;
  m_stage = stage;
  const auto* data = static_cast<const _cmsStageCLutData*>(cmsStageData(stage));
  m_table = data->Tab.T;
  m_position.resize(65536);
  for (uint32_t code = 0; code < 65536; ++code) {
    // 16.16 fixed point of code x (points - 1) / 65535: the node below in
    // the high half, the rest towards the next in the low.
    m_position[code] = static_cast<uint32_t>(ToFixedDomain(int32_t(code) * int32_t(m_grid - 1)));
  }
  const size_t nodes = size_t(m_grid) * m_grid * m_grid * m_grid;
  m_filled.assign(nodes, 0);
  m_cellReady.assign(nodes, 0);
  // The white node (no ink), corrected as Little CMS corrects it except
  // under the absolute intent.
  const uint16_t paper[kInputs] = {0, 0, 0, 0};
  cmsDoTransform(m_exact.get(), paper, m_table, 1);
  if (intent != INTENT_ABSOLUTE_COLORIMETRIC && !WhiteStays(m_table, white.data(), m_outputs))
    std::copy(white.begin(), white.begin() + m_outputs, m_table);
  m_filled[0] = 1;
  m_filledCount = 1;
  return true;
}

template <int N> void SparseColorTable::Interpolate(const uint16_t* in, size_t count, uint16_t* out) const {
  // Little CMS's interpolation of four inputs: the first between two slabs
  // of the other three, each interpolated in tetrahedra.
  const int32_t z = N, y = N * static_cast<int32_t>(m_grid), x = y * static_cast<int32_t>(m_grid),
                k = x * static_cast<int32_t>(m_grid);
  const uint32_t* position = m_position.data();
  const size_t entries = m_filled.size() * N;
  for (size_t p = 0; p < count; ++p) {
    const uint16_t* pixel = in + p * kInputs;
    const uint32_t pk = position[pixel[0]], px = position[pixel[1]], py = position[pixel[2]], pz = position[pixel[3]];
    // The node above along an input is the node itself at the last code.
    const int32_t K0 = int32_t(pk >> 16) * k, K1 = K0 + (pixel[0] == 0xffff ? 0 : k);
    const int32_t X0 = int32_t(px >> 16) * x, X1 = X0 + (pixel[1] == 0xffff ? 0 : x);
    const int32_t Y0 = int32_t(py >> 16) * y, Y1 = Y0 + (pixel[2] == 0xffff ? 0 : y);
    const int32_t Z0 = int32_t(pz >> 16) * z, Z1 = Z0 + (pixel[3] == 0xffff ? 0 : z);
    const int32_t rx = int32_t(px & 0xffff), ry = int32_t(py & 0xffff), rz = int32_t(pz & 0xffff);
    const Tetrahedron t = TetrahedronOf(X0, X1, Y0, Y1, Z0, Z1, rx, ry, rz);
    uint16_t* target = out + p * N;
    // Four codes read at each corner: the vector steps while the farthest
    // corner leaves them inside the table.
    if (size_t(K1) + X1 + Y1 + Z1 + 4 <= entries) {
      const __m128i lanes = Interpolated(m_table + K0, m_table + K1, t, rx, ry, rz, int32_t(pk & 0xffff));
      // The outputs straight from the register: the first two as one word.
      if (N == 1) {
        target[0] = static_cast<uint16_t>(_mm_extract_epi16(lanes, 0));
      } else {
        const uint32_t pair = static_cast<uint32_t>(_mm_cvtsi128_si32(lanes));
        std::memcpy(target, &pair, 4);
        target[2] = static_cast<uint16_t>(_mm_extract_epi16(lanes, 2));
        if (N == 4)
          target[3] = static_cast<uint16_t>(_mm_extract_epi16(lanes, 3));
      }
      continue;
    }
    uint16_t low[N], high[N];
    Slab<N>(m_table + K0, t, rx, ry, rz, low);
    Slab<N>(m_table + K1, t, rx, ry, rz, high);
    for (int c = 0; c < N; ++c)
      target[c] = LinearStep(int32_t(pk & 0xffff), low[c], high[c]);
  }
}

size_t SparseColorTable::FilledNodes() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_filledCount;
}

void SparseColorTable::FillNodes(const std::vector<uint32_t>& nodes) {
  std::vector<uint16_t> in(nodes.size() * kInputs), out(nodes.size() * m_outputs);
  const uint32_t g = m_grid;
  for (size_t i = 0; i < nodes.size(); ++i) {
    uint32_t rest = nodes[i];
    for (uint32_t k = kInputs; k-- > 0;) {
      in[i * kInputs + k] = m_codes[rest % g];
      rest /= g;
    }
  }
  cmsDoTransform(m_exact.get(), in.data(), out.data(), static_cast<cmsUInt32Number>(nodes.size()));
  for (size_t i = 0; i < nodes.size(); ++i)
    std::copy(out.begin() + i * m_outputs, out.begin() + (i + 1) * m_outputs, m_table + size_t(nodes[i]) * m_outputs);
}

void SparseColorTable::Convert(const uint16_t* in, size_t count, uint16_t* out) {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    const uint32_t g = m_grid;
    std::vector<uint32_t> cells, nodes;
    try {
      for (size_t p = 0; p < count; ++p) {
        const uint16_t* pixel = in + p * kInputs;
        uint32_t low[kInputs];
        for (uint32_t k = 0; k < kInputs; ++k)
          low[k] = m_position[pixel[k]] >> 16;
        const uint32_t cell = ((low[0] * g + low[1]) * g + low[2]) * g + low[3];
        // Ready, or taken earlier in this call: one test, which a run of
        // pixels in ready cells passes without a wrong guess (a test for the
        // last pixel's cell first was guessed wrong at every change of cell).
        if (m_cellReady[cell])
          continue;
        cells.push_back(cell);
        m_cellReady[cell] = 2; // taken in this call
        // The interpolation reads the cell's corners, the next node along each
        // input (the same one at the grid's last node).
        for (uint32_t corner = 0; corner < (1u << kInputs); ++corner) {
          uint32_t node = 0;
          for (uint32_t k = 0; k < kInputs; ++k)
            node = node * g + std::min(low[k] + ((corner >> (kInputs - 1 - k)) & 1u), g - 1);
          if (!m_filled[node]) {
            nodes.push_back(node);
            m_filled[node] = 2;
          }
        }
      }
      if (!nodes.empty())
        FillNodes(nodes);
    } catch (...) {
      // Nothing half-taken stays marked.
      for (uint32_t node : nodes)
        m_filled[node] = 0;
      for (uint32_t cell : cells)
        m_cellReady[cell] = 0;
      throw;
    }
    for (uint32_t node : nodes)
      m_filled[node] = 1;
    for (uint32_t cell : cells)
      m_cellReady[cell] = 1;
    m_filledCount += nodes.size();
  }
  // The nodes read are filled and no longer written: other threads fill
  // only nodes not yet filled.
  switch (m_outputs) {
  case 1: Interpolate<1>(in, count, out); break;
  case 3: Interpolate<3>(in, count, out); break;
  default: Interpolate<4>(in, count, out); break;
  }
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
