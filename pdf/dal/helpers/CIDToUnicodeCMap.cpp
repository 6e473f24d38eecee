#include "pdf/dal/helpers/CIDToUnicodeCMap.h"

#include "pdf/Raise.h"
#include "pdf/dal/helpers/CMapReader.h"

#include <utility>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

size_t CIDToUnicodeCMap::GetCharCodeSize(const std::string& code) const {
  if (code.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  for (const BFChar& entry : chars)
    if (code.compare(0, entry.code.size(), entry.code) == 0)
      return entry.code.size();
  for (const BFRange& range : ranges)
    if (range.Matches(code))
      return range.low.size();
  if (const CSRange* space = FindCodespace(code))
    return space->low.size();
  if (m_parent)
    return m_parent->GetCharCodeSize(code);
  MUZ_THROW(ERR_OBJECT_NOT_FOUND);
}

void CIDToUnicodeCMap::CID2Unicode(CID cid, std::u16string& unicode) const {
  unicode.clear();
  std::string code;
  code.push_back(static_cast<char>((cid >> 8) & 0xFF));
  code.push_back(static_cast<char>(cid & 0xFF));
  for (const BFChar& entry : chars) {
    if (entry.code == code) {
      unicode = entry.unicode;
      return;
    }
  }
  for (const BFRange& range : ranges) {
    if (range.Matches(code)) {
      unicode = range.unicode;
      unicode.back() = static_cast<char16_t>(unicode.back() + range.Offset(code));
      return;
    }
  }
  if (FindCodespace(code)) {
    if (m_parent) {
      try {
        return m_parent->CID2Unicode(cid, unicode);
      } catch (const KOB::Errors&) {
        unicode.clear();
      }
    }
    MUZ_THROW(ERR_CANNOT_MAP_CHARACTER);
  }
  if (m_parent)
    return m_parent->CID2Unicode(cid, unicode);
  MUZ_THROW(ERR_CANNOT_MAP_CHARACTER);
}

void CIDToUnicodeCMap::Unicode2CID(const std::u16string& unicode, size_t& length, CID& cid) const {
  cid = 0;
  length = 0;
  if (unicode.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  std::string code;
  bool found = false;
  for (const BFChar& entry : chars) {
    if (!entry.unicode.empty() && unicode.compare(0, entry.unicode.size(), entry.unicode) == 0) {
      code = entry.code;
      length = entry.unicode.size();
      found = true;
      break;
    }
  }
  if (!found) {
    for (const BFRange& range : ranges) {
      try {
        range.Unicode2CharCode(unicode, code);
        length = range.unicode.size();
        found = true;
        break;
      } catch (const KOB::Errors& errors) {
        if (!errors.IsLastError(ERR_OUT_OF_RANGE))
          throw;
      }
    }
  }
  if (!found) {
    if (m_parent)
      return m_parent->Unicode2CID(unicode, length, cid);
    MUZ_THROW(ERR_CANNOT_MAP_CHARACTER);
  }
  cid = 0;
  for (size_t i = 0; i < code.size() && i < 2; ++i)
    cid = (cid << 8) | static_cast<unsigned char>(code[i]);
}

void CIDToUnicodeCMap::Load(IO::Stream::Ptr stream) { LoadAt(std::move(stream), 0); }

void CIDToUnicodeCMap::LoadAt(IO::Stream::Ptr stream, int depth) {
  codespaces.clear();
  chars.clear();
  ranges.clear();
  CMapReader::Target target;
  target.base = this;
  target.cidToUnicode = this;
  target.useCMap = [this, depth](const std::string& name) {
    m_parent = std::make_shared<CIDToUnicodeCMap>();
    m_parent->LoadStandardAt(name, depth + 1);
  };
  try {
    CMapReader::Read(stream, target);
  } catch (KOB::Errors& errors) {
    errors.Add(KOB::ErrorCode(GetErrorName(ERR_PDF_RESOURCE_DAMAGED)), __PRETTY_FUNCTION__, __LINE__);
    throw;
  }
}

void CIDToUnicodeCMap::LoadStandard(const std::string& name) { LoadStandardAt(name, 0); }

void CIDToUnicodeCMap::LoadStandardAt(const std::string& name, int depth) {
  if (name.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (depth > MaxUseDepth)
    MUZ_THROW(ERR_PDF_RESOURCE_DAMAGED);
  const IO::Stream::Ptr stream = CMapReader::OpenStandard(name, false);
  if (!stream)
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  LoadAt(stream, depth);
}

void CIDToUnicodeCMap::LoadStandard(const std::string& registry, const std::string& ordering) {
  LoadStandard(registry + "-" + ordering + "-UCS2");
}

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
