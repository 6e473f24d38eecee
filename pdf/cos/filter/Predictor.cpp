#include "pdf/cos/filter/Predictor.h"

#include "pdf/Raise.h"
#include "pdf/cos/filter/DecodeParms.h"
#include "pdf/cos/filter/ScratchOutput.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

namespace PredictorDetail {

// Limits that keep every product below in 64 bits (columns x colors x 16 bits);
// real images have at most a few dozen colour components.
const int64_t kMaxColumns = 0x7FFFFFFF;
const int64_t kMaxColors = 1 << 20;

struct Geometry {
  int64_t colors;
  int64_t bits;
  int64_t columns;
};

// Sample i (of width bits) of a row, big-endian within bytes.
unsigned GetSample(const uint8_t* row, uint64_t i, int bits) {
  if (bits == 16)
    return (unsigned(row[2 * i]) << 8) | row[2 * i + 1];
  if (bits == 8)
    return row[i];
  const uint64_t bit = i * bits;
  const int shift = 8 - bits - static_cast<int>(bit % 8);
  return (row[bit / 8] >> shift) & ((1u << bits) - 1);
}

void SetSample(uint8_t* row, uint64_t i, int bits, unsigned value) {
  if (bits == 16) {
    row[2 * i] = static_cast<uint8_t>(value >> 8);
    row[2 * i + 1] = static_cast<uint8_t>(value);
    return;
  }
  if (bits == 8) {
    row[i] = static_cast<uint8_t>(value);
    return;
  }
  const uint64_t bit = i * bits;
  const int shift = 8 - bits - static_cast<int>(bit % 8);
  const unsigned mask = ((1u << bits) - 1) << shift;
  row[bit / 8] = static_cast<uint8_t>((row[bit / 8] & ~mask) | ((value << shift) & mask));
}

// Each sample adds the one of the same component in the pixel before it, at
// the component's own width; bits after the last sample of a row stay.
void UndoTiff(std::string& data, const Geometry& g) {
  const uint64_t samples = uint64_t(g.columns) * uint64_t(g.colors);
  const uint64_t rowBytes = (samples * uint64_t(g.bits) + 7) / 8;
  if (rowBytes == 0 || rowBytes > data.size())
    return;
  const int bits = static_cast<int>(g.bits);
  const unsigned mask = bits == 16 ? 0xFFFFu : (1u << bits) - 1;
  const uint64_t colors = uint64_t(g.colors);
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&data[0]);
  const uint64_t rows = data.size() / rowBytes;
  for (uint64_t r = 0; r < rows; ++r) {
    uint8_t* row = bytes + r * rowBytes;
    if (bits == 8) {
      for (uint64_t i = colors; i < rowBytes; ++i)
        row[i] = static_cast<uint8_t>(row[i] + row[i - colors]);
      continue;
    }
    for (uint64_t i = colors; i < samples; ++i)
      SetSample(row, i, bits, (GetSample(row, i, bits) + GetSample(row, i - colors, bits)) & mask);
  }
}

uint8_t Paeth(int a, int b, int c) {
  const int pa = std::abs(b - c);
  const int pb = std::abs(a - c);
  const int pc = std::abs(a + b - 2 * c);
  if (pa <= pb && pa <= pc)
    return static_cast<uint8_t>(a);
  return static_cast<uint8_t>(pb <= pc ? b : c);
}

// Rows of a tag byte and their data; the decoded rows are moved together from
// the start of the string as they are decoded, so no second copy is needed.
void UndoPng(std::string& data, const Geometry& g, int64_t predictor) {
  const size_t size = data.size();
  const uint64_t rowBits = uint64_t(g.columns) * uint64_t(g.colors) * uint64_t(g.bits);
  // A row longer than the data is simply one short row.
  const size_t rowBytes = static_cast<size_t>(std::min<uint64_t>((rowBits + 7) / 8, size));
  const size_t pixelBytes = std::max<size_t>(
      1, static_cast<size_t>(std::min<uint64_t>((uint64_t(g.colors) * uint64_t(g.bits) + 7) / 8, size)));
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&data[0]);
  // The row above the first row: zeros in the scratch buffer.
  ScratchOutput zero(rowBytes);
  std::memset(zero.Data(), 0, rowBytes);
  const uint8_t* zeroRow = zero.Data();
  size_t in = 0;
  size_t out = 0;
  bool firstRow = true;
  while (in < size) {
    const uint8_t tag = bytes[in];
    const size_t length = std::min(rowBytes, size - in - 1);
    std::memmove(bytes + out, bytes + in + 1, length);
    uint8_t* row = bytes + out;
    const uint8_t* above = firstRow ? zeroRow : row - rowBytes;
    int filter = tag;
    if (tag > 4) {
      if (predictor == 15)
        MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
      filter = static_cast<int>(predictor - 10);
    }
    for (size_t i = 0; i < length; ++i) {
      const int left = i >= pixelBytes ? row[i - pixelBytes] : 0;
      const int up = above[i];
      const int upLeft = i >= pixelBytes ? above[i - pixelBytes] : 0;
      switch (filter) {
      case 1: row[i] = static_cast<uint8_t>(row[i] + left); break;
      case 2: row[i] = static_cast<uint8_t>(row[i] + up); break;
      case 3: row[i] = static_cast<uint8_t>(row[i] + (left + up) / 2); break;
      case 4: row[i] = static_cast<uint8_t>(row[i] + Paeth(left, up, upLeft)); break;
      default: break;
      }
    }
    in += length + 1;
    out += length;
    firstRow = false;
  }
  data.resize(out);
}

} // namespace PredictorDetail

void PredictorDecode(std::string& data, const ConstObjectPtr& parms, const Document* document) {
  if (!parms)
    return;
  const int64_t predictor = static_cast<int32_t>(GetIntDecodeParm(parms, "Predictor", 1, document));
  if (predictor == 1)
    return;
  if (predictor != 2 && (predictor < 10 || predictor > 15))
    MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
  PredictorDetail::Geometry g;
  g.colors = static_cast<int32_t>(GetIntDecodeParm(parms, "Colors", 1, document));
  if (g.colors < 1 || g.colors > PredictorDetail::kMaxColors)
    MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
  // Kept as a byte: the integer modulo 256.
  g.bits = static_cast<uint8_t>(GetIntDecodeParm(parms, "BitsPerComponent", 8, document));
  if (g.bits != 1 && g.bits != 2 && g.bits != 4 && g.bits != 8 && g.bits != 16)
    MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
  g.columns = static_cast<int32_t>(GetIntDecodeParm(parms, "Columns", 1, document));
  if (g.columns < 1 || g.columns > PredictorDetail::kMaxColumns)
    MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
  if (data.empty())
    return;
  if (predictor == 2)
    PredictorDetail::UndoTiff(data, g);
  else
    PredictorDetail::UndoPng(data, g, predictor);
}

void PredictorEncode(std::string& data, ObjectPtr& parms, uint32_t width, uint32_t height, uint8_t bitsPerComponent) {}

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
