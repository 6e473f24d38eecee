// Loading one cross-reference stream (PDF 1.5): a stream object whose
// dictionary is the section's trailer and whose decoded data is a table of
// fixed-width binary entries.
#include "pdf/cos/Document.h"

#include "common/ProgressReporter.h"
#include "pdf/Raise.h"
#include "pdf/cos/Reader.h"

#include <limits>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace DocumentXRefStreamDetail {

// Fields wider than 8 bytes keep the value of their last 8 bytes; wider than
// this they are taken for damage, so that a hostile /W cannot make entries of
// gigabytes.
constexpr int64_t kMaxFieldWidth = 32;

bool IsNumber(const ConstObjectPtr& o) { return o && o->type == Object::Type::Number; }

// The integer of a Number; false for anything else (also for texts that do
// not convert), which the caller raises as "MUZ::ERR_PDF_SYNTAX".
bool ToInteger(const ConstObjectPtr& o, int64_t& value) {
  if (!IsNumber(o))
    return false;
  try {
    value = o->ToInt();
  } catch (const KOB::Errors&) {
    return false;
  }
  return true;
}

uint64_t Field(const unsigned char* p, int64_t width, uint64_t absent) {
  if (width == 0)
    return absent;
  uint64_t value = 0;
  for (int64_t i = 0; i < width; ++i)
    value = (value << 8) | p[i]; // the high bytes of a field wider than 8 shift out
  return value;
}

} // namespace DocumentXRefStreamDetail

int64_t Document::CRTLoadCRTStream(int64_t pos, KOB::ProgressMonitor* monitor) {
  using namespace DocumentXRefStreamDetail;
  if (pos >= m_stream->GetSize())
    MUZ_THROW(ERR_PDF_STRUCTURE);
  Reader reader(m_stream, this, m_format.Version, m_strict);
  reader.SetStreamPos(pos);

  ObjectPtr number = reader.Read(false, false);
  if (!IsNumber(number))
    MUZ_THROW(ERR_PDF_STRUCTURE);
  ObjectPtr generation = reader.TryRead(false, false);
  if (!IsNumber(generation))
    MUZ_THROW(ERR_PDF_STRUCTURE);
  ObjectPtr keyword = reader.TryRead(false, false);
  if (!keyword || keyword->type != Object::Type::Unset || keyword->text != "obj")
    MUZ_THROW(ERR_PDF_STRUCTURE);
  int64_t objectNumber = 0;
  if (!ToInteger(number, objectNumber))
    MUZ_THROW(ERR_PDF_SYNTAX);
  if (objectNumber < 1 || static_cast<uint64_t>(objectNumber) > ObjID::MaxNumber)
    MUZ_THROW(ERR_PDF_STRUCTURE);

  m_format.CRTStreams = true;
  if (!m_crtUnsorted) {
    m_crtUnsorted = true;
    m_crtLoadIndex.clear();
    for (size_t i = 0; i < m_crt.size(); ++i)
      m_crtLoadIndex[m_crt[i].ID.number] = i;
  }
  {
    // Sections are read newest first: a newer one that gave this number to
    // an ordinary object (writers reuse the number of an old cross-reference
    // stream) keeps it an object of the document.
    const size_t known = CRTFind(static_cast<ObjNo>(objectNumber));
    if (known == static_cast<size_t>(-1) || !m_crt[known].IsInUse() ||
        (m_crt[known].Container == 0 && m_crt[known].Pos == pos))
      AddInternalObjNo(static_cast<ObjNo>(objectNumber));
  }

  ObjectPtr stream = reader.Read(false, false);
  if (!stream || stream->type != Object::Type::Stream)
    MUZ_THROW(ERR_PDF_STRUCTURE);

  int64_t xrefStm = -1;
  const int64_t prev = CRTReadTrailerDic(*stream, xrefStm);
  if (DecodeIndirectObject(*stream))
    m_format.FlateCRTStreams = true;

  const Dictionary& dictionary = stream->dictionary;
  if (m_strict) {
    ConstObjectPtr type = dictionary.Get("Type");
    if (!type || type->type != Object::Type::Name || type->text != "XRef")
      MUZ_THROW(ERR_PDF_SYNTAX);
  }
  int64_t size = 0;
  if (!ToInteger(dictionary.Get("Size"), size))
    MUZ_THROW(ERR_PDF_SYNTAX);
  if (size < 0)
    MUZ_THROW(ERR_PDF_SYNTAX);

  ConstObjectPtr w = dictionary.Get("W");
  if (!w || w->type != Object::Type::Array || w->array.Size() != 3)
    MUZ_THROW(ERR_PDF_SYNTAX);
  int64_t widths[3];
  for (uint64_t i = 0; i < 3; ++i) {
    if (!ToInteger(w->array[i], widths[i]))
      MUZ_THROW(ERR_PDF_SYNTAX);
    if (widths[i] < 0 || widths[i] > kMaxFieldWidth)
      MUZ_THROW(ERR_PDF_SYNTAX);
  }
  const int64_t entryWidth = widths[0] + widths[1] + widths[2];

  std::vector<std::pair<ObjNo, uint64_t>> subsections;
  ConstObjectPtr index = dictionary.Get("Index");
  if (!index) {
    subsections.emplace_back(0, static_cast<uint64_t>(size));
  } else {
    if (index->type != Object::Type::Array)
      MUZ_THROW(ERR_PDF_SYNTAX);
    const uint64_t count = index->array.Size();
    if (count < 2 || count % 2 != 0)
      MUZ_THROW(ERR_PDF_SYNTAX);
    for (uint64_t i = 0; i < count; i += 2) {
      int64_t first = 0, n = 0;
      if (!ToInteger(index->array[i], first) || !ToInteger(index->array[i + 1], n))
        MUZ_THROW(ERR_PDF_SYNTAX);
      // The count is the low 32 bits of the value; a first number that is
      // negative names no object and is refused with the range check below.
      subsections.emplace_back(static_cast<ObjNo>(first), static_cast<uint64_t>(static_cast<uint32_t>(n)));
    }
  }

  // Everything listed must be in the data: a short stream, or counts and
  // widths that no data could hold, are damage (repaired in lenient mode)
  // rather than a table cut short or a loop over entries that do not exist.
  const std::string& data = stream->text;
  uint64_t total = 0;
  for (const auto& s : subsections) {
    if (s.second != 0 && (s.first > ObjID::MaxNumber || s.second - 1 > ObjID::MaxNumber - s.first))
      MUZ_THROW(ERR_PDF_SYNTAX);
    total += s.second;
  }
  if (total != 0 && entryWidth == 0)
    MUZ_THROW(ERR_PDF_SYNTAX);
  if (total != 0 && total > data.size() / static_cast<uint64_t>(entryWidth))
    MUZ_THROW(ERR_PDF_SYNTAX);

  KOB::ProgressReporter progress(monitor, 0, static_cast<int64_t>(total));
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data.data());
  const int64_t streamSize = m_stream->GetSize();
  for (const auto& s : subsections) {
    m_crt.reserve(m_crt.size() + s.second);
    m_crtLoadIndex.reserve(m_crt.size() + s.second);
    for (uint64_t k = 0; k < s.second; ++k) {
      const ObjNo n = s.first + k;
      const uint64_t type = Field(p, widths[0], 1);
      const uint64_t f2 = Field(p + widths[0], widths[1], 0);
      const uint64_t f3 = Field(p + widths[0] + widths[1], widths[2], 0);
      p += entryWidth;
      if (n != 0) {
        switch (type) {
        case 0: CRTAddEntry(CRTEntry(ObjID(n, static_cast<uint16_t>(f3)), 0, 0, false, false), false); break;
        case 1:
          if (f2 == 0) {
            if (m_strict)
              MUZ_THROW(ERR_PDF_SYNTAX);
            CRTAddEntry(CRTEntry(ObjID(n, static_cast<uint16_t>(f3)), 0, 0, false, true), false);
          } else {
            // An offset past the end is kept as such (reading it fails); it
            // must not wrap into a negative one.
            const int64_t offset =
                f2 > static_cast<uint64_t>(streamSize) ? streamSize : static_cast<int64_t>(f2);
            CRTAddEntry(CRTEntry(ObjID(n, static_cast<uint16_t>(f3)), 0, offset, true, false), false);
          }
          break;
        case 2:
          // Container 0 would turn the entry into a file offset, and an
          // object cannot hold itself.
          if (f2 == n && !m_strict) {
            // Lenient: the entry alone is refused; an older section may list
            // the object, and reads look for its container elsewhere.
            break;
          }
          if (f2 == 0 || f2 == n || f2 > ObjID::MaxNumber)
            MUZ_THROW(ERR_PDF_SYNTAX);
          CRTAddEntry(CRTEntry(ObjID(n, 0), f2, static_cast<int64_t>(static_cast<uint32_t>(f3)), true, false), false);
          break;
        default: MUZ_THROW(ERR_PDF_SYNTAX);
        }
      }
      ++progress;
    }
  }
  return prev;
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
