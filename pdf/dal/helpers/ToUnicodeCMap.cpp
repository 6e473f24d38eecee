/*
 * Answers code-to-text and text-to-code questions from tables in memory: single mappings, ranges
 * and codespaces, with an optional parent map behind them. Both directions try the single mappings
 * first, then the ranges, then the parent, and take the first hit in table order. Loading clears
 * the tables and runs the CMap program through CMapReader with this object as the target; an error
 * there leads to a second, damaged reading. A usecmap in the program loads the parent along the
 * same path, one level deeper.
 */
#include "pdf/dal/helpers/ToUnicodeCMap.h"

#include "pdf/Raise.h"
#include "pdf/adp/Stream_Font_ToUnicode.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/helpers/CMapReader.h"
#include "pdf/io/ConstStringBuffer.h"

#include <utility>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

// A linear scan in table order, not a longest match: with length 0 and entries <00> then <0041>,
// the code 00 41 yields the one-byte entry. A caller that knows the width passes it to rule that
// out.
size_t ToUnicodeCMap::FirstChar(const std::string& code, size_t length) const {
  for (size_t i = 0; i < chars.size(); ++i) {
    const std::string& entry = chars[i].code;
    const size_t size = entry.size();
    if (length != 0 && size != length)
      continue;
    if (size <= code.size() && code.compare(0, size, entry) == 0)
      return i;
  }
  return chars.size();
}

size_t ToUnicodeCMap::GetCharCodeSize(const std::string& code) const {
  if (code.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  const size_t entry = FirstChar(code, 0);
  if (entry < chars.size())
    return chars[entry].code.size();
  for (const BFRange& range : ranges)
    if (range.Matches(code))
      return range.low.size();
  // A code that nothing maps still has a size when a codespace holds it, so a caller can step over
  // it.
  if (const CSRange* space = FindCodespace(code))
    return space->low.size();
  if (m_parent)
    return m_parent->GetCharCodeSize(code);
  MUZ_THROW(ERR_OBJECT_NOT_FOUND);
}

void ToUnicodeCMap::CharCode2Unicode(const std::string& code, size_t& length, std::u16string& unicode) const {
  if (code.empty()) {
    unicode.clear();
    MUZ_THROW(ERR_WRONG_PARAM);
  }
  if (!FindUnicode(code, length, unicode))
    MUZ_THROW(ERR_CANNOT_MAP_CHARACTER);
}

bool ToUnicodeCMap::FindUnicode(const std::string& code, size_t& length, std::u16string& unicode) const {
  unicode.clear();
  if (code.empty())
    return false;
  const size_t found = FirstChar(code, length);
  if (found < chars.size()) {
    const BFChar& entry = chars[found];
    length = entry.code.size();
    unicode = entry.unicode;
    return true;
  }
  for (const BFRange& range : ranges) {
    if (length != 0 && range.low.size() != length)
      continue;
    if (range.Matches(code)) {
      length = range.low.size();
      unicode = range.unicode;
      // Only the last UTF-16 unit moves with the code: a range whose text starts at "a" gives "c"
      // for an offset of 2.
      unicode.back() = static_cast<char16_t>(unicode.back() + range.Offset(code));
        return true;
    }
  }
  if (const CSRange* space = FindCodespace(code)) {
    // A codespace that repeats the parent's must not hide the parent's mappings.
    if (m_parent) {
      // The parent gets a copy, because a failed lookup can overwrite the length with the parent's
      // codespace size, while a miss here must report this map's own.
      size_t parentLength = length;
      if (m_parent->FindUnicode(code, parentLength, unicode)) {
        length = parentLength;
        return true;
      }
      unicode.clear();
    }
    length = space->low.size();
    return false;
  }
  if (m_parent)
    return m_parent->FindUnicode(code, length, unicode);
  return false;
}

void ToUnicodeCMap::Unicode2CharCode(const std::u16string& unicode, size_t& length, std::string& code) const {
  code.clear();
  length = 0;
  if (unicode.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  // The first entry whose text begins the input wins, even if a later one covers more: with "f"
  // ahead of "ffi", the input "ffi" consumes one unit.
  for (const BFChar& entry : chars) {
    if (!entry.unicode.empty() && unicode.compare(0, entry.unicode.size(), entry.unicode) == 0) {
      code = entry.code;
      length = entry.unicode.size();
      return;
    }
  }
  for (const BFRange& range : ranges) {
    // A range signals "not mine" by raising ERR_OUT_OF_RANGE; any other error ends the search.
    try {
      range.Unicode2CharCode(unicode, code);
      length = range.unicode.size();
      return;
    } catch (const KOB::Errors& errors) {
      if (!errors.IsLastError(ERR_OUT_OF_RANGE))
        throw;
    }
  }
  if (m_parent)
    return m_parent->Unicode2CharCode(unicode, length, code);
  MUZ_THROW(ERR_CANNOT_MAP_CHARACTER);
}

void ToUnicodeCMap::Load(IO::Stream::Ptr stream) { LoadAt(std::move(stream), 0); }

void ToUnicodeCMap::LoadAt(IO::Stream::Ptr stream, int depth) {
  codespaces.clear();
  chars.clear();
  ranges.clear();
  CMapReader::Target target;
  target.base = this;
  target.toUnicode = this;
  target.useCMap = [this, depth](const std::string& name) {
    m_parent = std::make_shared<ToUnicodeCMap>();
    m_parent->LoadStandardAt(name, depth + 1);
  };
  try {
    CMapReader::Read(stream, target);
  } catch (const KOB::Errors&) {
    LoadDamaged(stream);
  }
}

void ToUnicodeCMap::LoadDamaged(IO::Stream::Ptr stream) {
  // Entries stored by a strict reading before it failed must go, or they would stand beside the
  // same ones read again.
  codespaces.clear();
  chars.clear();
  ranges.clear();
  CMapReader::Target target;
  target.base = this;
  target.toUnicode = this;
  try {
    if (!CMapReader::ReadDamaged(stream, target))
      MUZ_THROW(ERR_PDF_RESOURCE_DAMAGED);
  } catch (KOB::Errors& errors) {
    errors.Add(KOB::ErrorCode(GetErrorName(ERR_PDF_RESOURCE_DAMAGED)), __PRETTY_FUNCTION__, __LINE__);
    throw;
  }
}

void ToUnicodeCMap::Load(ADP::Memory::SwapablePtr<ADP::Stream_Font_ToUnicode> stream) {
  if (!stream)
    MUZ_THROW(ERR_MM_GENERAL_FAILURE);
  // One stream may serve a Type 0 font as both its encoding and its
  // ToUnicode map: the object is taken as this class before it is pinned,
  // since a pinned object keeps the class it was read as.
  static_cast<void>(stream.operator->());
  ADP::Memory::AutoLockPtr pin(stream);
  // This is a reference into the pinned object, so the pin has to last until Load returns.
  const std::string& data = stream->GetData();
  Load(std::make_shared<IO::ConstStringBuffer>(data));
}

void ToUnicodeCMap::LoadStandard(const std::string& name) { LoadStandardAt(name, 0); }

void ToUnicodeCMap::LoadStandardAt(const std::string& name, int depth) {
  if (name.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (depth > MaxUseDepth)
    MUZ_THROW(ERR_PDF_RESOURCE_DAMAGED);
  const IO::Stream::Ptr stream = CMapReader::OpenStandard(name, false);
  if (!stream)
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  LoadAt(stream, depth);
}

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
