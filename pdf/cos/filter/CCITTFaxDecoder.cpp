#include "pdf/cos/filter/CCITTFaxDecoder.h"

#include <algorithm>
#include <cstring>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

namespace CCITTFaxDecoderDetail {

// A code of T.4 written as its bits, and the run (or mode) it stands for.
struct CodeText {
  const char* bits;
  int16_t value;
};

const int16_t kEndOfLine = -2;

// Codes shared by both colours: the extended make-up codes and end-of-line.
const CodeText kCommonCodes[] = {
    {"00000001000", 1792},  {"00000001100", 1856},  {"00000001101", 1920},  {"000000010010", 1984},
    {"000000010011", 2048}, {"000000010100", 2112}, {"000000010101", 2176}, {"000000010110", 2240},
    {"000000010111", 2304}, {"000000011100", 2368}, {"000000011101", 2432}, {"000000011110", 2496},
    {"000000011111", 2560}, {"000000000001", kEndOfLine},
};

const CodeText kWhiteCodes[] = {
    {"00110101", 0},     {"000111", 1},       {"0111", 2},         {"1000", 3},         {"1011", 4},
    {"1100", 5},         {"1110", 6},         {"1111", 7},         {"10011", 8},        {"10100", 9},
    {"00111", 10},       {"01000", 11},       {"001000", 12},      {"000011", 13},      {"110100", 14},
    {"110101", 15},      {"101010", 16},      {"101011", 17},      {"0100111", 18},     {"0001100", 19},
    {"0001000", 20},     {"0010111", 21},     {"0000011", 22},     {"0000100", 23},     {"0101000", 24},
    {"0101011", 25},     {"0010011", 26},     {"0100100", 27},     {"0011000", 28},     {"00000010", 29},
    {"00000011", 30},    {"00011010", 31},    {"00011011", 32},    {"00010010", 33},    {"00010011", 34},
    {"00010100", 35},    {"00010101", 36},    {"00010110", 37},    {"00010111", 38},    {"00101000", 39},
    {"00101001", 40},    {"00101010", 41},    {"00101011", 42},    {"00101100", 43},    {"00101101", 44},
    {"00000100", 45},    {"00000101", 46},    {"00001010", 47},    {"00001011", 48},    {"01010010", 49},
    {"01010011", 50},    {"01010100", 51},    {"01010101", 52},    {"00100100", 53},    {"00100101", 54},
    {"01011000", 55},    {"01011001", 56},    {"01011010", 57},    {"01011011", 58},    {"01001010", 59},
    {"01001011", 60},    {"00110010", 61},    {"00110011", 62},    {"00110100", 63},    {"11011", 64},
    {"10010", 128},      {"010111", 192},     {"0110111", 256},    {"00110110", 320},   {"00110111", 384},
    {"01100100", 448},   {"01100101", 512},   {"01101000", 576},   {"01100111", 640},   {"011001100", 704},
    {"011001101", 768},  {"011010010", 832},  {"011010011", 896},  {"011010100", 960},  {"011010101", 1024},
    {"011010110", 1088}, {"011010111", 1152}, {"011011000", 1216}, {"011011001", 1280}, {"011011010", 1344},
    {"011011011", 1408}, {"010011000", 1472}, {"010011001", 1536}, {"010011010", 1600}, {"011000", 1664},
    {"010011011", 1728},
};

const CodeText kBlackCodes[] = {
    {"0000110111", 0},      {"010", 1},             {"11", 2},              {"10", 3},
    {"011", 4},             {"0011", 5},            {"0010", 6},            {"00011", 7},
    {"000101", 8},          {"000100", 9},          {"0000100", 10},        {"0000101", 11},
    {"0000111", 12},        {"00000100", 13},       {"00000111", 14},       {"000011000", 15},
    {"0000010111", 16},     {"0000011000", 17},     {"0000001000", 18},     {"00001100111", 19},
    {"00001101000", 20},    {"00001101100", 21},    {"00000110111", 22},    {"00000101000", 23},
    {"00000010111", 24},    {"00000011000", 25},    {"000011001010", 26},   {"000011001011", 27},
    {"000011001100", 28},   {"000011001101", 29},   {"000001101000", 30},   {"000001101001", 31},
    {"000001101010", 32},   {"000001101011", 33},   {"000011010010", 34},   {"000011010011", 35},
    {"000011010100", 36},   {"000011010101", 37},   {"000011010110", 38},   {"000011010111", 39},
    {"000001101100", 40},   {"000001101101", 41},   {"000011011010", 42},   {"000011011011", 43},
    {"000001010100", 44},   {"000001010101", 45},   {"000001010110", 46},   {"000001010111", 47},
    {"000001100100", 48},   {"000001100101", 49},   {"000001010010", 50},   {"000001010011", 51},
    {"000000100100", 52},   {"000000110111", 53},   {"000000111000", 54},   {"000000100111", 55},
    {"000000101000", 56},   {"000001011000", 57},   {"000001011001", 58},   {"000000101011", 59},
    {"000000101100", 60},   {"000001011010", 61},   {"000001100110", 62},   {"000001100111", 63},
    {"0000001111", 64},     {"000011001000", 128},  {"000011001001", 192},  {"000001011011", 256},
    {"000000110011", 320},  {"000000110100", 384},  {"000000110101", 448},  {"0000001101100", 512},
    {"0000001101101", 576}, {"0000001001010", 640}, {"0000001001011", 704}, {"0000001001100", 768},
    {"0000001001101", 832}, {"0000001110010", 896}, {"0000001110011", 960}, {"0000001110100", 1024},
    {"0000001110101", 1088}, {"0000001110110", 1152}, {"0000001110111", 1216}, {"0000001010010", 1280},
    {"0000001010011", 1344}, {"0000001010100", 1408}, {"0000001010101", 1472}, {"0000001011010", 1536},
    {"0000001011011", 1600}, {"0000001100100", 1664}, {"0000001100101", 1728},
};

enum Mode { kPass = 0, kHorizontal, kV0, kVR1, kVL1, kVR2, kVL2, kVR3, kVL3 };

const CodeText kModeCodes[] = {
    {"0001", kPass}, {"001", kHorizontal}, {"1", kV0},         {"011", kVR1},       {"010", kVL1},
    {"000011", kVR2}, {"000010", kVL2},    {"0000011", kVR3},  {"0000010", kVL3},
};

// One slot of a lookup table indexed by a fixed window of the next bits: the
// length of the code that window starts with and its value, (-1, -1) where
// no code fits. T.4's codes are prefix-free, so a window holds at most one of
// them at its start.
struct Entry {
  int8_t length = -1;
  int16_t value = -1;
};

// The white codes split at seven leading 0 bits, the black ones at four and
// at six, so that each table is indexed by a short window: white 9 bits or
// the low 5 of 12, black 6 bits, 12 bits (from 64) or the low 7 of 13.
struct Tables {
  std::vector<Entry> WhiteShort, WhiteLong, BlackShort, BlackMiddle, BlackLong, ModeCodes;

  Tables() : WhiteShort(512), WhiteLong(32), BlackShort(64), BlackMiddle(192), BlackLong(128), ModeCodes(128) {
    for (const CodeText& code : kWhiteCodes)
      AddWhite(code);
    for (const CodeText& code : kCommonCodes)
      AddWhite(code);
    for (const CodeText& code : kBlackCodes)
      AddBlack(code);
    for (const CodeText& code : kCommonCodes)
      AddBlack(code);
    for (const CodeText& code : kModeCodes)
      Fill(ModeCodes, 7, 0, code);
  }

private:
  static int Length(const CodeText& code) { return static_cast<int>(std::strlen(code.bits)); }
  static int LeadingZeros(const CodeText& code) { return static_cast<int>(std::strspn(code.bits, "0")); }
  // Every index of a `window`-bit table (less `base`) whose leading bits are
  // the code gets its entry.
  static void Fill(std::vector<Entry>& table, int window, unsigned base, const CodeText& code) {
    const int length = Length(code);
    unsigned bits = 0;
    for (int i = 0; i < length; ++i)
      bits = (bits << 1) | (code.bits[i] == '1' ? 1u : 0u);
    const unsigned first = (bits << (window - length)) - base;
    const unsigned count = 1u << (window - length);
    for (unsigned i = 0; i < count; ++i)
      table[first + i] = Entry{static_cast<int8_t>(length), code.value};
  }
  void AddWhite(const CodeText& code) {
    if (LeadingZeros(code) >= 7)
      Fill(WhiteLong, 12, 0, code);
    else
      Fill(WhiteShort, 9, 0, code);
  }
  void AddBlack(const CodeText& code) {
    const int zeros = LeadingZeros(code);
    if (zeros >= 6)
      Fill(BlackLong, 13, 0, code);
    else if (zeros >= 4)
      Fill(BlackMiddle, 12, 64, code);
    else
      Fill(BlackShort, 6, 0, code);
  }
};

const Tables& GetTables() {
  static const Tables tables;
  return tables;
}

// Runs are summed in 64 bits and kept within this bound, far beyond any row,
// so that codes of damaged data cannot overflow a position.
const int64_t kRunBound = int64_t(1) << 30;

} // namespace CCITTFaxDecoderDetail

CCITTFaxDecoder::CCITTFaxDecoder(int32_t K, bool EncodedByteAlign, int32_t Columns, int32_t Rows, bool EndOfBlock,
                                 bool BlackIs1, const char* input, size_t length)
    : k(K), encodedByteAlign(EncodedByteAlign), columns(std::min(std::max(Columns, 1), kMaxColumns)),
      rows(Rows), endOfBlock(EndOfBlock), blackIs1(BlackIs1), nextRowTwoDim(K < 0),
      inputBytes(reinterpret_cast<const uint8_t*>(input)), inputLength(input ? length : 0) {
  changes.assign(2 * size_t(columns) + 8, 0);
  refChanges.assign(2 * size_t(columns) + 8, columns);
  // Before the first row the reference line is all white.
  changes[0] = 0;
  changes[1] = columns;
  changeIndex = 1;
  (void)CCITTFaxDecoderDetail::GetTables();
}

int CCITTFaxDecoder::PeekBits(int n) {
  while (bitCount < n) {
    if (inputPos >= inputLength) {
      if (bitCount == 0)
        return -1;
      return static_cast<int>((bitBuffer << (n - bitCount)) & ((1u << n) - 1));
    }
    bitBuffer = (bitBuffer << 8) | inputBytes[inputPos++];
    bitCount += 8;
  }
  return static_cast<int>((bitBuffer >> (bitCount - n)) & ((1u << n) - 1));
}

void CCITTFaxDecoder::SkipBits(int n) { bitCount = n >= bitCount ? 0 : bitCount - n; }

const CCITTFaxDecoderDetail::Entry* CCITTFaxDecoder::FindCode(const std::vector<CCITTFaxDecoderDetail::Entry>& table,
                                                               int n, int window, unsigned base) {
  // One length at a time: the window is the next n bits moved to the top of
  // the table's window, and only a code of exactly n bits is taken.
  const int bits = PeekBits(n);
  if (bits < 0)
    return nullptr;
  const unsigned index = unsigned(bits) << (window - n);
  if (index < base || index - base >= table.size())
    return nullptr;
  const CCITTFaxDecoderDetail::Entry& entry = table[index - base];
  return entry.length == n ? &entry : nullptr;
}

int16_t CCITTFaxDecoder::ReadWhiteCode() {
  using namespace CCITTFaxDecoderDetail;
  const Tables& tables = GetTables();
  const Entry* found = nullptr;
  if (endOfBlock) {
    const int w = PeekBits(12);
    if (w >= 0) {
      const Entry& entry = (w >> 5) == 0 ? tables.WhiteLong[size_t(w)] : tables.WhiteShort[size_t(w >> 3)];
      if (entry.length > 0)
        found = &entry;
    }
  } else {
    for (int n = 1; n <= 9 && !found; ++n)
      found = FindCode(tables.WhiteShort, n, 9, 0);
    for (int n = 11; n <= 12 && !found; ++n)
      found = FindCode(tables.WhiteLong, n, 12, 0);
  }
  if (found) {
    SkipBits(found->length);
    return found->value;
  }
  // No code fits: count it as a white run of one pixel and move on one bit.
  SkipBits(1);
  return 1;
}

int16_t CCITTFaxDecoder::ReadBlackCode() {
  using namespace CCITTFaxDecoderDetail;
  const Tables& tables = GetTables();
  const Entry* found = nullptr;
  if (endOfBlock) {
    const int w = PeekBits(13);
    if (w >= 0) {
      const Entry& entry = (w >> 7) == 0   ? tables.BlackLong[size_t(w)]
                           : (w >> 9) == 0 ? tables.BlackMiddle[size_t((w >> 1) - 64)]
                                           : tables.BlackShort[size_t(w >> 7)];
      if (entry.length > 0)
        found = &entry;
    }
  } else {
    for (int n = 2; n <= 6 && !found; ++n)
      found = FindCode(tables.BlackShort, n, 6, 0);
    for (int n = 7; n <= 12 && !found; ++n)
      found = FindCode(tables.BlackMiddle, n, 12, 64);
    for (int n = 10; n <= 13 && !found; ++n)
      found = FindCode(tables.BlackLong, n, 13, 0);
  }
  if (found) {
    SkipBits(found->length);
    return found->value;
  }
  SkipBits(1);
  return 1;
}

int CCITTFaxDecoder::ReadModeCode() {
  using namespace CCITTFaxDecoderDetail;
  const Tables& tables = GetTables();
  const Entry* found = nullptr;
  if (endOfBlock) {
    const int w = PeekBits(7);
    if (w < 0)
      return -1;
    if (tables.ModeCodes[size_t(w)].length > 0)
      found = &tables.ModeCodes[size_t(w)];
  } else {
    if (PeekBits(1) < 0)
      return -1;
    for (int n = 1; n <= 7 && !found; ++n)
      found = FindCode(tables.ModeCodes, n, 7, 0);
  }
  if (!found)
    return -1;
  SkipBits(found->length);
  return found->value;
}

int64_t CCITTFaxDecoder::ReadRun(bool white) {
  using namespace CCITTFaxDecoderDetail;
  // Make-up codes (above 63) are followed by more codes of the same colour;
  // the last one read (terminating, end-of-line, or an unreadable bit) ends it.
  int64_t run = 0;
  int code;
  do {
    code = white ? ReadWhiteCode() : ReadBlackCode();
    run = std::min(run + code, kRunBound);
  } while (code > 63);
  return run;
}

int32_t CCITTFaxDecoder::Ref(int64_t index) const {
  if (index < 0)
    return 0;
  return size_t(index) < m_refCount ? refChanges[size_t(index)] : columns;
}

bool CCITTFaxDecoder::PushChange(int64_t position) {
  // Two slots stay free for the closing entries FinishRow may append.
  if (changeIndex + 3 >= changes.size())
    return false;
  position = std::max<int64_t>(std::min<int64_t>(position, CCITTFaxDecoderDetail::kRunBound), -CCITTFaxDecoderDetail::kRunBound);
  changes[++changeIndex] = static_cast<int32_t>(position);
  return true;
}

bool CCITTFaxDecoder::DecodeTwoDimRow() {
  using namespace CCITTFaxDecoderDetail;
  // The previous row becomes the reference line, closed by two entries at
  // `columns` so that b1 and b2 always exist.
  size_t count = 0;
  while (count <= changeIndex && changes[count] < columns && count + 2 < refChanges.size()) {
    refChanges[count] = changes[count];
    ++count;
  }
  refChanges[count] = columns;
  refChanges[count + 1] = columns;
  m_refCount = count + 2;

  refIndex = 1;
  changeIndex = 0;
  changes[0] = 0;
  int64_t a0 = 0;
  auto advance = [&]() {
    while (Ref(refIndex) <= changes[changeIndex] && Ref(refIndex) < columns)
      refIndex += 2;
  };

  while (changes[changeIndex] < columns) {
    const int mode = ReadModeCode();
    bool room = true;
    switch (mode) {
    case kPass:
      if (Ref(refIndex) < columns) {
        a0 = Ref(refIndex + 1);
        refIndex += 2;
      }
      break;
    case kHorizontal: {
      const bool white = (changeIndex % 2) == 0;
      const int64_t first = ReadRun(white);
      const int64_t second = ReadRun(!white);
      room = PushChange(a0 + first) && PushChange(changes[changeIndex] + second);
      a0 = changes[changeIndex];
      advance();
      break;
    }
    case kV0:
    case kVR1:
    case kVR2:
    case kVR3: {
      const int shift = mode == kV0 ? 0 : mode == kVR1 ? 1 : mode == kVR2 ? 2 : 3;
      const int32_t b1 = Ref(refIndex);
      room = PushChange(int64_t(b1) + shift);
      a0 = changes[changeIndex];
      if (b1 < columns) {
        ++refIndex;
        advance();
      }
      break;
    }
    case kVL1:
    case kVL2:
    case kVL3: {
      const int shift = mode == kVL1 ? 1 : mode == kVL2 ? 2 : 3;
      room = PushChange(int64_t(Ref(refIndex)) - shift);
      a0 = changes[changeIndex];
      // At the start of the line there is no earlier reference element.
      refIndex = refIndex > 0 ? refIndex - 1 : refIndex + 1;
      advance();
      break;
    }
    default:
      // An unreadable mode code, or the end of the data: the data ends here
      // and this row is dropped.
      atEnd = true;
      changeIndex = 0;
      changes[0] = columns;
      return false;
    }
    if (!room)
      break; // more changing elements than any row can have: cut the row here
  }
  return true;
}

void CCITTFaxDecoder::DecodeOneDimRow() {
  changeIndex = 0;
  changes[0] = 0;
  for (;;) {
    if (!PushChange(int64_t(changes[changeIndex]) + ReadRun(true)) || changes[changeIndex] >= columns)
      return;
    if (!PushChange(int64_t(changes[changeIndex]) + ReadRun(false)) || changes[changeIndex] >= columns)
      return;
  }
}

void CCITTFaxDecoder::FinishRow() {
  // The row ends exactly at `columns`: entries beyond are dropped, and the
  // end is appended unless the row already stops there.
  while (changeIndex > 0 && changes[changeIndex] > columns)
    --changeIndex;
  if (changes[changeIndex] != columns || changeIndex == 0)
    changes[++changeIndex] = columns;
}

int32_t CCITTFaxDecoder::RunAt(size_t index) const {
  const int32_t end = std::min(std::max(changes[index + 1], m_packedPixels), columns);
  return end - m_packedPixels;
}

void CCITTFaxDecoder::DecodeRow() {
  if (nextRowTwoDim) {
    if (!DecodeTwoDimRow())
      return; // the data ended inside the row
  } else {
    DecodeOneDimRow();
  }
  FinishRow();

  if (encodedByteAlign)
    bitCount &= ~7;

  bool endOfLineSeen = false;
  if (!endOfBlock && rowCount == rows - 1) {
    atEnd = true;
  } else {
    int bits = PeekBits(12);
    while (bits == 0) {
      SkipBits(1);
      bits = PeekBits(12);
    }
    if (bits == 1) {
      SkipBits(12);
      endOfLineSeen = true;
    } else if (bits < 0) {
      atEnd = true;
    }
  }

  if (!atEnd && k > 0) {
    nextRowTwoDim = PeekBits(1) == 0;
    SkipBits(1);
  }

  if (endOfBlock && endOfLineSeen && PeekBits(12) == 1) {
    // A second end-of-line: the end of the block (T.6) or the return to
    // control (T.4, six of them, each followed by a tag bit when K > 0).
    SkipBits(12);
    if (k > 0)
      SkipBits(1);
    if (k >= 0)
      for (int i = 0; i < 4; ++i)
        SkipBits(12 + (k > 0 ? 1 : 0));
    atEnd = true;
  }

  // Packing starts at the first run that is not empty: a row whose first
  // white run is 0 starts with black.
  changeIndex = 0;
  m_packedPixels = 0;
  runLeft = RunAt(0);
  if (runLeft == 0) {
    changeIndex = 1;
    runLeft = RunAt(1);
  }
  ++rowCount;
}

int CCITTFaxDecoder::GetChar() {
  if (changes[changeIndex] >= columns) {
    if (atEnd)
      return -1;
    DecodeRow();
    // A row that ended the data leaves nothing to pack.
    if (changes[changeIndex] >= columns)
      return -1;
  }
  // Runs at an even index are white (1 bits), at an odd one black; the bits
  // of a row's last byte past the row stay 0.
  auto nextRun = [this]() {
    ++changeIndex;
    if (changes[changeIndex] < columns)
      runLeft = RunAt(changeIndex);
  };
  unsigned byte = 0;
  if (runLeft >= 8) {
    byte = (changeIndex % 2) == 0 ? 0xFFu : 0u;
    runLeft -= 8;
    m_packedPixels += 8;
    if (runLeft == 0)
      nextRun();
  } else {
    int freeBits = 8;
    do {
      const bool white = (changeIndex % 2) == 0;
      if (runLeft > freeBits) {
        if (white)
          byte |= (1u << freeBits) - 1;
        runLeft -= freeBits;
        m_packedPixels += freeBits;
        freeBits = 0;
      } else {
        if (white)
          byte |= ((1u << runLeft) - 1) << (freeBits - runLeft);
        freeBits -= runLeft;
        m_packedPixels += runLeft;
        runLeft = 0;
        nextRun();
      }
    } while (freeBits > 0 && changes[changeIndex] < columns);
  }
  if (blackIs1)
    byte = ~byte & 0xFFu;
  lastValue = static_cast<int>(byte);
  return lastValue;
}

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
