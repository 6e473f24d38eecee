/*
 * Codes a bitmap with an adaptive arithmetic coder and wraps the result in three JBIG2 segments.
 * Encode visits the pixels row by row, forms a 16-bit context from neighbours already coded and
 * passes both to EncodeBit, which narrows the interval held in m_a and m_c. RenormE and ByteOut
 * move finished bits to m_out by way of the held byte m_b. Finish must run once, after the last
 * pixel and before m_out is read.
 */
#include "pdf/cos/filter/Jbig2GenericEncoder.h"

#include "pdf/Raise.h"

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

namespace Jbig2GenericEncoderDetail {

// The adaptive arithmetic coder's probability states: estimate, next state
// after an MPS, next state after an LPS, and whether an LPS swaps the MPS.
struct QeRow {
  uint16_t Qe;
  uint8_t Nmps;
  uint8_t Nlps;
  uint8_t Switch;
};

// Rows refer to each other by index, so their order is part of the data. Indices stay below 47 and
// fit the low seven bits of a state byte. Row 46 leads only to itself and no other row leads to
// it, so contexts that start at row 0 never reach it.
const QeRow kQeTable[47] = {
    {0x5601, 1, 1, 1},   {0x3401, 2, 6, 0},   {0x1801, 3, 9, 0},   {0x0AC1, 4, 12, 0},  {0x0521, 5, 29, 0},
    {0x0221, 38, 33, 0}, {0x5601, 7, 6, 1},   {0x5401, 8, 14, 0},  {0x4801, 9, 14, 0},  {0x3801, 10, 14, 0},
    {0x3001, 11, 17, 0}, {0x2401, 12, 18, 0}, {0x1C01, 13, 20, 0}, {0x1601, 29, 21, 0}, {0x5601, 15, 14, 1},
    {0x5401, 16, 14, 0}, {0x5101, 17, 15, 0}, {0x4801, 18, 16, 0}, {0x3801, 19, 17, 0}, {0x3401, 20, 18, 0},
    {0x3001, 21, 19, 0}, {0x2801, 22, 19, 0}, {0x2401, 23, 20, 0}, {0x2201, 24, 21, 0}, {0x1C01, 25, 22, 0},
    {0x1801, 26, 23, 0}, {0x1601, 27, 24, 0}, {0x1401, 28, 25, 0}, {0x1201, 29, 26, 0}, {0x1101, 30, 27, 0},
    {0x0AC1, 31, 28, 0}, {0x09C1, 32, 29, 0}, {0x08A1, 33, 30, 0}, {0x0521, 34, 31, 0}, {0x0441, 35, 32, 0},
    {0x02A1, 36, 33, 0}, {0x0221, 37, 34, 0}, {0x0141, 38, 35, 0}, {0x0111, 39, 36, 0}, {0x0085, 40, 37, 0},
    {0x0049, 41, 38, 0}, {0x0025, 42, 39, 0}, {0x0015, 43, 40, 0}, {0x0009, 44, 41, 0}, {0x0005, 45, 42, 0},
    {0x0001, 45, 43, 0}, {0x5601, 46, 46, 0}};

// High byte first, as JBIG2 stores its integers: 19 becomes 00 00 00 13.
void PutUInt32(std::string& out, uint32_t value) {
  out.push_back(static_cast<char>(value >> 24));
  out.push_back(static_cast<char>(value >> 16));
  out.push_back(static_cast<char>(value >> 8));
  out.push_back(static_cast<char>(value));
}

// A segment header with no referred-to segments, on page 1.
void PutSegmentHeader(std::string& out, uint32_t number, uint8_t type, uint32_t dataLength) {
  PutUInt32(out, number);
  out.push_back(static_cast<char>(type)); // one-byte page association, not deferred
  out.push_back(0);                       // no referred-to segments
  out.push_back(1);                       // page 1
  PutUInt32(out, dataLength);
}

// Pixel (x, y) of the bitmap, 0 outside it (the region starts white).
inline int PixelAt(const uint8_t* rows, size_t stride, int64_t width, int64_t x, int64_t y) {
  // The test against width keeps padding bits in the last byte of a row out of the context. y has
  // no upper test, so callers must ask only for rows above height.
  if (x < 0 || y < 0 || x >= width)
    return 0;
  return (rows[static_cast<size_t>(y) * stride + static_cast<size_t>(x >> 3)] >> (7 - (x & 7))) & 1;
}

} // namespace Jbig2GenericEncoderDetail

// One state for each 16-bit context, all starting at row 0 with 0 as the more probable bit. The
// count of 12 is the number of shifts before the first byte is taken.
Jbig2GenericEncoder::Jbig2GenericEncoder()
    : m_states(65536, 0), m_a(0x8000), m_c(0), m_ct(12), m_b(0), m_started(false) {}

// Holds back the newest byte, since a later carry may still raise it. After three calls the first
// two bytes are in m_out and the third is in m_b.
void Jbig2GenericEncoder::Emit(uint8_t next) {
  if (m_started)
    m_out.push_back(static_cast<char>(m_b));
  m_started = true;
  m_b = next;
}

void Jbig2GenericEncoder::ByteOut() {
  // After 0xFF the next byte takes one bit fewer, leaving its high bit free for a carry. The 0xFF
  // itself then never has to change, and the count is 7 instead of 8.
  if (m_b == 0xFF) {
    Emit(static_cast<uint8_t>(m_c >> 20));
    m_c &= 0xFFFFF;
    m_ct = 7;
    return;
  }
  if (m_c < 0x8000000) {
    Emit(static_cast<uint8_t>(m_c >> 19));
    m_c &= 0x7FFFF;
    m_ct = 8;
    return;
  }
  // A carry into the byte already assembled.
  ++m_b;
  // The carry itself produced 0xFF, so the short form applies here too. The carry bit is cleared
  // first because it has already been added to m_b.
  if (m_b == 0xFF) {
    m_c &= 0x7FFFFFF;
    Emit(static_cast<uint8_t>(m_c >> 20));
    m_c &= 0xFFFFF;
    m_ct = 7;
  } else {
    // The cast drops the carry bit, which m_b has just absorbed.
    Emit(static_cast<uint8_t>(m_c >> 19));
    m_c &= 0x7FFFF;
    m_ct = 8;
  }
}

// Doubles the interval until it is at least 0x8000 again. Callers come here with m_a below that,
// so one shift is always due: 0x5601 needs one and becomes 0xAC02.
void Jbig2GenericEncoder::RenormE() {
  do {
    m_a <<= 1;
    m_c <<= 1;
    if (--m_ct == 0)
      ByteOut();
  } while ((m_a & 0x8000) == 0);
}

// For a first 0 in a fresh context, m_a goes from 0x8000 to 0x29FF, which is less than Qe 0x5601.
// The bit takes the 0x5601 part, the state moves to row 1 and one shift follows.
void Jbig2GenericEncoder::EncodeBit(uint32_t context, int bit) {
  using Jbig2GenericEncoderDetail::kQeTable;
  uint8_t& state = m_states[context];
  const int index = state & 0x7F;
  const int mps = state >> 7;
  const uint32_t qe = kQeTable[index].Qe;
  m_a -= qe;
  if (bit == mps) {
    // The interval is still large enough, so nothing is shifted and the state stays; states adapt
    // only together with a renormalisation.
    if ((m_a & 0x8000) != 0) {
      m_c += qe;
      return;
    }
    // Qe may exceed what is left of the interval. The two parts then trade places, so the more
    // probable bit keeps the larger one; the other branch mirrors this.
    if (m_a < qe)
      m_a = qe;
    else
      m_c += qe;
    state = static_cast<uint8_t>(kQeTable[index].Nmps | (mps << 7));
  } else {
    if (m_a < qe)
      m_c += qe;
    else
      m_a = qe;
    const int newMps = kQeTable[index].Switch ? 1 - mps : mps;
    state = static_cast<uint8_t>(kQeTable[index].Nlps | (newMps << 7));
  }
  RenormE();
}

void Jbig2GenericEncoder::Finish() {
  // Sets as many trailing bits of the code register to 1 as the interval
  // allows, so the decoder's reads past the end (0xFF) stay inside it.
  const uint32_t top = m_c + m_a;
  // With m_c 0x12340 and m_a 0x9000, top is 0x1B340. Setting the low bits gives 0x1FFFF, which is
  // too high, and taking off 0x8000 gives 0x17FFF, inside the interval.
  m_c |= 0xFFFF;
  if (m_c >= top)
    m_c -= 0x8000;
  // Shifts by the remaining count to line up the next byte. ByteOut resets m_ct, so the second
  // shift uses the new count, 7 or 8.
  m_c <<= m_ct;
  ByteOut();
  m_c <<= m_ct;
  ByteOut();
  if (m_started)
    m_out.push_back(static_cast<char>(m_b));
  // The data ends with the marker FF AC; a last byte that is already 0xFF serves as the marker's
  // first half.
  if (!m_started || m_b != 0xFF)
    m_out.push_back(static_cast<char>(0xFF));
  m_out.push_back(static_cast<char>(0xAC));
}

std::string Jbig2GenericEncoder::Encode(const uint8_t* rows, uint32_t width, uint32_t height, uint32_t dpmX, uint32_t dpmY) {
  using namespace Jbig2GenericEncoderDetail;
  if (width == 0 || height == 0)
    MUZ_THROW(ERR_WRONG_PARAM, width, height);
  const size_t stride = (static_cast<size_t>(width) + 7) / 8;
  const int64_t w = width;

  Jbig2GenericEncoder coder;
  // The signed 64-bit counters let x - 4 and y - 2 go below zero, where PixelAt answers 0.
  for (int64_t y = 0; y < height; ++y) {
    for (int64_t x = 0; x < w; ++x) {
      // Template 0 with the adaptive pixels at (3,-1), (-3,-1), (2,-2), (-2,-2).
      uint32_t context = 0;
      // Each neighbour has a fixed bit, and all lie to the left or in the two rows above, so a
      // decoder knows them before it reads this pixel. Bits 4, 10, 11 and 15 are the adaptive
      // pixels.
      context |= PixelAt(rows, stride, w, x - 1, y) << 0;
      context |= PixelAt(rows, stride, w, x - 2, y) << 1;
      context |= PixelAt(rows, stride, w, x - 3, y) << 2;
      context |= PixelAt(rows, stride, w, x - 4, y) << 3;
      context |= PixelAt(rows, stride, w, x + 3, y - 1) << 4;
      context |= PixelAt(rows, stride, w, x + 2, y - 1) << 5;
      context |= PixelAt(rows, stride, w, x + 1, y - 1) << 6;
      context |= PixelAt(rows, stride, w, x, y - 1) << 7;
      context |= PixelAt(rows, stride, w, x - 1, y - 1) << 8;
      context |= PixelAt(rows, stride, w, x - 2, y - 1) << 9;
      context |= PixelAt(rows, stride, w, x - 3, y - 1) << 10;
      context |= PixelAt(rows, stride, w, x + 2, y - 2) << 11;
      context |= PixelAt(rows, stride, w, x + 1, y - 2) << 12;
      context |= PixelAt(rows, stride, w, x, y - 2) << 13;
      context |= PixelAt(rows, stride, w, x - 1, y - 2) << 14;
      context |= PixelAt(rows, stride, w, x - 2, y - 2) << 15;
      coder.EncodeBit(context, PixelAt(rows, stride, w, x, y));
    }
  }
  coder.Finish();

  std::string out;
  // Page information: size, resolution, default pixel white, no striping.
  PutSegmentHeader(out, 0, 48, 19);
  // The fields fill the 19 bytes announced: four 32-bit numbers, one flag byte and two bytes for
  // striping.
  PutUInt32(out, width);
  PutUInt32(out, height);
  PutUInt32(out, dpmX);
  PutUInt32(out, dpmY);
  out.push_back(0);
  out.push_back(0);
  out.push_back(0);
  // Immediate lossless generic region covering the page, combined by OR.
  const size_t regionLength = 17 + 1 + 8 + coder.m_out.size();
  // Keeps the length within its 32-bit field, so the cast below loses nothing. The sum counts 17
  // bytes of region information, 1 of flags and 8 of adaptive offsets; 100 coded bytes give 126.
  if (regionLength > 0xFFFFFFF0u)
    MUZ_THROW(ERR_NOT_ENOUGH_RESOURCES, static_cast<unsigned long long>(regionLength));
  PutSegmentHeader(out, 1, 39, static_cast<uint32_t>(regionLength));
  PutUInt32(out, width);
  PutUInt32(out, height);
  PutUInt32(out, 0);
  PutUInt32(out, 0);
  out.push_back(0);
  out.push_back(0); // arithmetic coding, template 0, no typical prediction
  // These x, y pairs must match the offsets used for context bits 4, 10, 11 and 15; changing one
  // side alone would make a decoder form other contexts.
  const int8_t adaptive[8] = {3, -1, -3, -1, 2, -2, -2, -2};
  for (int8_t value : adaptive)
    out.push_back(static_cast<char>(value));
  out += coder.m_out;
  // End of page.
  PutSegmentHeader(out, 2, 49, 0);
  return out;
}

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
