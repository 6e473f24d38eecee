#pragma once
// Our own decoder of CCITT Group 3 and Group 4 fax data (T.4 and T.6), used by
// the CCITT fax filter when libtiff refuses the data. It is lenient on purpose:
// it never raises, reads each row as far as the codes allow, and forces every
// row to exactly `columns` pixels, so a damaged scan still shows what survived.
//
// Positions are 32-bit and every array access is bounds-checked: damaged data
// (runs of length 0, left moves at the start of a row, runs that sum past the
// row) cuts the row instead of reaching outside the arrays.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

namespace CCITTFaxDecoderDetail {
struct Entry;
}

class CCITTFaxDecoder {
public:
  // Columns beyond kMaxColumns or below 1 are brought into that range; the
  // filter refuses such parameters before it gets here. The coded bytes are
  // not copied and must outlive the decoder.
  static constexpr int32_t kMaxColumns = 1 << 20;

  CCITTFaxDecoder(int32_t K, bool EncodedByteAlign, int32_t Columns, int32_t Rows, bool EndOfBlock, bool BlackIs1,
                  const char* input, size_t length);

  // The next output byte (0 to 255), or -1 when the data has ended. Each row
  // gives ceil(columns / 8) bytes, most significant bit first, a set bit white
  // (black when blackIs1), the padding bits of a row's last byte 0 before that
  // inversion.
  int GetChar();
  // True once every coded byte has been taken into the bit buffer.
  bool InputConsumed() const { return inputPos >= inputLength; }

private:
  int PeekBits(int n);
  void SkipBits(int n);
  const CCITTFaxDecoderDetail::Entry* FindCode(const std::vector<CCITTFaxDecoderDetail::Entry>& table, int n,
                                               int window, unsigned base);
  int16_t ReadWhiteCode();
  int16_t ReadBlackCode();
  int ReadModeCode();
  int64_t ReadRun(bool white);
  // Decodes the next row into changes; when the data ends inside it, atEnd is
  // set and the row is empty (changes[0] is columns).
  void DecodeRow();
  bool DecodeTwoDimRow();
  void DecodeOneDimRow();
  void FinishRow();
  // Pixels of the run at changes[index] that lie after the packed part of
  // the row and within it (positions that go back make an empty run).
  int32_t RunAt(size_t index) const;
  int32_t Ref(int64_t index) const;
  bool PushChange(int64_t position);

  const int32_t k;
  const bool encodedByteAlign;
  const int32_t columns;
  const int32_t rows;
  const bool endOfBlock;
  const bool blackIs1;

  std::vector<int32_t> refChanges;
  size_t m_refCount = 0;
  std::vector<int32_t> changes;
  // While a row is decoded the last changing element written in changes;
  // while it is packed the run being packed.
  size_t changeIndex = 0;
  // b1 of the reference line while a two-dimensional row is decoded.
  int64_t refIndex = 0;
  int32_t runLeft = 0;
  // Pixels of the current row already packed into bytes.
  int32_t m_packedPixels = 0;
  int lastValue = -1;

  bool atEnd = false;
  int32_t rowCount = 0;
  bool nextRowTwoDim;
  int bitCount = 0;
  uint32_t bitBuffer = 0;

  const uint8_t* inputBytes;
  size_t inputLength;
  size_t inputPos = 0;
};

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
