#include "pdf/dal/helpers/CMapEntries.h"

#include "pdf/Raise.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

namespace {

// Adds delta to a code read big-endian, keeping its length (a carry out of
// the top byte is lost). Codes longer than 8 bytes: "MUZ::ERR_NOT_IMPLEMENTED".
void Adjust(std::string& code, uint32_t delta) {
  if (code.size() > 8)
    MUZ_THROW(ERR_NOT_IMPLEMENTED, static_cast<uint64_t>(code.size()));
  if (code.empty())
    return;
  uint64_t value = 0;
  for (unsigned char byte : code)
    value = (value << 8) | byte;
  value += delta;
  for (size_t i = code.size(); i-- > 0;) {
    code[i] = static_cast<char>(value & 0xFF);
    value >>= 8;
  }
}

} // namespace

std::u16string BytesToU16(const std::string& bytes) {
  std::u16string text;
  text.reserve((bytes.size() + 1) / 2);
  for (size_t i = 0; i < bytes.size(); i += 2) {
    const unsigned first = static_cast<unsigned char>(bytes[i]);
    if (i + 1 < bytes.size())
      text.push_back(static_cast<char16_t>((first << 8) | static_cast<unsigned char>(bytes[i + 1])));
    else
      text.push_back(static_cast<char16_t>(first));
  }
  return text;
}

CSChar::CSChar(const std::string& c) : code(c) {
  if (code.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
}

BFChar::BFChar(const std::string& c, const std::string& dst) : CSChar(c) {
  if (dst.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  unicode = BytesToU16(dst);
}

CIDChar::CIDChar(const std::string& c, CID value) : CSChar(c), cid(value) {}

CSRange::CSRange(const std::string& l, const std::string& h) : low(l), high(h) {
  if (low.empty() || high.empty() || low.size() != high.size())
    MUZ_THROW(ERR_WRONG_PARAM);
  for (size_t i = 0; i < low.size(); ++i)
    if (static_cast<unsigned char>(high[i]) < static_cast<unsigned char>(low[i]))
      MUZ_THROW(ERR_PDF_SYNTAX);
}

bool CSRange::Matches(const std::string& code) const {
  if (code.size() < low.size())
    return false;
  for (size_t i = 0; i < low.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(code[i]);
    if (byte < static_cast<unsigned char>(low[i]) || byte > static_cast<unsigned char>(high[i]))
      return false;
  }
  return true;
}

uint32_t CSRange::Offset(const std::string& code) const {
  uint32_t offset = 0;
  for (size_t i = 0; i < low.size() && i < code.size(); ++i)
    offset =
        (offset << 8) + static_cast<uint32_t>(static_cast<unsigned char>(code[i]) - static_cast<unsigned char>(low[i]));
  return offset;
}

BFRange::BFRange(const std::string& l, const std::string& h, const std::string& dst) : CSRange(l, h) {
  if (dst.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  unicode = BytesToU16(dst);
}

void BFRange::Unicode2CharCode(const std::u16string& text, std::string& code) const {
  code.clear();
  const size_t m = unicode.size();
  if (text.size() < m || text.compare(0, m - 1, unicode, 0, m - 1) != 0)
    MUZ_THROW(ERR_OUT_OF_RANGE);
  const unsigned have = text[m - 1];
  const unsigned base = unicode[m - 1];
  if ((have >> 8) != (base >> 8) || (have & 0xFF) < (base & 0xFF))
    MUZ_THROW(ERR_OUT_OF_RANGE);
  const unsigned k = (have & 0xFF) - (base & 0xFF);
  const unsigned room =
      static_cast<unsigned>(static_cast<unsigned char>(high.back())) - static_cast<unsigned char>(low.back());
  if (k > room)
    MUZ_THROW(ERR_OUT_OF_RANGE);
  code = low;
  Adjust(code, k);
}

CIDRange::CIDRange(const std::string& l, const std::string& h, CID first)
    : CSRange(l, h), firstCID(first), lastCID(first + Span()) {}

void CIDRange::CID2CharCode(CID cid, std::string& code) const {
  if (cid < firstCID || cid > lastCID)
    MUZ_THROW(ERR_OUT_OF_RANGE);
  code = low;
  Adjust(code, cid - firstCID);
}

void BFChar::AppendSeries(const std::string& low, const std::string& high, const std::vector<std::string>& texts,
                          std::vector<BFChar>& chars) {
  std::string code = low;
  for (const std::string& text : texts) {
    chars.emplace_back(code, text);
    if (code == high)
      break;
    Adjust(code, 1);
  }
}

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
