#include "pdf/adp/Dictionary_ViewerPreferences.h"

#include "pdf/adp/KeyRules.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Dictionary_ViewerPreferencesDetail {
typedef Dictionary_ViewerPreferences C;
const char* const PageModeNames[] = {"UseNone", "UseOutlines", "UseThumbs", "UseOC"};
const char* const DirectionNames[] = {"L2R", "R2L"};
const char* const BoundaryNames[] = {"MediaBox", "CropBox", "BleedBox", "TrimBox", "ArtBox"};
const char* const ScalingNames[] = {"None", "AppDefault"};
const char* const DuplexNames[] = {nullptr, "Simplex", "DuplexFlipShortEdge", "DuplexFlipLongEdge"};

bool ReadPickTray(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                  bool strict) {
  bool read = false;
  if (!GetBoolean(document, value, read, strict))
    return false;
  static_cast<C&>(object).PickTrayByPDFSize = read ? C::PickTrayByPDFSize::True : C::PickTrayByPDFSize::False;
  return true;
}
COS::ObjectPtr WritePickTray(const KeyRule&, const TypedDictionary& object) {
  switch (static_cast<const C&>(object).PickTrayByPDFSize) {
  case C::PickTrayByPDFSize::True: return MakeCOSObject(true);
  case C::PickTrayByPDFSize::False: return MakeCOSObject(false);
  default: return nullptr;
  }
}
void ResetPickTray(const KeyRule&, TypedDictionary& object) {
  static_cast<C&>(object).PickTrayByPDFSize = C::PickTrayByPDFSize::Unspecified;
}

bool ReadPageRange(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                   bool) {
  std::vector<uint32_t>& range = static_cast<C&>(object).PrintPageRange;
  range.clear();
  std::vector<int64_t> numbers;
  // What was read before a bad entry still counts.
  GetArrayOfInteger(document, value, numbers, false);
  const size_t used = numbers.size() - numbers.size() % 2;
  for (size_t i = 0; i < used; ++i) {
    if (numbers[i] < 0 || numbers[i] > static_cast<int64_t>(UINT32_MAX)) {
      range.clear();
      return false;
    }
    range.push_back(static_cast<uint32_t>(numbers[i]));
  }
  return !range.empty();
}
COS::ObjectPtr WritePageRange(const KeyRule&, const TypedDictionary& object) {
  const std::vector<uint32_t>& range = static_cast<const C&>(object).PrintPageRange;
  return range.empty() ? nullptr : MakeCOSArray(range);
}
void ResetPageRange(const KeyRule&, TypedDictionary& object) { static_cast<C&>(object).PrintPageRange.clear(); }

bool ReadNumCopies(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                   bool) {
  int64_t read = 0;
  if (!GetInteger(document, value, read, false) || read < 2 || read > 5)
    return false;
  static_cast<C&>(object).NumCopies = static_cast<uint8_t>(read);
  return true;
}
COS::ObjectPtr WriteNumCopies(const KeyRule&, const TypedDictionary& object) {
  const uint8_t copies = static_cast<const C&>(object).NumCopies;
  return copies >= 2 && copies <= 5 ? MakeCOSObject(static_cast<int32_t>(copies)) : nullptr;
}
void ResetNumCopies(const KeyRule&, TypedDictionary& object) { static_cast<C&>(object).NumCopies = 1; }
} // namespace Dictionary_ViewerPreferencesDetail

Dictionary_ViewerPreferences::Dictionary_ViewerPreferences() { SetDefaults(Table()); }

Dictionary_ViewerPreferences::Dictionary_ViewerPreferences(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_ViewerPreferences::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_ViewerPreferences::Table() {
  using namespace Dictionary_ViewerPreferencesDetail;
  const KeyWrite U = KeyWrite::UnlessDefault;
  const KeyNeed O = KeyNeed::Optional;
  static const KeyTable table{
      "Dictionary_ViewerPreferences",
      nullptr,
      CreatorCheck::None,
      TypeWrite::Always,
      {
          Keys::Flag<&C::HideToolbar>("HideToolbar", false, U, O, "1.2"),
          Keys::Flag<&C::HideMenubar>("HideMenubar", false, U, O, "1.2"),
          Keys::Flag<&C::HideWindowUI>("HideWindowUI", false, U, O, "1.2"),
          Keys::Flag<&C::FitWindow>("FitWindow", false, U, O, "1.2"),
          Keys::Flag<&C::CenterWindow>("CenterWindow", false, U, O, "1.2"),
          Keys::Flag<&C::DisplayDocTitle>("DisplayDocTitle", false, U, O, "1.4"),
          Keys::Choice<&C::NonFullScreenPageMode>("NonFullScreenPageMode", PageModeNames, 0, U, O, "1.2"),
          Keys::Choice<&C::Direction>("Direction", DirectionNames, 0, U, O, "1.3"),
          Keys::Choice<&C::ViewArea>("ViewArea", BoundaryNames, 1, U, O, "1.4"),
          Keys::Choice<&C::ViewClip>("ViewClip", BoundaryNames, 1, U, O, "1.4"),
          Keys::Choice<&C::PrintArea>("PrintArea", BoundaryNames, 1, U, O, "1.4"),
          Keys::Choice<&C::PrintClip>("PrintClip", BoundaryNames, 1, U, O, "1.4"),
          Keys::Choice<&C::PrintScaling>("PrintScaling", ScalingNames, 1, U, O, "1.6"),
          Keys::Choice<&C::Duplex>("Duplex", DuplexNames, 0, U, O, "1.7"),
          Keys::Custom("PickTrayByPDFSize", &ReadPickTray, &WritePickTray, &ResetPickTray, O, "1.7"),
          Keys::Custom("PrintPageRange", &ReadPageRange, &WritePageRange, &ResetPageRange, O, "1.7"),
          Keys::Custom("NumCopies", &ReadNumCopies, &WriteNumCopies, &ResetNumCopies, O, "1.7"),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
