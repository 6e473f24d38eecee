#include "pdf/adp/Dictionary_Annotation.h"

#include "common/Errors.h"
#include "pdf/Raise.h"
#include "pdf/adp/Array.h"
#include "pdf/adp/ArrayAccessors.h"
#include "pdf/adp/Boolean.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/Date.h"
#include "pdf/adp/Destination.h"
#include "pdf/adp/Dictionary_3D_Activation.h"
#include "pdf/adp/Dictionary_3D_AnnotationsMarkupExternalData.h"
#include "pdf/adp/Dictionary_3D_Reference.h"
#include "pdf/adp/Dictionary_3D_View.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_AdditionalActions.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_AppearanceCharacteristics.h"
#include "pdf/adp/Dictionary_BorderEffect.h"
#include "pdf/adp/Dictionary_BorderStyle.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Dictionary_FixedPrint.h"
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/Dictionary_Measure.h"
#include "pdf/adp/Dictionary_Movie.h"
#include "pdf/adp/Dictionary_MovieActivation.h"
#include "pdf/adp/Dictionary_OC_Group.h"
#include "pdf/adp/Dictionary_OC_Membership.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/adp/RectangleDiff.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_Sound.h"
#include "pdf/adp/String.h"
#include "pdf/adp/Stub.h"
#include "pdf/adp/TextStream.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/cos/Object.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

// Writing /M: a member the program set after reading, later than the other,
// hides the other; otherwise both write and the one changed since reading
// wins (TypedDictionary).
class Dictionary_AnnotationWriting {
public:
  static COS::ObjectPtr WriteModifiedDate(const KeyRule& rule, const TypedDictionary& object) {
    const Dictionary_Annotation& annotation = static_cast<const Dictionary_Annotation&>(object);
    if (SetLater(annotation.M_TextString, annotation.m_readTextStamp, annotation.M_Date))
      return nullptr;
    return KeyRulesSupport::WritePointer<&Dictionary_Annotation::M_Date>(rule, object);
  }
  static COS::ObjectPtr WriteModifiedText(const KeyRule& rule, const TypedDictionary& object) {
    const Dictionary_Annotation& annotation = static_cast<const Dictionary_Annotation&>(object);
    if (SetLater(annotation.M_Date, annotation.m_readDateStamp, annotation.M_TextString))
      return nullptr;
    return KeyRulesSupport::WritePointer<&Dictionary_Annotation::M_TextString>(rule, object);
  }

private:
  template <class A, class B>
  static bool SetLater(const LastSetPtr<A>& one, uint64_t readStamp, const LastSetPtr<B>& other) {
    return !one.IsEmpty() && one.GetStamp() != readStamp && one.GetStamp() > other.GetStamp();
  }
};

namespace Dictionary_AnnotationDetail {

typedef Dictionary_Annotation C;
typedef enum Dictionary_Annotation::Subtype SubtypeValue;
typedef Dictionary_Annotation::LineEndingStyle Ending;

const char* const SubtypeNames[] = {"Text",    "Link",     "FreeText",    "Line",      "Square",         "Circle",
                                    "Polygon", "PolyLine", "Highlight",   "Underline", "Squiggly",       "StrikeOut",
                                    "Stamp",   "Caret",    "Ink",         "Popup",     "FileAttachment", "Sound",
                                    "Movie",   "Screen",   "PrinterMark", "TrapNet",   "Watermark",      "3D"};
const int32_t SubtypeCount = 24;
// Bit n: subtype n carries the markup record (Text to Ink, FileAttachment, Sound).
const uint32_t MarkupMask = 0x37FFD;

const char* const EndingNames[] = {"Square", "Circle", "Diamond",    "OpenArrow",    "ClosedArrow",
                                   "None",   "Butt",   "ROpenArrow", "RClosedArrow", "Slash"};
const char* const HighlightNames[] = {"N", "I", "O", "P"};
const char* const CaptionNames[] = {"Inline", "Top"};
const char* const ReplyNames[] = {"R", "Group"};

// Defaults of the icon and symbol names (a row keeps its default in names[0]).
const char* const NoteName[] = {"Note"};
const char* const DraftName[] = {"Draft"};
const char* const NoneName[] = {"None"};
const char* const PushPinName[] = {"PushPin"};
const char* const SpeakerName[] = {"Speaker"};

C& Annotation(TypedDictionary& object) { return static_cast<C&>(object); }
const C& Annotation(const TypedDictionary& object) { return static_cast<const C&>(object); }

SubtypeValue SubtypeOfName(const std::string& name) {
  for (int32_t number = 0; number < SubtypeCount; ++number)
    if (name == SubtypeNames[number])
      return static_cast<SubtypeValue>(number);
  return SubtypeValue::Unknown;
}

// ---- /Subtype ----
bool ReadSubtype(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value, bool) {
  std::string name;
  GetName(document, value, name, true); // a /Subtype that is no name is no annotation
  Annotation(object).Subtype = SubtypeOfName(name);
  // A subtype outside the list: refused, so that the name is kept and
  // written back as read.
  return Annotation(object).Subtype != SubtypeValue::Unknown;
}
COS::ObjectPtr WriteSubtype(const KeyRule&, const TypedDictionary& object) {
  const char* name = C::GetSubtypeName(Annotation(object).Subtype);
  return name ? MakeCOSName(name) : nullptr;
}
void ResetSubtype(const KeyRule&, TypedDictionary& object) { Annotation(object).Subtype = SubtypeValue::Text; }

// An enumeration whose numbers outside its list write no key.
KeyRule OutOfListLeftOut(KeyRule rule) {
  rule.outOfListLeftOut = true;
  return rule;
}

// ---- /CA of markup annotations and /L of lines: a new annotation states
// them also at their defaults; one read without them stays without them ----
COS::ObjectPtr WriteOpacity(const KeyRule&, const TypedDictionary& object) {
  const double opacity = Annotation(object).markup.CA;
  return object.WasRead() && opacity == 1.0 ? nullptr : MakeCOSObject(opacity);
}
COS::ObjectPtr WriteLine(const KeyRule&, const TypedDictionary& object) {
  const double* line = Annotation(object).line.L;
  if (object.WasRead() && line[0] == 0 && line[1] == 0 && line[2] == 0 && line[3] == 0)
    return nullptr;
  return MakeCOSArray(line, 4);
}

// ---- /RT: any reply type but a reply is a group ----
COS::ObjectPtr WriteReplyType(const KeyRule&, const TypedDictionary& object) {
  return Annotation(object).markup.RT == C::Markup::RT::R ? nullptr : MakeCOSName("Group");
}

// ---- /M: the member the program set last (see Dictionary_AnnotationWriting) ----
KeyRule WrittenBy(KeyRule rule, KeyRule::WriteFunction write) {
  rule.write = write;
  return rule;
}

KeyRule WithSame(KeyRule rule, KeyRule::SameFunction same) {
  rule.same = same;
  rule.sameWrite = rule.write;
  return rule;
}

// ---- /Rect: any two opposite corners, held lower-left first ----
bool ReadRect(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value, bool) {
  double corners[4] = {0, 0, 0, 0};
  double* rect = Annotation(object).Rect;
  if (!GetArrayOfDouble(document, value, corners, 4, false)) {
    std::fill(rect, rect + 4, 0.0);
    return false;
  }
  rect[0] = std::min(corners[0], corners[2]);
  rect[1] = std::min(corners[1], corners[3]);
  rect[2] = std::max(corners[0], corners[2]);
  rect[3] = std::max(corners[1], corners[3]);
  return true;
}
COS::ObjectPtr WriteRect(const KeyRule&, const TypedDictionary& object) {
  return MakeCOSArray(Annotation(object).Rect, 4);
}
bool SameRect(const KeyRule&, const TypedDictionary& object, const COS::Object& value) {
  return KeyRulesSupport::SameReals(Annotation(object).Rect, 4, value);
}
void ResetRect(const KeyRule&, TypedDictionary& object) {
  double* rect = Annotation(object).Rect;
  std::fill(rect, rect + 4, 0.0);
}

// ---- /F: the low 32 bits of any integer ----
bool ReadFlags(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value, bool) {
  int64_t flags = 0;
  if (!GetInteger(document, value, flags, false))
    return false;
  Annotation(object).F = static_cast<enum C::F>(static_cast<uint32_t>(flags));
  return true;
}
COS::ObjectPtr WriteFlags(const KeyRule&, const TypedDictionary& object) {
  const uint32_t flags = Annotation(object).F;
  return flags ? MakeCOSObject(flags) : nullptr;
}
void ResetFlags(const KeyRule&, TypedDictionary& object) { Annotation(object).F = static_cast<enum C::F>(0); }

// ---- /Border [hr vr w] or [hr vr w [dash]] ----
bool ReadBorder(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value, bool) {
  // Only a direct array: a reference is left as read.
  if (value->type != COS::Object::Type::Array)
    return false;
  const COS::Array& array = value->array;
  if (array.Size() != 3 && array.Size() != 4)
    return false;
  C::BorderArray& border = Annotation(object).Border;
  bool whole = true;
  if (array.Size() == 4 && !GetArrayOfDouble(document, array.Get(3), border.DashPattern, false))
    whole = false;
  double* fields[3] = {&border.HorizontalCornerRadius, &border.VerticalCornerRadius, &border.LineWidth};
  for (double* field : fields)
    *field = 0;
  // The first element that is no number ends the read; the fields after it stay 0.
  for (uint64_t index = 0; index < 3; ++index)
    if (!GetDouble(document, array.Get(index), *fields[index], false)) {
      whole = false;
      break;
    }
  return whole;
}
COS::ObjectPtr WriteBorder(const KeyRule&, const TypedDictionary& object) {
  const C::BorderArray& border = Annotation(object).Border;
  if (border.HorizontalCornerRadius == 0 && border.VerticalCornerRadius == 0 && border.LineWidth == 1 &&
      border.DashPattern.empty())
    return nullptr;
  const double numbers[3] = {border.HorizontalCornerRadius, border.VerticalCornerRadius, border.LineWidth};
  COS::ObjectPtr array = MakeCOSArray(numbers, 3);
  if (!border.DashPattern.empty())
    array->array.PushBack(MakeCOSArray(border.DashPattern));
  return array;
}
void ResetBorder(const KeyRule&, TypedDictionary& object) { Annotation(object).Border = C::BorderArray(); }

// ---- /IT of markup annotations ----
// The intents four subtypes allow; the others take any name.
bool IntentAllowed(SubtypeValue subtype, std::string& intent) {
  switch (subtype) {
  case SubtypeValue::FreeText:
    // Written so by some producers; the PDF name has a capital W.
    if (intent == "FreeTextTypewriter")
      intent = "FreeTextTypeWriter";
    return intent == "FreeTextCallout" || intent == "FreeTextTypeWriter";
  case SubtypeValue::Line: return intent == "LineArrow" || intent == "LineDimension";
  case SubtypeValue::Polygon: return intent == "PolygonCloud" || intent == "PolygonDimension";
  case SubtypeValue::PolyLine: return intent == "PolyLineDimension";
  default: return true;
  }
}
bool ReadIntent(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value, bool) {
  C& annotation = Annotation(object);
  std::string intent;
  if (!GetName(document, value, intent, false))
    return false;
  const char* own = C::GetSubtypeName(annotation.Subtype);
  if (own && intent == own) {
    // The subtype's own name means no particular intent.
    annotation.markup.IT.clear();
    return true;
  }
  // An intent the subtype does not allow is refused: kept as read, with a warning.
  if (!IntentAllowed(annotation.Subtype, intent))
    return false;
  annotation.markup.IT = intent;
  return true;
}
COS::ObjectPtr WriteIntent(const KeyRule&, const TypedDictionary& object) {
  const std::string& intent = Annotation(object).markup.IT;
  return intent.empty() ? nullptr : MakeCOSName(intent);
}
void ResetIntent(const KeyRule&, TypedDictionary& object) { Annotation(object).markup.IT.clear(); }

// ---- icon and symbol names with a default (rule.names[0]) ----
template <auto M, bool OrString>
bool ReadIconName(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value, bool) {
  std::string name;
  if (!GetName(document, value, name, false) && !(OrString && GetString(document, value, name, false)))
    return false;
  KeyRulesSupport::Member<M>(object) = name;
  return true;
}
template <auto M> COS::ObjectPtr WriteIconName(const KeyRule& rule, const TypedDictionary& object) {
  const std::string& name = KeyRulesSupport::Member<M>(object);
  return name.empty() || name == rule.names[0] ? nullptr : MakeCOSName(name);
}
template <auto M> void ResetIconName(const KeyRule& rule, TypedDictionary& object) {
  KeyRulesSupport::Member<M>(object) = rule.names[0];
}
template <auto M, bool OrString = false>
KeyRule IconName(const char* key, const char* const (&defaultName)[1], const char* version = "1.0") {
  KeyRule rule =
      Keys::Custom(key, &ReadIconName<M, OrString>, &WriteIconName<M>, &ResetIconName<M>, KeyNeed::Optional, version);
  rule.names = defaultName;
  rule.nameCount = 1;
  return rule;
}

// ---- /Q of FreeText: an enumeration written as its number ----
bool ReadJustification(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                       bool) {
  int32_t number = 0;
  if (!GetInteger(document, value, number, false) || number < 0 || number > 2)
    return false;
  Annotation(object).freeText.Q = static_cast<enum C::FreeText::Q>(number);
  return true;
}
COS::ObjectPtr WriteJustification(const KeyRule& rule, const TypedDictionary& object) {
  const int32_t number = static_cast<int32_t>(Annotation(object).freeText.Q);
  (void)rule;
  // A number outside the list writes no key.
  return number == 1 || number == 2 ? MakeCOSObject(number) : nullptr;
}
void ResetJustification(const KeyRule&, TypedDictionary& object) {
  Annotation(object).freeText.Q = C::FreeText::Q::LeftJustified;
}

// ---- /LE pair of Line, Polygon and PolyLine ----
template <auto M>
bool ReadEndingPair(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value,
                    bool) {
  std::vector<std::string> names;
  if (!GetArrayOfName(document, value, names, false) || names.size() != 2)
    return false;
  auto& pair = KeyRulesSupport::Member<M>(object);
  for (size_t end = 0; end < 2; ++end) {
    pair[end] = Ending::None;
    for (int32_t number = 0; number < 10; ++number)
      if (names[end] == EndingNames[number])
        pair[end] = static_cast<Ending>(number);
  }
  return true;
}
template <auto M> COS::ObjectPtr WriteEndingPair(const KeyRule&, const TypedDictionary& object) {
  const auto& pair = KeyRulesSupport::Member<M>(object);
  if (pair[0] == Ending::None && pair[1] == Ending::None)
    return nullptr;
  std::vector<std::string> names;
  for (size_t end = 0; end < 2; ++end) {
    const int32_t number = static_cast<int32_t>(pair[end]);
    // A value outside the list keeps its end of the pair as None, so that
    // the array stays a pair.
    names.push_back(number >= 0 && number < 10 ? EndingNames[number] : "None");
  }
  return MakeCOSNameArray(names);
}
template <auto M> void ResetEndingPair(const KeyRule&, TypedDictionary& object) {
  auto& pair = KeyRulesSupport::Member<M>(object);
  pair[0] = pair[1] = Ending::None;
}
template <auto M> KeyRule EndingPair(const char* key, const char* version) {
  return Keys::Custom(key, &ReadEndingPair<M>, &WriteEndingPair<M>, &ResetEndingPair<M>, KeyNeed::Optional, version);
}

// ---- /InkList of Ink: required, every path an array of numbers ----
bool ReadInkList(const KeyRule&, Document& document, TypedDictionary& object, const COS::ConstObjectPtr& value, bool) {
  std::vector<std::vector<double>>& paths = Annotation(object).ink.InkList;
  paths.clear();
  const COS::ConstObjectPtr list = ResolveCOSObject(document, value, true);
  if (!list || list->type != COS::Object::Type::Array)
    MUZ_THROW(ERR_PDF_SYNTAX);
  paths.reserve(static_cast<size_t>(list->array.Size()));
  for (const COS::ObjectPtr& path : list->array) {
    paths.emplace_back();
    if (!path)
      MUZ_THROW(ERR_PDF_SYNTAX);
    GetArrayOfDouble(document, path, paths.back(), true);
  }
  return true;
}
COS::ObjectPtr WriteInkList(const KeyRule&, const TypedDictionary& object) {
  COS::ObjectPtr list = std::make_shared<COS::Object>();
  list->MakeArray();
  for (const std::vector<double>& path : Annotation(object).ink.InkList) {
    COS::ObjectPtr element = MakeCOSArray(path);
    if (!element) {
      // An empty path: an empty array, so that nothing read is lost.
      element = std::make_shared<COS::Object>();
      element->MakeArray();
    }
    list->array.PushBack(element);
  }
  return list;
}
void ResetInkList(const KeyRule&, TypedDictionary& object) { Annotation(object).ink.InkList.clear(); }

// ---- tables ----
template <auto R, auto F> constexpr auto Field = &Keys::InRecord<R, F>;

std::vector<KeyRule> CommonRows() {
  const double* const none = nullptr;
  return {
      Keys::Custom("Subtype", &ReadSubtype, &WriteSubtype, &ResetSubtype, KeyNeed::Strict),
      WithSame(Keys::Custom("Rect", &ReadRect, &WriteRect, &ResetRect, KeyNeed::Required), &SameRect),
      Keys::Pointer<&C::Contents>("Contents"),
      Keys::Pointer<&C::P>("P", KeyNeed::Optional, "1.3"),
      Keys::Pointer<&C::NM>("NM", KeyNeed::Optional, "1.4"),
      WrittenBy(Keys::Pointer<&C::M_Date>("M", KeyNeed::Optional, "1.1", true),
                &Dictionary_AnnotationWriting::WriteModifiedDate),
      WrittenBy(Keys::Pointer<&C::M_TextString>("M", KeyNeed::Optional, "1.1", true),
                &Dictionary_AnnotationWriting::WriteModifiedText),
      Keys::Custom("F", &ReadFlags, &WriteFlags, &ResetFlags, KeyNeed::Optional, "1.1"),
      Keys::Pointer<&C::AP>("AP", KeyNeed::Optional, "1.2"),
      Keys::Pointer<&C::AS>("AS", KeyNeed::Optional, "1.2"),
      Keys::Custom("Border", &ReadBorder, &WriteBorder, &ResetBorder),
      Keys::Pointer<&C::BS>("BS", KeyNeed::Optional, "1.2"),
      Keys::RealList<&C::C>("C", none, 0, KeyWrite::WhenSet),
      Keys::Pointer<&C::StructParent>("StructParent", KeyNeed::Optional, "1.3"),
      Keys::Pointer<&C::OC_Group>("OC", KeyNeed::Optional, "1.5", true),
      Keys::Pointer<&C::OC_Membership>("OC", KeyNeed::Optional, "1.5", true),
  };
}

std::vector<KeyRule> MarkupRows() {
  typedef C::Markup M;
  return {
      Keys::Pointer<Field<&C::markup, &M::T>>("T", KeyNeed::Optional, "1.1"),
      Keys::Pointer<Field<&C::markup, &M::Popup>>("Popup", KeyNeed::Optional, "1.3"),
      // Written only when not 1.0: an annotation read without /CA is written
      // without it.
      WrittenBy(Keys::Real<Field<&C::markup, &M::CA>>("CA", 1.0, KeyWrite::Always, KeyNeed::Optional, "1.4"),
                &WriteOpacity),
      Keys::Pointer<Field<&C::markup, &M::RC_TextString>>("RC", KeyNeed::Optional, "1.5", true),
      Keys::Pointer<Field<&C::markup, &M::RC_TextStream>>("RC", KeyNeed::Optional, "1.5", true),
      Keys::Pointer<Field<&C::markup, &M::CreationDate>>("CreationDate", KeyNeed::Optional, "1.5"),
      Keys::Pointer<Field<&C::markup, &M::IRT>>("IRT", KeyNeed::Optional, "1.5"),
      Keys::Pointer<Field<&C::markup, &M::Subj>>("Subj", KeyNeed::Optional, "1.5"),
      WrittenBy(
          Keys::Choice<Field<&C::markup, &M::RT>>("RT", ReplyNames, 0, KeyWrite::UnlessDefault, KeyNeed::Optional, "1.6"),
          &WriteReplyType),
      Keys::Custom("IT", &ReadIntent, &WriteIntent, &ResetIntent, KeyNeed::Optional, "1.6"),
      Keys::Pointer<Field<&C::markup, &M::ExData>>("ExData", KeyNeed::Optional, "1.7"),
  };
}

template <auto R> std::vector<KeyRule> SquareCircleRows() {
  typedef C::SquareCircle S;
  return {
      Keys::RealList<Field<R, &S::IC>>("IC", nullptr, 0, KeyWrite::WhenSet, KeyNeed::Optional, "1.4"),
      Keys::Pointer<Field<R, &S::BE>>("BE", KeyNeed::Optional, "1.5"),
      Keys::Pointer<Field<R, &S::RD>>("RD", KeyNeed::Optional, "1.5"),
  };
}

template <auto R> std::vector<KeyRule> PolygonRows() {
  typedef C::PolygonPolyLine P;
  return {
      Keys::RealList<Field<R, &P::Vertices>>("Vertices", nullptr, 0, KeyWrite::WhenSet, KeyNeed::Strict, "1.5"),
      EndingPair<Field<R, &P::LE>>("LE", "1.5"),
      Keys::RealList<Field<R, &P::IC>>("IC", nullptr, 0, KeyWrite::WhenSet, KeyNeed::Optional, "1.5"),
      Keys::Pointer<Field<R, &P::BE>>("BE", KeyNeed::Optional, "1.5"),
      Keys::Pointer<Field<R, &P::Measure>>("Measure", KeyNeed::Optional, "1.7"),
  };
}

std::vector<KeyRule> RecordRows(SubtypeValue subtype) {
  switch (subtype) {
  case SubtypeValue::Text: {
    typedef C::Text T;
    return {
        Keys::Flag<Field<&C::text, &T::Open>>("Open", false, KeyWrite::UnlessDefault),
        IconName<Field<&C::text, &T::Name>>("Name", NoteName),
        Keys::Pointer<Field<&C::text, &T::State>>("State", KeyNeed::Optional, "1.5"),
        Keys::Pointer<Field<&C::text, &T::StateModel>>("StateModel", KeyNeed::Optional, "1.5"),
    };
  }
  case SubtypeValue::Link: {
    typedef C::Link L;
    return {
        Keys::Pointer<Field<&C::link, &L::A>>("A", KeyNeed::Optional, "1.1", true),
        Keys::Pointer<Field<&C::link, &L::Dest_Destination>>("Dest", KeyNeed::Optional, "1.0", true),
        Keys::Pointer<Field<&C::link, &L::Dest_Name>>("Dest", KeyNeed::Optional, "1.0", true),
        Keys::Pointer<Field<&C::link, &L::Dest_ByteString>>("Dest", KeyNeed::Optional, "1.0", true),
        OutOfListLeftOut(Keys::Choice<Field<&C::link, &L::H>>("H", HighlightNames, 1, KeyWrite::UnlessDefault,
                                                              KeyNeed::Optional, "1.2")),
        Keys::Pointer<Field<&C::link, &L::PA>>("PA", KeyNeed::Optional, "1.3"),
        Keys::RealList<Field<&C::link, &L::QuadPoints>>("QuadPoints", nullptr, 0, KeyWrite::WhenSet, KeyNeed::Optional,
                                                        "1.6"),
    };
  }
  case SubtypeValue::FreeText: {
    typedef C::FreeText T;
    return {
        Keys::Pointer<Field<&C::freeText, &T::DA>>("DA"),
        Keys::Custom("Q", &ReadJustification, &WriteJustification, &ResetJustification, KeyNeed::Optional, "1.4"),
        Keys::Pointer<Field<&C::freeText, &T::RC_TextString>>("RC", KeyNeed::Optional, "1.5", true),
        Keys::Pointer<Field<&C::freeText, &T::RC_TextStream>>("RC", KeyNeed::Optional, "1.5", true),
        Keys::Pointer<Field<&C::freeText, &T::DS>>("DS", KeyNeed::Optional, "1.5"),
        Keys::RealList<Field<&C::freeText, &T::CL>>("CL", nullptr, 0, KeyWrite::WhenSet, KeyNeed::Optional, "1.6"),
        Keys::Pointer<Field<&C::freeText, &T::BE>>("BE", KeyNeed::Optional, "1.6"),
        Keys::Pointer<Field<&C::freeText, &T::RD>>("RD", KeyNeed::Optional, "1.6"),
        OutOfListLeftOut(Keys::Choice<Field<&C::freeText, &T::LE>>("LE", EndingNames, 5, KeyWrite::UnlessDefault,
                                                                   KeyNeed::Optional, "1.6")),
    };
  }
  case SubtypeValue::Line: {
    typedef C::Line L;
    return {
        WrittenBy(Keys::RealArray<Field<&C::line, &L::L>>("L", KeyWrite::Always, KeyNeed::Strict, "1.3"), &WriteLine),
        EndingPair<Field<&C::line, &L::LE>>("LE", "1.4"),
        Keys::RealList<Field<&C::line, &L::IC>>("IC", nullptr, 0, KeyWrite::WhenSet, KeyNeed::Optional, "1.4"),
        Keys::Pointer<Field<&C::line, &L::LL>>("LL", KeyNeed::Optional, "1.6"),
        Keys::Pointer<Field<&C::line, &L::LLE>>("LLE", KeyNeed::Optional, "1.6"),
        Keys::Pointer<Field<&C::line, &L::Cap>>("Cap", KeyNeed::Optional, "1.6"),
        Keys::Pointer<Field<&C::line, &L::LLO>>("LLO", KeyNeed::Optional, "1.7"),
        OutOfListLeftOut(Keys::Choice<Field<&C::line, &L::CP>>("CP", CaptionNames, 0, KeyWrite::UnlessDefault,
                                                               KeyNeed::Optional, "1.7")),
        Keys::Pointer<Field<&C::line, &L::Measure>>("Measure", KeyNeed::Optional, "1.7"),
        Keys::RealList<Field<&C::line, &L::CO>>("CO", nullptr, 0, KeyWrite::WhenSet, KeyNeed::Optional, "1.7"),
    };
  }
  case SubtypeValue::Square: return SquareCircleRows<&C::square>();
  case SubtypeValue::Circle: return SquareCircleRows<&C::circle>();
  case SubtypeValue::Polygon: return PolygonRows<&C::polygon>();
  case SubtypeValue::PolyLine: return PolygonRows<&C::polyLine>();
  case SubtypeValue::Highlight:
  case SubtypeValue::Underline:
  case SubtypeValue::Squiggly:
  case SubtypeValue::StrikeOut:
    return {
        Keys::RealList<Field<&C::textMarkup, &C::TextMarkup::QuadPoints>>("QuadPoints", nullptr, 0, KeyWrite::WhenSet)};
  case SubtypeValue::Stamp:
    return {
        IconName<Field<&C::stamp, &C::Stamp::Name>>("Name", DraftName),
        Keys::Real<Field<&C::stamp, &C::Stamp::Rotate>>("Rotate", 0, KeyWrite::UnlessDefault),
    };
  case SubtypeValue::Caret:
    return {
        Keys::Pointer<Field<&C::caret, &C::Caret::RD>>("RD", KeyNeed::Optional, "1.5"),
        IconName<Field<&C::caret, &C::Caret::Sy>>("Sy", NoneName, "1.5"),
    };
  case SubtypeValue::Ink:
    // Its absence is tested by the constructor ("MUZ::ERR_PDF_STRUCTURE").
    return {Keys::Custom("InkList", &ReadInkList, &WriteInkList, &ResetInkList, KeyNeed::Strict, "1.3")};
  case SubtypeValue::Popup:
    return {
        Keys::Pointer<Field<&C::popup, &C::Popup::Parent>>("Parent", KeyNeed::Optional, "1.3"),
        Keys::Flag<Field<&C::popup, &C::Popup::Open>>("Open", false, KeyWrite::UnlessDefault, KeyNeed::Optional, "1.3"),
    };
  case SubtypeValue::FileAttachment:
    return {
        Keys::Pointer<Field<&C::fileAttachment, &C::FileAttachment::FS>>("FS", KeyNeed::Optional, "1.3"),
        IconName<Field<&C::fileAttachment, &C::FileAttachment::Name>, true>("Name", PushPinName, "1.3"),
    };
  case SubtypeValue::Sound:
    return {
        Keys::Pointer<Field<&C::sound, &C::Sound::Sound>>("Sound", KeyNeed::Optional, "1.2"),
        IconName<Field<&C::sound, &C::Sound::Name>>("Name", SpeakerName, "1.2"),
    };
  case SubtypeValue::Movie: {
    typedef C::Movie V;
    return {
        Keys::Pointer<Field<&C::movie, &V::T>>("T", KeyNeed::Optional, "1.2"),
        Keys::Pointer<Field<&C::movie, &V::Movie>>("Movie", KeyNeed::Optional, "1.2"),
        Keys::Pointer<Field<&C::movie, &V::A_Boolean>>("A", KeyNeed::Optional, "1.2", true),
        Keys::Pointer<Field<&C::movie, &V::A_MovieActivation>>("A", KeyNeed::Optional, "1.2", true),
    };
  }
  case SubtypeValue::Screen: {
    typedef C::Screen S;
    return {
        Keys::Pointer<Field<&C::screen, &S::T>>("T", KeyNeed::Optional, "1.5"),
        Keys::Pointer<Field<&C::screen, &S::MK>>("MK", KeyNeed::Optional, "1.5"),
        Keys::Pointer<Field<&C::screen, &S::A>>("A", KeyNeed::Optional, "1.5"),
        Keys::Pointer<Field<&C::screen, &S::AA>>("AA", KeyNeed::Optional, "1.5"),
    };
  }
  case SubtypeValue::PrinterMark:
    return {Keys::Pointer<Field<&C::printerMark, &C::PrinterMark::MN>>("MN", KeyNeed::Optional, "1.4")};
  case SubtypeValue::TrapNet: {
    typedef C::TrapNet T;
    return {
        Keys::Pointer<Field<&C::trapNet, &T::LastModified>>("LastModified", KeyNeed::Optional, "1.3"),
        Keys::Pointer<Field<&C::trapNet, &T::Version>>("Version", KeyNeed::Optional, "1.3"),
        Keys::Pointer<Field<&C::trapNet, &T::AnnotStates>>("AnnotStates", KeyNeed::Optional, "1.3"),
        Keys::Pointer<Field<&C::trapNet, &T::FontFauxing>>("FontFauxing", KeyNeed::Optional, "1.3"),
    };
  }
  case SubtypeValue::Watermark:
    return {Keys::Pointer<Field<&C::watermark, &C::Watermark::FixedPrint>>("FixedPrint", KeyNeed::Optional, "1.6")};
  case SubtypeValue::ThreeD: {
    typedef C::ThreeD D;
    return {
        Keys::Pointer<Field<&C::threeD, &D::_3DD_Stream>>("3DD", KeyNeed::Optional, "1.6", true),
        Keys::Pointer<Field<&C::threeD, &D::_3DD_Reference>>("3DD", KeyNeed::Optional, "1.6", true),
        Keys::Pointer<Field<&C::threeD, &D::_3DV_Integer>>("3DV", KeyNeed::Optional, "1.6", true),
        Keys::Pointer<Field<&C::threeD, &D::_3DV_Stream>>("3DV", KeyNeed::Optional, "1.6", true),
        Keys::Pointer<Field<&C::threeD, &D::_3DV_Name>>("3DV", KeyNeed::Optional, "1.6", true),
        Keys::Pointer<Field<&C::threeD, &D::_3DV_View>>("3DV", KeyNeed::Optional, "1.6", true),
        Keys::Pointer<Field<&C::threeD, &D::_3DA>>("3DA", KeyNeed::Optional, "1.6"),
        Keys::Pointer<Field<&C::threeD, &D::_3DI>>("3DI", KeyNeed::Optional, "1.6"),
        Keys::Pointer<Field<&C::threeD, &D::_3DB>>("3DB", KeyNeed::Optional, "1.6"),
    };
  }
  default: return {};
  }
}

KeyTable MakeTable(SubtypeValue subtype) {
  KeyTable table{"Dictionary_Annotation", "Annot", CreatorCheck::None, TypeWrite::AsRead, CommonRows()};
  if (C::IsMarkup(subtype))
    for (KeyRule& rule : MarkupRows())
      table.rules.push_back(rule);
  for (KeyRule& rule : RecordRows(subtype))
    table.rules.push_back(rule);
  return table;
}

// Writes every member afresh, for an object whose Subtype changed since it
// was read (its forms as read belong to another table). Entries kept as read
// follow, also those the new table models but no member wrote: a value the
// program never saw is not lost.
COS::ObjectPtr WriteAfresh(const C& annotation) {
  const KeyTable& table = annotation.GetKeyTable();
  COS::ObjectPtr result = std::make_shared<COS::Object>();
  result->MakeDictionary();
  COS::Dictionary& out = result->dictionary;
  out.Set("Type", MakeCOSName("Annot"));
  for (const KeyRule& rule : table.rules)
    if (COS::ObjectPtr value = rule.write(rule, annotation))
      out.Set(rule.key, value);
  for (const COS::DicItem& item : annotation.Unmodelled.GetEntries())
    if (item.value && !out.Contains(item.key))
      out.Set(item.key, std::make_shared<COS::Object>(*item.value));
  return result;
}

} // namespace Dictionary_AnnotationDetail

Dictionary_Annotation::Dictionary_Annotation() { SetDefaults(Table(Subtype::Text)); }

Dictionary_Annotation::Dictionary_Annotation(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  using namespace Dictionary_AnnotationDetail;
  // Without /Subtype, or /Widget: a form field's widget, not for this class.
  if (GetDictionaryType(document, object, DictionaryTypeGroup_Annotation) != DictionaryType_Annotation)
    MUZ_THROW(ERR_PDF_SYNTAX);
  std::string name;
  GetName(document, object->dictionary.Get("Subtype"), name, true);
  ReadKeys(document, object, Table(SubtypeOfName(name)));
  m_read = true;
  m_readSubtype = Subtype;
  m_readDateStamp = M_Date.GetStamp();
  m_readTextStamp = M_TextString.GetStamp();
  if (Subtype == Subtype::Ink && !object->dictionary.Get("InkList"))
    MUZ_THROW(ERR_PDF_STRUCTURE);
}

Dictionary_Annotation::~Dictionary_Annotation() {}

bool Dictionary_Annotation::Accepts(Document& document, const COS::Object& object) {
  if (!DictionaryBase::Accepts(document, object))
    return false;
  try {
    if (GetDictionaryType(document, object, DictionaryTypeGroup_Annotation) != DictionaryType_Annotation)
      return false;
    // A /Subtype that is no name fails the constructor: not taken, so that
    // the owner keeps the entry as read.
    const COS::ConstObjectPtr subtype = ResolveCOSObjectUndecoded(document, object.dictionary.Get("Subtype"), false);
    return subtype && subtype->type == COS::Object::Type::Name;
  } catch (const KOB::Errors&) {
    return false; // a /Subtype reference that cannot be loaded
  }
}

const KeyTable& Dictionary_Annotation::Table(enum Subtype subtype) {
  using namespace Dictionary_AnnotationDetail;
  // One table per subtype, and the last for Unknown (and values outside the
  // list): the common keys only, every other entry kept as read.
  static const std::array<KeyTable, SubtypeCount + 1> tables = [] {
    std::array<KeyTable, SubtypeCount + 1> made;
    for (int32_t number = 0; number <= SubtypeCount; ++number)
      made[number] = MakeTable(static_cast<SubtypeValue>(number));
    return made;
  }();
  const int32_t number = static_cast<int32_t>(subtype);
  return tables[number >= 0 && number < SubtypeCount ? number : SubtypeCount];
}

const KeyTable& Dictionary_Annotation::GetKeyTable() const { return Table(Subtype); }

COS::ObjectPtr Dictionary_Annotation::SaveSerialize() const {
  COS::ObjectPtr result = m_read && Subtype != m_readSubtype ? Dictionary_AnnotationDetail::WriteAfresh(*this)
                                                             : TypedDictionary::SaveSerialize();
  // Never an annotation without /Subtype: a value with no PDF name is only
  // written back when it was read from the file.
  if (!result->dictionary.Contains("Subtype"))
    MUZ_THROW(ERR_INCONSISTENCY, "Subtype", static_cast<int32_t>(Subtype));
  return result;
}

bool Dictionary_Annotation::IsMarkup(enum Subtype subtype) {
  const int32_t number = static_cast<int32_t>(subtype);
  return number >= 0 && number < 18 && ((Dictionary_AnnotationDetail::MarkupMask >> number) & 1) != 0;
}

const char* Dictionary_Annotation::GetSubtypeName(enum Subtype subtype) {
  const int32_t number = static_cast<int32_t>(subtype);
  return number >= 0 && number < Dictionary_AnnotationDetail::SubtypeCount
             ? Dictionary_AnnotationDetail::SubtypeNames[number]
             : nullptr;
}

void Dictionary_Annotation::SetM(const Memory::SwapablePtr<Date>& date) {
  M_Date = date;
  M_TextString.Reset();
}

void Dictionary_Annotation::SetM(const Memory::SwapablePtr<TextString>& text) {
  M_TextString = text;
  M_Date.Reset();
}

void Dictionary_Annotation::SetRC(const Memory::SwapablePtr<TextString>& text) {
  markup.RC_TextString.Reset();
  markup.RC_TextStream.Reset();
  freeText.RC_TextString.Reset();
  freeText.RC_TextStream.Reset();
  // FreeText annotations hold /RC in their record.
  (Subtype == Subtype::FreeText ? freeText.RC_TextString : markup.RC_TextString) = text;
}

void Dictionary_Annotation::SetRC(const Memory::SwapablePtr<TextStream>& stream) {
  markup.RC_TextString.Reset();
  markup.RC_TextStream.Reset();
  freeText.RC_TextString.Reset();
  freeText.RC_TextStream.Reset();
  (Subtype == Subtype::FreeText ? freeText.RC_TextStream : markup.RC_TextStream) = stream;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
