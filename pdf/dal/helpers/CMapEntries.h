#pragma once
// The entries of a loaded CMap: single codes and code ranges, each mapped to
// Unicode text (bf entries) or to CIDs (cid entries), and the codespace
// ranges that decide how many bytes form one code. Codes are byte strings,
// most significant byte first; ranges work byte by byte, so <8140> <84FE>
// holds 8140 to 81FE and 8240 to 82FE but not 81FF.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {

// A character identifier of a composite font.
typedef uint32_t CID;

namespace DAL {
namespace Helpers {

// One code. "MUZ::ERR_WRONG_PARAM" for an empty code.
class CSChar {
public:
  explicit CSChar(const std::string& code);
  virtual ~CSChar() {}
  std::string code;
};

// A code mapped to Unicode text: dst given as bytes, taken in pairs as UTF-16
// units (an odd last byte is a unit of its own). An empty dst is refused.
class BFChar : public CSChar {
public:
  BFChar(const std::string& code, const std::string& dst);
  // A code that shows no text (written <> in damaged files): it is consumed
  // and decodes to nothing, and the rest of the CMap still holds.
  explicit BFChar(const std::string& code) : CSChar(code) {}
  ~BFChar() override {}
  // One entry per text, for the codes from low on, each the one before
  // plus 1 (big-endian, keeping the length), never past high. Codes longer
  // than 8 bytes: "MUZ::ERR_NOT_IMPLEMENTED".
  static void AppendSeries(const std::string& low, const std::string& high, const std::vector<std::string>& texts,
                           std::vector<BFChar>& chars);
  std::u16string unicode;
};

// A code mapped to a CID; CID 0 is allowed (a damaged file's notdef).
class CIDChar : public CSChar {
public:
  CIDChar(const std::string& code, CID cid);
  ~CIDChar() override {}
  CID cid;
};

// Codes from low to high, byte by byte. Empty bounds or bounds of different
// lengths: "MUZ::ERR_WRONG_PARAM"; a high byte below its low byte:
// "MUZ::ERR_PDF_SYNTAX".
class CSRange {
public:
  CSRange(const std::string& low, const std::string& high);
  virtual ~CSRange() {}

  // True when the first low.size() bytes of code lie inside the range.
  bool Matches(const std::string& code) const;
  // The code's distance from low, its byte differences read big-endian in 32 bits.
  uint32_t Offset(const std::string& code) const;
  // The same distance for high.
  uint32_t Span() const { return Offset(high); }

  std::string low;
  std::string high;
};

// Codes from low to high mapped to consecutive texts: low gives unicode, each
// next code adds one to the text's last unit (modulo 65536).
class BFRange : public CSRange {
public:
  BFRange(const std::string& low, const std::string& high, const std::string& dst);
  ~BFRange() override {}

  // The code of this range for the text at the start of text;
  // "MUZ::ERR_OUT_OF_RANGE" when the range does not hold it.
  void Unicode2CharCode(const std::u16string& text, std::string& code) const;

  std::u16string unicode;
};

// Codes from low to high mapped to the CIDs firstCID to lastCID.
class CIDRange : public CSRange {
public:
  CIDRange(const std::string& low, const std::string& high, CID first);
  ~CIDRange() override {}
  // The code of this range for cid: low plus the CID's distance from
  // firstCID; "MUZ::ERR_OUT_OF_RANGE" when the range does not hold it.
  void CID2CharCode(CID cid, std::string& code) const;
  CID firstCID;
  CID lastCID;
};

// Text bytes in pairs to UTF-16 units.
std::u16string BytesToU16(const std::string& bytes);

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
