/*
 * Reads and writes the rotation, colour, caption, icon and caption position entries of an
 * appearance characteristics dictionary through one static key table. Rotation, the two colours
 * and the caption position have their own read, write and reset functions, while the captions,
 * icons and icon fit use the generic pointer rows. A read function returns false to refuse a value
 * and assigns the member only once the value has passed its checks. A write function returns null
 * when there is nothing to write. Construction from a document object marks the object as read
 * before the table runs, and the rotation writer later depends on that mark.
 */
#include "pdf/adp/Dictionary_AppearanceCharacteristics.h"

#include "pdf/adp/ArrayAccessors.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/ValueAccessors.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_AppearanceCharacteristicsDetail {
typedef Dictionary_AppearanceCharacteristics AC;

// /R: a multiple of 90 degrees, counterclockwise in the file. Other values
// are refused (kept as read, so the file keeps what it said).
bool ReadRotation(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                  bool strict) {
  int64_t degrees = 0;
  if (!GetInteger(document, value, degrees, strict))
    return false;
  if (degrees % 90 != 0)
    return false;
  // The remainder of a negative number is negative in C++, so 360 is added and the remainder taken
  // again: -90 gives -90, then 270, and 450 gives 90. The result is one of 0, 90, 180 or 270,
  // which makes the narrowing to uint16_t below lossless.
  const int64_t counterClockwise = ((degrees % 360) + 360) % 360;
  static_cast<AC&>(object).R = KOB::RightAnglesDegs(static_cast<uint16_t>(counterClockwise), false);
  return true;
}
// Written for every new object; a dictionary read without /R is not given
// one while its rotation stays 0 (the PDF default).
COS::ObjectPtr WriteRotation(const KeyRule&, const TypedDictionary& object) {
  const AC& characteristics = static_cast<const AC&>(object);
  if (characteristics.R.degrees == 0 && characteristics.IsRead())
    return nullptr;
  return MakeCOSObject(static_cast<int32_t>(characteristics.R.GetCounterClockwise()));
}
void ResetRotation(const KeyRule&, TypedDictionary& object) { static_cast<AC&>(object).R = KOB::RightAnglesDegs(); }

// A colour is taken with 1, 3 or 4 components each in 0..1, or none (no
// colour); any other value is refused and kept as read.
template <auto M>
bool ReadColor(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
               bool strict) {
  // Components are collected in a local vector, so a refused array, such as one with two entries
  // or with a 1.5 in it, leaves the member as it was.
  std::vector<double> components;
  if (!GetArrayOfDouble(document, value, components, strict))
    return false;
  // An empty array is a valid value (no colour, transparent): the colour is
  // then not present, which writes nothing; the array read comes back as read.
  const size_t count = components.size();
  if (count == 0) {
    KeyRulesSupport::Member<M>(object) = AC::ColorArray();
    return true;
  }
  if (count != 1 && count != 3 && count != 4)
    return false;
  for (double component : components)
    if (component < 0 || component > 1)
      return false;
  AC::ColorArray& color = KeyRulesSupport::Member<M>(object);
  color.present = true;
  color.components = std::move(components);
  return true;
}
template <auto M> COS::ObjectPtr WriteColor(const KeyRule&, const TypedDictionary& object) {
  const AC::ColorArray& color = KeyRulesSupport::Member<M>(object);
  // Both conditions matter: components filled in without setting present are not written, and
  // neither is a present colour without components.
  if (!color.present || color.components.empty())
    return nullptr;
  return MakeCOSArray(color.components);
}
template <auto M> void ResetColor(const KeyRule&, TypedDictionary& object) {
  KeyRulesSupport::Member<M>(object) = AC::ColorArray();
}

bool ReadCaptionPosition(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                         bool strict) {
  int32_t position = 0;
  if (!GetInteger(document, value, position, strict))
    return false;
  // This check keeps the cast below within the enumerators. 0 is accepted here although the writer
  // leaves it out.
  if (position < 0 || position > 6)
    return false;
  // The enum keyword is required because the data member TP hides the type of the same name.
  static_cast<AC&>(object).TP = static_cast<enum AC::TP>(position);
  return true;
}
COS::ObjectPtr WriteCaptionPosition(const KeyRule&, const TypedDictionary& object) {
  const int32_t position = static_cast<int32_t>(static_cast<const AC&>(object).TP);
  // CaptionOnly is 0 and so falls below the range, as does a number outside the enumeration that
  // was cast into the member.
  if (position < 1 || position > 6)
    return nullptr;
  return MakeCOSObject(position);
}
void ResetCaptionPosition(const KeyRule&, TypedDictionary& object) {
  static_cast<AC&>(object).TP = AC::TP::CaptionOnly;
}

} // namespace Dictionary_AppearanceCharacteristicsDetail

Dictionary_AppearanceCharacteristics::Dictionary_AppearanceCharacteristics() { SetDefaults(Table()); }

Dictionary_AppearanceCharacteristics::Dictionary_AppearanceCharacteristics(Document& document,
                                                                           const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  m_read = true;
  ReadKeys(document, object, Table());
}

bool Dictionary_AppearanceCharacteristics::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_AppearanceCharacteristics::Table() {
  // Inside this class the plain name AC finds the down caption member rather than the typedef of
  // the detail namespace, hence a separate short name for the member pointers.
  typedef Dictionary_AppearanceCharacteristics C;
  using namespace Dictionary_AppearanceCharacteristicsDetail;
  // Built on the first call and shared by all objects, so the reference returned stays valid for
  // both constructors, Accepts and GetKeyTable.
  static const KeyTable table{
      "Dictionary_AppearanceCharacteristics",
      nullptr,
      CreatorCheck::None,
      TypeWrite::Always,
      {
          Keys::Custom("R", &ReadRotation, &WriteRotation, &ResetRotation, KeyNeed::Optional, "1.2"),
          Keys::Custom("BC", &ReadColor<&C::BC>, &WriteColor<&C::BC>, &ResetColor<&C::BC>, KeyNeed::Optional, "1.2"),
          Keys::Custom("BG", &ReadColor<&C::BG>, &WriteColor<&C::BG>, &ResetColor<&C::BG>, KeyNeed::Optional, "1.2"),
          Keys::Pointer<&C::CA>("CA", KeyNeed::Optional, "1.2"),
          Keys::Pointer<&C::RC>("RC", KeyNeed::Optional, "1.2"),
          Keys::Pointer<&C::AC>("AC", KeyNeed::Optional, "1.2"),
          Keys::Pointer<&C::I>("I", KeyNeed::Optional, "1.2"),
          Keys::Pointer<&C::RI>("RI", KeyNeed::Optional, "1.2"),
          Keys::Pointer<&C::IX>("IX", KeyNeed::Optional, "1.2"),
          Keys::Pointer<&C::IF>("IF", KeyNeed::Optional, "1.2"),
          Keys::Custom("TP", &ReadCaptionPosition, &WriteCaptionPosition, &ResetCaptionPosition, KeyNeed::Optional,
                       "1.2"),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
