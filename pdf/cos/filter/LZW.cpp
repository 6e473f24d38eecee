#include "pdf/cos/filter/LZW.h"

#include "pdf/Raise.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/filter/DecodeParms.h"
#include "pdf/cos/filter/ScratchOutput.h"

#include <memory>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

namespace LZWDetail {

const int kClear = 256;
const int kEnd = 257;
const int kFirstFree = 258;
const int kTableSize = 4096; // 12-bit codes
// The decoder's table holds entries up to 4,096; past that it starts afresh.
const int kLastEntry = 4096;

// Code width for the next code when the table's next free entry is next.
int WidthFor(int next) {
  if (next >= 2048)
    return 12;
  if (next >= 1024)
    return 11;
  if (next >= 512)
    return 10;
  return 9;
}

// The state of one decoding run. The table and the sequences live in fixed
// arrays; output goes straight into the scratch buffer, and a run that would
// pass its end stops so that the caller can start again in a larger block.
class LZWDecoder {
public:
  LZWDecoder(const std::string& input, int earlyChange)
      : m_input(reinterpret_cast<const uint8_t*>(input.data())), m_length(input.size()), m_earlyChange(earlyChange) {
    for (int i = 0; i < 256; ++i)
      m_table[i] = Entry{1, -1, uint8_t(i), uint8_t(i)};
    Reset();
  }
  virtual ~LZWDecoder() {}

  // Decodes into out; false when the output would not fit its block.
  bool Run(ScratchOutput& out) {
    for (;;) {
      const int code = ReadCode();
      if (code < 0 || code == kEnd)
        return true;
      if (code == kClear) {
        Reset();
        continue;
      }
      // A table that ran full without a clear code starts afresh before the
      // code is used.
      if (m_next > kLastEntry)
        Reset();
      if (m_previous < 0) {
        // The first code after a reset must be a plain byte.
        if (code > 255)
          return true;
        if (out.Free() < 1)
          return false;
        out.Put(static_cast<uint8_t>(code));
        m_previous = code;
        continue;
      }
      uint8_t first;
      if (code < m_next) {
        if (out.Free() < size_t(m_table[code].length))
          return false;
        first = m_table[code].first;
        PutSequence(out, code);
      } else if (code == m_next) {
        // The code being defined: the previous sequence and its own first byte.
        if (out.Free() < size_t(m_table[m_previous].length) + 1)
          return false;
        first = m_table[m_previous].first;
        PutSequence(out, m_previous);
        out.Put(first);
      } else {
        return true; // a code not yet defined: the data ends here
      }
      {
        const Entry& previous = m_table[m_previous];
        m_table[m_next] = Entry{previous.length + 1, m_previous, first, previous.first};
        ++m_next;
        // The width grows when the next entry plus the early change reaches a
        // power of two; it never passes 12 bits.
        const int64_t reach = int64_t(m_next) + m_earlyChange;
        if (reach == 512)
          m_width = 10;
        else if (reach == 1024)
          m_width = 11;
        else if (reach == 2048)
          m_width = 12;
      }
      m_previous = code;
    }
  }

private:
  struct Entry {
    int32_t length;
    int32_t prefix;
    uint8_t last;
    uint8_t first;
  };

  void Reset() {
    m_next = kFirstFree;
    m_width = 9;
    m_previous = -1;
  }

  // The next code, or -1 when the input has no complete code left.
  int ReadCode() {
    while (m_bitCount < m_width) {
      if (m_position >= m_length)
        return -1;
      m_bits = (m_bits << 8) | m_input[m_position++];
      m_bitCount += 8;
    }
    m_bitCount -= m_width;
    const int code = static_cast<int>((m_bits >> m_bitCount) & ((1u << m_width) - 1));
    m_bits &= (1u << m_bitCount) - 1;
    return code;
  }

  // Writes the bytes of a table entry, walking its prefixes backwards.
  void PutSequence(ScratchOutput& out, int code) {
    const size_t length = static_cast<size_t>(m_table[code].length);
    out.Reserve(length);
    uint8_t* end = out.Data() + out.Size() + length;
    for (int c = code; c >= 0; c = m_table[c].prefix)
      *--end = m_table[c].last;
    out.SetSize(out.Size() + length);
  }

  const uint8_t* m_input;
  size_t m_length;
  size_t m_position = 0;
  int m_earlyChange;
  uint32_t m_bits = 0;
  int m_bitCount = 0;
  Entry m_table[kLastEntry + 1];
  int m_next = kFirstFree;
  int m_width = 9;
  int m_previous = -1;
};

// Writes codes most significant bit first.
class CodeWriter {
public:
  explicit CodeWriter(ScratchOutput& out) : m_out(out) {}
  void Put(int code, int width) {
    m_bits = (m_bits << width) | static_cast<uint32_t>(code);
    m_bitCount += width;
    while (m_bitCount >= 8) {
      m_bitCount -= 8;
      m_out.Put(static_cast<uint8_t>(m_bits >> m_bitCount));
    }
    m_bits &= (1u << m_bitCount) - 1;
  }
  void Flush() {
    if (m_bitCount > 0)
      m_out.Put(static_cast<uint8_t>(m_bits << (8 - m_bitCount)));
    m_bitCount = 0;
    m_bits = 0;
  }

private:
  ScratchOutput& m_out;
  uint32_t m_bits = 0;
  int m_bitCount = 0;
};

// The encoder's dictionary: (prefix code, byte) to code, open addressing.
class CodeDictionary {
public:
  CodeDictionary() : m_keys(kSlots), m_codes(kSlots) { Clear(); }
  void Clear() { std::fill(m_keys.begin(), m_keys.end(), kEmpty); }
  // The code of the pair, or -1; slot receives where it is or would go.
  int Find(int prefix, uint8_t byte, size_t& slot) const {
    const uint32_t key = (uint32_t(prefix) << 8) | byte;
    slot = (key * 2654435761u) & (kSlots - 1);
    while (m_keys[slot] != kEmpty) {
      if (m_keys[slot] == key)
        return m_codes[slot];
      slot = (slot + 1) & (kSlots - 1);
    }
    return -1;
  }
  void Add(size_t slot, int prefix, uint8_t byte, int code) {
    m_keys[slot] = (uint32_t(prefix) << 8) | byte;
    m_codes[slot] = static_cast<int16_t>(code);
  }

private:
  static constexpr size_t kSlots = 8192; // twice the table: probes stay short
  static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
  std::vector<uint32_t> m_keys;
  std::vector<int16_t> m_codes;
};

} // namespace LZWDetail

void LZWDecode(std::string& data, const ConstObjectPtr& parms, const Document* document) {
  int earlyChange = 1;
  const ConstObjectPtr value = GetDecodeParm(parms, "EarlyChange", document);
  if (value && value->type == Object::Type::Number)
    earlyChange = static_cast<int32_t>(value->ToInt());
  if (data.empty())
    return;
  ScratchOutput out(0);
  for (;;) {
    std::unique_ptr<LZWDetail::LZWDecoder> decoder(new LZWDetail::LZWDecoder(data, earlyChange));
    out.SetSize(0);
    if (decoder->Run(out))
      break;
    // The output fills the block: a doubled one, and the whole decoding again
    // from the first input byte.
    out.Grow();
  }
  out.AssignTo(data);
}

void LZWEncode(std::string& data) {
  // The writers never pass empty data; nothing is coded for none.
  if (data.empty())
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY);
  const uint8_t* in = reinterpret_cast<const uint8_t*>(data.data());
  const size_t size = data.size();
  LZWDetail::CodeDictionary dictionary;
  ScratchOutput out(0);
  LZWDetail::CodeWriter writer(out);

  // The reader widens its codes when its own next entry plus one reaches a
  // power of two; its table runs one entry behind this one, so the width here
  // follows this table's next entry directly.
  int next = LZWDetail::kFirstFree;
  writer.Put(LZWDetail::kClear, 9);
  int current = in[0];
  for (size_t i = 1; i < size; ++i) {
    const uint8_t byte = in[i];
    size_t slot = 0;
    const int code = dictionary.Find(current, byte, slot);
    if (code >= 0) {
      current = code;
      continue;
    }
    writer.Put(current, LZWDetail::WidthFor(next));
    dictionary.Add(slot, current, byte, next);
    ++next;
    // Clear well before the reader's table could run full.
    if (next >= LZWDetail::kTableSize - 2) {
      writer.Put(LZWDetail::kClear, LZWDetail::WidthFor(next));
      dictionary.Clear();
      next = LZWDetail::kFirstFree;
    }
    current = byte;
  }
  writer.Put(current, LZWDetail::WidthFor(next));
  // The reader adds an entry for that last code before it reads the end code.
  writer.Put(LZWDetail::kEnd, LZWDetail::WidthFor(next + 1));
  writer.Flush();
  out.AssignTo(data);
}

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
