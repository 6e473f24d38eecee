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
// length of the code that window starts with (0: none) and its value. T.4's
// codes are prefix-free, so a window holds at most one of them at its start.
struct Entry {
  int8_t length;
  int16_t value;
};

const int kRunWindow = 13;
const int kModeWindow = 7;

template <size_t N>
void FillTable(std::vector<Entry>& table, int window, const CodeText (&codes)[N]) {
  for (const CodeText& code : codes) {
    const int length = static_cast<int>(std::strlen(code.bits));
    unsigned bits = 0;
    for (int i = 0; i < length; ++i)
      bits = (bits << 1) | (code.bits[i] == '1' ? 1u : 0u);
    const unsigned first = bits << (window - length);
    const unsigned count = 1u << (window - length);
    for (unsigned i = 0; i < count; ++i)
      table[first + i] = Entry{static_cast<int8_t>(length), code.value};
  }
}

struct Tables {
  std::vector<Entry> white, black, mode;
  Tables() : white(1u << kRunWindow), black(1u << kRunWindow), mode(1u << kModeWindow) {
    FillTable(white, kRunWindow, kWhiteCodes);
    FillTable(white, kRunWindow, kCommonCodes);
    FillTable(black, kRunWindow, kBlackCodes);
    FillTable(black, kRunWindow, kCommonCodes);
    FillTable(mode, kModeWindow, kModeCodes);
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

int CCITTFaxDecoder::ReadWhiteCode() {
  using namespace CCITTFaxDecoderDetail;
  const int window = PeekBits(kRunWindow);
  if (window >= 0) {
    const Entry& entry = GetTables().white[window];
    if (entry.length > 0) {
      SkipBits(entry.length);
      return entry.value;
    }
  }
  // No code fits: count it as a white run of one pixel and move on one bit.
  NoteDamage();
  SkipBits(1);
  return 1;
}

int CCITTFaxDecoder::ReadBlackCode() {
  using namespace CCITTFaxDecoderDetail;
  const int window = PeekBits(kRunWindow);
  if (window >= 0) {
    const Entry& entry = GetTables().black[window];
    if (entry.length > 0) {
      SkipBits(entry.length);
      return entry.value;
    }
  }
  NoteDamage();
  SkipBits(1);
  return 1;
}

int CCITTFaxDecoder::ReadModeCode() {
  using namespace CCITTFaxDecoderDetail;
  const int window = PeekBits(kModeWindow);
  if (window < 0)
    return -1;
  const Entry& entry = GetTables().mode[window];
  if (entry.length <= 0) {
    NoteDamage();
    return -1;
  }
  SkipBits(entry.length);
  return entry.value;
}

int64_t CCITTFaxDecoder::ReadRun(bool white) {
  using namespace CCITTFaxDecoderDetail;
  // Make-up codes (above 63) are followed by more codes of the same colour;
  // the last one read (terminating, end-of-line, or an unreadable bit) ends it.
  int64_t run = 0;
  int code;
  do {
    code = white ? ReadWhiteCode() : ReadBlackCode();
    if (code == kEndOfLine)
      NoteDamage();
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

  int64_t refIndex = 1;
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
  // end is appended unless the row already stops there. Well-formed rows end
  // exactly there; one that runs past it is damage.
  if (changes[changeIndex] > columns)
    NoteDamage();
  while (changeIndex > 0 && changes[changeIndex] > columns)
    --changeIndex;
  if (changes[changeIndex] != columns || changeIndex == 0)
    changes[++changeIndex] = columns;
}

void CCITTFaxDecoder::PackRow() {
  // Runs alternate white (even index) and black (odd index). A position that
  // goes back (only in damaged data) makes an empty run rather than a
  // negative one.
  const size_t bytes = (size_t(columns) + 7) / 8;
  m_row.assign(bytes, 0);
  int32_t pos = 0;
  for (size_t i = 0; i < changeIndex && pos < columns; ++i) {
    const int32_t end = std::min(std::max(changes[i + 1], pos), columns);
    if ((i % 2) == 0) {
      for (int32_t p = pos; p < end;) {
        if ((p % 8) == 0 && end - p >= 8) {
          m_row[size_t(p) / 8] = 0xFF;
          p += 8;
        } else {
          m_row[size_t(p) / 8] |= static_cast<uint8_t>(0x80u >> (p % 8));
          ++p;
        }
      }
    }
    pos = end;
  }
  if (blackIs1)
    for (uint8_t& byte : m_row)
      byte = static_cast<uint8_t>(~byte);
  m_rowPos = 0;
}

bool CCITTFaxDecoder::DecodeRow() {
  if (nextRowTwoDim) {
    if (!DecodeTwoDimRow())
      return false;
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

  PackRow();
  ++rowCount;
  return true;
}

int CCITTFaxDecoder::GetChar() {
  if (m_rowPos >= m_row.size()) {
    if (atEnd || !DecodeRow())
      return -1;
  }
  return m_row[m_rowPos++];
}

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
