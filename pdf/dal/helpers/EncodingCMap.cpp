/*
 * Looks up the code at the front of a string, or the code for a CID, in the map's own tables and
 * then in its parent. Single codes come before ranges and ranges before notdef ranges, and within
 * a table the first match wins. Loading empties the tables and lets CMapReader fill them; a
 * usecmap met on the way loads a parent through the same functions, one level deeper.
 */
#include "pdf/dal/helpers/EncodingCMap.h"

#include "pdf/Raise.h"
#include "pdf/adp/Stream_CMap.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/helpers/CMapReader.h"
#include "pdf/io/ConstStringBuffer.h"

#include <utility>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

size_t EncodingCMap::GetCharCodeSize(const std::string& code) const {
  if (code.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  // code may run on past the character. The bytes 81 40 41 match an entry 81 40 and give 2, while
  // a lone 81 does not match it, as compare stops at the end of the string.
  for (const CIDChar& entry : cidChars)
    if (code.compare(0, entry.code.size(), entry.code) == 0)
      return entry.code.size();
  for (const CIDRange& range : cidRanges)
    if (range.Matches(code))
      return range.low.size();
  for (const CIDRange& range : notdefRanges)
    if (range.Matches(code))
      return range.low.size();
  // A codespace gives a length even where nothing is mapped, so a caller can step over an unmapped
  // code.
  if (const CSRange* space = FindCodespace(code))
    return space->low.size();
  if (m_parent)
    return m_parent->GetCharCodeSize(code);
  MUZ_THROW(ERR_OBJECT_NOT_FOUND);
}

void EncodingCMap::CharCode2CID(const std::string& code, size_t& length, CID& cid) const {
  if (code.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  for (const CIDChar& entry : cidChars) {
    if (code.compare(0, entry.code.size(), entry.code) == 0) {
      cid = entry.cid;
      length = entry.code.size();
      return;
    }
  }
  for (const CIDRange& range : cidRanges) {
    if (range.Matches(code)) {
      // With firstCID 100, a code whose Offset is 2 gives CID 102.
      cid = range.firstCID + range.Offset(code);
      length = range.low.size();
      return;
    }
  }
  for (const CIDRange& range : notdefRanges) {
    if (range.Matches(code)) {
      // No offset is added: all codes of a notdef range share one CID.
      cid = range.firstCID;
      length = range.low.size();
      return;
    }
  }
  if (const CSRange* space = FindCodespace(code)) {
    // A codespace that repeats the parent's must not hide the parent's mappings.
    if (m_parent) {
      try {
        // The parent can set its length and still raise, so it writes to locals that are copied
        // only on success.
        size_t parentLength = 0;
        CID parentCID = 0;
        m_parent->CharCode2CID(code, parentLength, parentCID);
        length = parentLength;
        cid = parentCID;
        return;
      } catch (const KOB::Errors&) {
      }
    }
    // Must be set before the raise, as the caller reads it after catching the error; cid keeps its
    // old value.
    length = space->low.size();
    MUZ_THROW(ERR_CANNOT_MAP_CHARACTER);
  }
  if (m_parent)
    return m_parent->CharCode2CID(code, length, cid);
  MUZ_THROW(ERR_CANNOT_MAP_CHARACTER);
}

void EncodingCMap::CID2CharCode(CID cid, std::string& code) const {
  if (cid == 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  // Several codes may share a CID; the first found is returned, so a code turned into a CID and
  // back can come out different.
  for (const CIDChar& entry : cidChars) {
    if (entry.cid == cid) {
      code = entry.code;
      return;
    }
  }
  for (const CIDRange& range : cidRanges) {
    if (range.firstCID <= cid && cid <= range.lastCID) {
      range.CID2CharCode(cid, code);
      return;
    }
  }
  for (const CIDRange& range : notdefRanges) {
    // Only firstCID can match here, and low stands for the whole range.
    if (range.firstCID == cid) {
      code = range.low;
      return;
    }
  }
  if (m_parent)
    return m_parent->CID2CharCode(cid, code);
  MUZ_THROW(ERR_CANNOT_MAP_CHARACTER);
}

void EncodingCMap::Load(IO::Stream::Ptr stream) { LoadAt(std::move(stream), 0); }

void EncodingCMap::LoadAt(IO::Stream::Ptr stream, int depth) {
  codespaces.clear();
  cidChars.clear();
  cidRanges.clear();
  notdefRanges.clear();
  CMapReader::Target target;
  target.base = this;
  target.encoding = this;
  // Runs inside Read. The parent is a new map of this object's own, not one shared through CMaps.
  target.useCMap = [this, depth](const std::string& name) {
    m_parent = std::make_shared<EncodingCMap>();
    m_parent->LoadStandardAt(name, depth + 1);
  };
  try {
    CMapReader::Read(stream, target);
  } catch (KOB::Errors& errors) {
    // The bare throw passes on this same object, so the reader's own error travels along with the
    // added code.
    errors.Add(KOB::ErrorCode(GetErrorName(ERR_PDF_RESOURCE_DAMAGED)), __PRETTY_FUNCTION__, __LINE__);
    throw;
  }
}

void EncodingCMap::Load(ADP::Memory::SwapablePtr<ADP::Stream_CMap> stream) {
  if (!stream)
    MUZ_THROW(ERR_MM_GENERAL_FAILURE);
  // One stream may serve a Type 0 font as both its encoding and its
  // ToUnicode map: the object is taken as this class before it is pinned,
  // since a pinned object keeps the class it was read as.
  static_cast<void>(stream.operator->());
  ADP::Memory::AutoLockPtr pin(stream);
  // data refers to the stream object's own string, so the reading has to finish while the pin is
  // held.
  const std::string& data = stream->GetData();
  Load(std::make_shared<IO::ConstStringBuffer>(data));
}

void EncodingCMap::LoadStandard(const std::string& name) { LoadStandardAt(name, 0); }

void EncodingCMap::LoadStandardAt(const std::string& name, int depth) {
  if (name.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  // The map asked for has depth 0. A file whose usecmap names itself returns here with 1, 2 and so
  // on until this stops it.
  if (depth > MaxUseDepth)
    MUZ_THROW(ERR_PDF_RESOURCE_DAMAGED);
  const IO::Stream::Ptr stream = CMapReader::OpenStandard(name, true);
  if (!stream)
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  LoadAt(stream, depth);
}

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
