/*
 * Reads and writes a CID font, turning the compact /W and /W2 arrays into lists of CID ranges and
 * back. One pair of templates does this for both keys, and small setter and getter functions tell
 * it how an entry stores its one or three numbers. The key table joins these functions to stock
 * rows, some of which have their reader or writer replaced. The reading constructor checks the
 * required keys first and then lets the table fill the members.
 */
#include "pdf/adp/Dictionary_CID_Font.h"

#include "pdf/Raise.h"
#include "pdf/adp/ArrayAccessors.h"
#include "pdf/adp/Dictionary_CID_SystemInfo.h"
#include "pdf/adp/Dictionary_FontDescriptor.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/TypedContainerSupport.h"
#include "pdf/cos/Object.h"

#include <algorithm>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_CID_FontDetail {
typedef Dictionary_CID_Font::WidthRange WidthRange;
typedef Dictionary_CID_Font::VerticalMetricsRange VerticalMetricsRange;

// Indexed by the number of the Subtype enumerator, both for reading and in WriteSubtype, so the
// order must match the enum.
const char* const SubtypeNames[] = {"CIDFontType0", "CIDFontType2"};
const double DefaultDW2[] = {880, -1000};

// Follows a reference and throws the errors met on the way, so a broken reference is not mistaken
// for an absent value. Null and direct values come back unchanged.
COS::ConstObjectPtr ResolveStrictly(Document& document, const COS::ConstObjectPtr& value) {
  if (!value || value->type != COS::Object::Type::Reference)
    return value;
  COS::ObjectPtr resolved;
  KOB::Errors errors = document.GetCOSObject(*value, resolved);
  if (!errors.empty())
    throw errors;
  return resolved;
}

// A CID: the low 32 bits of an integer, as other readers take it.
uint32_t ReadCID(Document& document, const COS::ConstObjectPtr& value) {
  int64_t read = 0;
  GetInteger(document, value, read, true);
  // The cast wraps instead of failing: -1 becomes 4294967295 and 4294967297 becomes 1.
  return static_cast<uint32_t>(read);
}

double ReadMetric(Document& document, const COS::ConstObjectPtr& value) {
  double read = 0;
  GetDouble(document, value, read, true);
  return read;
}

// The compact forms: c [v ...] gives one entry per CID from c on (a W2 entry
// takes three values), c_first c_last v ... gives one range. valueCount is 1
// for W and 3 for W2. A trailing incomplete entry is dropped; an element of
// the wrong kind raises.
template <class Entry, size_t ValueCount>
bool DecodeRanges(Document& document, const COS::ConstObjectPtr& value, std::vector<Entry>& list,
                  void (*set)(Entry&, const double*)) {
  // Cleared before anything can fail, so a value that is not an array leaves an empty list and not
  // the entries of an earlier read.
  list.clear();
  const COS::ConstObjectPtr array = TypedContainerSupport::FollowContainer(document, value, true, false);
  if (!array)
    return false;
  const uint64_t count = array->array.Size();
  uint64_t i = 0;
  // For W, [10 [500 600] 20 29 700] gives 10-10 with 500, 11-11 with 600 and 20-29 with 700. The
  // first group moves i from 0 to 2, the range moves it to 5, and the loop ends.
  while (i < count) {
    const uint32_t first = ReadCID(document, array->array[i]);
    // A lone CID at the end has been read, and so checked, but has no values and makes no entry.
    if (i + 1 == count)
      break;
    const COS::ConstObjectPtr next = ResolveStrictly(document, array->array[i + 1]);
    if (next && next->type == COS::Object::Type::Array) {
      const uint64_t inner = next->array.Size();
      uint32_t cid = first;
      double values[ValueCount];
      // Only whole groups count: with three values per entry, an inner array of 7 gives two
      // entries and leaves element 6 to the loop below.
      for (uint64_t j = 0; j + ValueCount <= inner; j += ValueCount) {
        for (size_t k = 0; k < ValueCount; ++k)
          values[k] = ReadMetric(document, next->array[j + k]);
        Entry entry;
        entry.First = entry.Last = cid++;
        set(entry, values);
        list.push_back(entry);
      }
      // Values left over do not make an entry, but must still be numbers.
      for (uint64_t j = inner - inner % ValueCount; j < inner; ++j)
        ReadMetric(document, next->array[j]);
      i += 2;
      continue;
    }
    // After a first CID only an array or a number can follow; a null is refused here too.
    if (!next || next->type != COS::Object::Type::Number)
      MUZ_THROW(ERR_WRONG_FORMAT);
    const uint32_t last = static_cast<uint32_t>(next->ToInt());
    // The values there are, read (and checked) even when too few are left.
    double values[ValueCount];
    size_t present = 0;
    for (; present < ValueCount && i + 2 + present < count; ++present)
      values[present] = ReadMetric(document, array->array[i + 2 + present]);
    // A W2 array [1 5 -900 250] has two of the three values, so the range is dropped. Nothing can
    // follow it, which is why the loop ends.
    if (present < ValueCount)
      break;
    Entry entry;
    entry.First = first;
    entry.Last = last;
    set(entry, values);
    list.push_back(entry);
    i += 2 + ValueCount;
  }
  // Both early exits from the loop come through here too, so the order by First holds for a
  // cut-off array as well. std::sort does not keep the order of entries with an equal First.
  std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.First < b.First; });
  return true;
}

// The reverse of DecodeRanges: 10-10 with 500, 11-11 with 600 and 20-29 with 700 become [10 [500
// 600] 20 29 700]. The list is taken in its own order and is not sorted here.
template <class Entry, size_t ValueCount>
COS::ObjectPtr EncodeRanges(const std::vector<Entry>& list, void (*get)(const Entry&, double*)) {
  // No value means no key, so an empty list does not appear as an empty array.
  if (list.empty())
    return nullptr;
  COS::ObjectPtr result = TypedContainerSupport::NewArray(list.size());
  double values[ValueCount];
  size_t i = 0;
  while (i < list.size()) {
    const Entry& entry = list[i];
    if (entry.First != entry.Last) {
      result->array.PushBack(MakeCOSObject(entry.First));
      result->array.PushBack(MakeCOSObject(entry.Last));
      get(entry, values);
      for (double v : values)
        result->array.PushBack(MakeCOSObject(v));
      ++i;
      continue;
    }
    result->array.PushBack(MakeCOSObject(entry.First));
    COS::ObjectPtr group = TypedContainerSupport::NewArray(ValueCount);
    get(entry, values);
    for (double v : values)
      group->array.PushBack(MakeCOSObject(v));
    ++i;
    // Joins single CIDs to the group while each is one above the entry before it. i was advanced
    // past the first entry, so i - 1 is valid. Without the UINT32_MAX test, First + 1 would wrap
    // to 0 and a following CID 0 would join the group.
    while (i < list.size() && list[i].First == list[i].Last && list[i - 1].First != UINT32_MAX &&
           list[i].First == list[i - 1].First + 1) {
      get(list[i], values);
      for (double v : values)
        group->array.PushBack(MakeCOSObject(v));
      ++i;
    }
    result->array.PushBack(group);
  }
  return result;
}

void SetWidth(WidthRange& entry, const double* values) { entry.Width = values[0]; }
void GetWidth(const WidthRange& entry, double* values) { values[0] = entry.Width; }
// The order W1y, Vx, Vy is the order of the numbers in the /W2 array; GetVertical must keep the
// same one or metrics would change places on saving.
void SetVertical(VerticalMetricsRange& entry, const double* values) {
  entry.W1y = values[0];
  entry.Vx = values[1];
  entry.Vy = values[2];
}
void GetVertical(const VerticalMetricsRange& entry, double* values) {
  values[0] = entry.W1y;
  values[1] = entry.Vx;
  values[2] = entry.Vy;
}

// The strict flag is ignored: DecodeRanges raises on a bad element whatever the caller asks for.
bool ReadW(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value, bool) {
  return DecodeRanges<WidthRange, 1>(document, value, static_cast<Dictionary_CID_Font&>(object).W, &SetWidth);
}
COS::ObjectPtr WriteW(const KeyRule&, const TypedDictionary& object) {
  return EncodeRanges<WidthRange, 1>(static_cast<const Dictionary_CID_Font&>(object).W, &GetWidth);
}
void ResetW(const KeyRule&, TypedDictionary& object) { static_cast<Dictionary_CID_Font&>(object).W.clear(); }

bool ReadW2(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value, bool) {
  return DecodeRanges<VerticalMetricsRange, 3>(document, value, static_cast<Dictionary_CID_Font&>(object).W2,
                                               &SetVertical);
}
COS::ObjectPtr WriteW2(const KeyRule&, const TypedDictionary& object) {
  return EncodeRanges<VerticalMetricsRange, 3>(static_cast<const Dictionary_CID_Font&>(object).W2, &GetVertical);
}
void ResetW2(const KeyRule&, TypedDictionary& object) { static_cast<Dictionary_CID_Font&>(object).W2.clear(); }

// Two numbers, else refused with the default left in place.
bool ReadDW2(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
             bool strict) {
  // Read into a local pair, so that a refused value cannot leave DW2 half changed.
  double read[2] = {DefaultDW2[0], DefaultDW2[1]};
  if (!GetArrayOfDouble(document, value, read, 2, strict))
    return false;
  Dictionary_CID_Font& font = static_cast<Dictionary_CID_Font&>(object);
  font.DW2[0] = read[0];
  font.DW2[1] = read[1];
  return true;
}

COS::ObjectPtr WriteSubtype(const KeyRule& rule, const TypedDictionary& object) {
  const int32_t value = static_cast<int32_t>(static_cast<const Dictionary_CID_Font&>(object).Subtype);
  // The negative case is tested first because the cast to size_t would turn it into a huge number.
  // Outside the list there is no name to write, so the key is left out.
  if (value < 0 || static_cast<size_t>(value) >= rule.nameCount)
    return nullptr;
  return MakeCOSName(rule.names[value]);
}

// Written even when empty, since the reading constructor refuses a font without /BaseFont.
COS::ObjectPtr WriteBaseFont(const KeyRule&, const TypedDictionary& object) {
  return MakeCOSName(static_cast<const Dictionary_CID_Font&>(object).BaseFont);
}
} // namespace Dictionary_CID_FontDetail

Dictionary_CID_Font::Dictionary_CID_Font() { SetDefaults(Table()); }

Dictionary_CID_Font::Dictionary_CID_Font(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  // A font without its kind or name is no font: both are checked before any
  // member is read, after the /Type check.
  CheckDictionaryType(document, object, "Font", true, true);
  // Only the presence of the two keys is tested here; whether the values are of the right kind is
  // left to their strict rows in ReadKeys.
  if (!object->dictionary.Get("Subtype"))
    MUZ_THROW(ERR_PDF_SYNTAX);
  if (!object->dictionary.Get("BaseFont"))
    MUZ_THROW(ERR_PDF_SYNTAX);
  ReadKeys(document, object, Table());
}

bool Dictionary_CID_Font::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_CID_Font::Table() {
  typedef Dictionary_CID_Font C;
  using namespace Dictionary_CID_FontDetail;
  // A lambda builds the table because three rows must be changed before they are copied into it.
  // It runs once, on the first call.
  static const KeyTable table = [] {
    KeyRule subtype = Keys::Choice<&C::Subtype>("Subtype", SubtypeNames, 0, KeyWrite::Always, KeyNeed::Strict, "1.2");
    subtype.write = &WriteSubtype;
    KeyRule baseFont = Keys::NameText<&C::BaseFont>("BaseFont", KeyNeed::Strict, "1.2");
    baseFont.write = &WriteBaseFont;
    KeyRule dw2 = Keys::RealArray<&C::DW2>("DW2", KeyWrite::UnlessDefault, KeyNeed::Optional, "1.2", DefaultDW2, 2);
    // The stock row still supplies the default pair and the writing; only the reader is exchanged.
    dw2.read = &ReadDW2;
    // /CIDToGIDMap has two rows because its value may be of two kinds, each with a member of its
    // own.
    return KeyTable{"Dictionary_CID_Font",
                    "Font",
                    CreatorCheck::Type,
                    TypeWrite::Always,
                    {
                        subtype,
                        baseFont,
                        Keys::Pointer<&C::CIDSystemInfo>("CIDSystemInfo", KeyNeed::Optional, "1.2"),
                        Keys::Pointer<&C::FontDescriptor>("FontDescriptor", KeyNeed::Optional, "1.2"),
                        Keys::Real<&C::DW>("DW", 1000, KeyWrite::UnlessDefault, KeyNeed::Optional, "1.2"),
                        Keys::Custom("W", &ReadW, &WriteW, &ResetW, KeyNeed::Optional, "1.2"),
                        dw2,
                        Keys::Custom("W2", &ReadW2, &WriteW2, &ResetW2, KeyNeed::Optional, "1.2"),
                        Keys::Pointer<&C::CIDToGIDMap_Stream>("CIDToGIDMap", KeyNeed::Optional, "1.2", true),
                        Keys::Pointer<&C::CIDToGIDMap_Name>("CIDToGIDMap", KeyNeed::Optional, "1.2", true),
                    }};
  }();
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
