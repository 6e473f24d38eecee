/*
 * Wraps a typed annotation dictionary, its page and the document core, and reads and changes the
 * dictionary in place. Getters run Check and then read. A typical setter validates its input,
 * returns early on an unchanged value, calls Modify before it writes so that the change is
 * recorded, and stamps the modification date last. Borders can live in two places, /BS or /Border,
 * and the border methods share the rule that /BS wins when present. Creation goes through
 * CreateNewAnnotation, which fills a dictionary with the second constructor and then wraps it
 * again with Create.
 */
#include "pdf/dal/annotations/Annotation.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_BorderStyle.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/cos/Library.h"
#include "pdf/cos/Object.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/annotations/AnnotationUtilities.h"
#include "pdf/dal/annotations/AnnotationHelpers.h"
#include "pdf/dal/annotations/IconArtwork.h"
#include "pdf/dal/annotations/Ink.h"
#include "pdf/dal/annotations/MarkupAnnotation.h"
#include "pdf/dal/annotations/TextMarkupAnnotation.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/File.h"

#include <cmath>
#include <algorithm>

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_io.hpp>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace AnnotationDetail {

typedef ADP::Dictionary_Annotation A;

// An absent string reads as empty, so GetContents and GetName don't tell a missing entry from an
// empty one.
std::wstring FromU16(const ADP::Memory::SwapablePtr<ADP::TextString>& text) {
  std::wstring out;
  if (!text.IsEmpty())
    KOB::U16ToWStr(text->text, out);
  return out;
}

// Builds a new string object on each call, so a setter replaces the entry and doesn't edit a text
// object that something else may hold.
ADP::Memory::SwapablePtr<ADP::TextString> ToText(const std::wstring& text) {
  std::u16string u16;
  KOB::WStrToU16(text, u16);
  ADP::Memory::SwapablePtr<ADP::TextString> out;
  out.New();
  out->text = u16;
  return out;
}

} // namespace AnnotationDetail

// Loads the artwork for one icon from a resource path built from the three parts: subtype "Text",
// icon "Note" and R give "Annots/Text-Note-R.pdf".
std::shared_ptr<Document> Annotation::GetExtPDFResDoc(const std::string& subtype, const std::string& icon,
                                                     Appearance appearance) {
  // The names become a path: only plain ones are let through.
  if (!IsIconResourceName(icon) || !IsIconResourceName(subtype))
    MUZ_THROW(ERR_WRONG_PARAM);
  const wchar_t* ending = nullptr;
  switch (appearance) {
  case N: ending = L"N.pdf"; break;
  case R: ending = L"R.pdf"; break;
  case D: ending = L"D.pdf"; break;
  default: MUZ_THROW(ERR_WRONG_PARAM, static_cast<int64_t>(appearance));
  }
  try {
    const std::wstring path = COS::GetResourceFullPath(L"Annots/" + std::wstring(subtype.begin(), subtype.end()) + L"-" +
                                                           std::wstring(icon.begin(), icon.end()) + L"-" + ending,
                                                       false);
    return std::make_shared<Document>(std::make_shared<IO::File>(path, false, true), nullptr, Core::Settings(),
                                      nullptr);
  } catch (const KOB::Errors&) {
    // A rollover or down artwork that can't be located or opened falls back to the normal one. The
    // normal one rethrows, which also ends the recursion below after one step.
    if (appearance == N)
      throw;
  }
  return GetExtPDFResDoc(subtype, icon, N);
}

std::shared_ptr<Document> Annotation::GetExtPDFResDoc(enum ADP::Dictionary_Annotation::Subtype subtype,
                                                      const std::string& icon, Appearance appearance) {
  if (icon.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  const int32_t value = static_cast<int32_t>(subtype);
  // Unknown and values beyond it have no subtype name to build a path from, so they stop here,
  // before the name is looked up.
  if (value < 0 || value >= static_cast<int32_t>(ADP::Dictionary_Annotation::Subtype::Unknown))
    MUZ_THROW(ERR_WRONG_PARAM, value);
  return GetExtPDFResDoc(ADP::Dictionary_Annotation::GetSubtypeName(subtype), icon, appearance);
}

void Annotation::GetExtPDFResContent(enum ADP::Dictionary_Annotation::Subtype subtype, const std::string& icon,
                                     Appearance appearance, ADP::Content::Operators& operators, RectAltUS& box) {
  {
    // The caller's old operators move into a local and are released at the closing brace. If
    // loading then fails, the caller holds no operators and a zero box, not stale ones.
    ADP::Content::Operators dropped;
    dropped.swap(operators);
  }
  box = RectAltUS(0, 0, 0, 0);
  const std::shared_ptr<Document> artwork = GetExtPDFResDoc(subtype, icon, appearance);
  const std::shared_ptr<Page> page = artwork->GetPage(1);
  if (!page)
    MUZ_THROW(ERR_PDF_STRUCTURE);
  // Swapping takes the operators without a copy. It empties the page's content, which doesn't
  // matter because the artwork document is local to this call.
  operators.swap(page->GetContent()->GetOperators());
  box = page->GetMediaBox();
}

namespace AnnotationDetail {

// A random RFC 4122 version-4 UUID in its 36-character lowercase form; a
// generator of its own for each name.
std::wstring NewUuid() {
  boost::uuids::random_generator generator;
  const std::string text = boost::uuids::to_string(generator());
  return std::wstring(text.begin(), text.end());
}

// Rounds to the nearest step: 0.5 * 255 = 127.5 gives 128. The input must already lie in 0..1,
// since a larger value would wrap in the cast.
uint8_t Byte(double v) { return static_cast<uint8_t>(std::lround(v * 255.0)); }

// Accepts exactly one bit from 1 to 512. Clearing the lowest set bit leaves 0 only for a single
// flag: 4 & 3 is 0, but 6 & 5 is 4, so 6 is refused.
bool IsSingleFlag(uint32_t flag) { return flag != 0 && flag <= 512 && (flag & (flag - 1)) == 0; }

} // namespace AnnotationDetail

using namespace AnnotationDetail;

// ---- colour ----

Annotation::ColorRGB::ColorRGB(const std::vector<double>& c) {
  // The test is negated so that NaN, which fails both comparisons, is refused as well. The error
  // carries up to four components, with 0.0 for those not present.
  for (size_t i = 0; i < c.size(); ++i)
    if (!(c[i] >= 0 && c[i] <= 1))
      MUZ_THROW(ERR_WRONG_PARAM, c[0], c.size() > 1 ? c[1] : 0.0,
                c.size() > 2 ? c[2] : 0.0, c.size() > 3 ? c[3] : 0.0);
  switch (c.size()) {
  case 0: *this = ColorRGB(); break;
  case 1: *this = ColorRGB(Byte(c[0]), Byte(c[0]), Byte(c[0])); break;
  case 3: *this = ColorRGB(Byte(c[0]), Byte(c[1]), Byte(c[2])); break;
  // Four components are read as CMYK, with black scaling each channel: (0, 1, 1, 0.5) gives red (1
  // - 0) * (1 - 0.5) = 0.5, stored as 128, and green and blue 0.
  case 4:
    *this = ColorRGB(Byte((1 - c[0]) * (1 - c[3])), Byte((1 - c[1]) * (1 - c[3])), Byte((1 - c[2]) * (1 - c[3])));
    break;
  default: MUZ_THROW(ERR_WRONG_PARAM, c.size());
  }
}

// Gives the shortest form: none for an unset colour, one for a grey, else three. A colour read
// from four components therefore goes back as grey or RGB. Byte(n / 255.0) returns n, so the
// stored bytes survive a round trip.
std::vector<double> Annotation::ColorRGB::GetComponents() const {
  if (unset)
    return {};
  if (red == green && green == blue)
    return {red / 255.0};
  return {red / 255.0, green / 255.0, blue / 255.0};
}

// ---- construction ----

Annotation::Annotation(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : m_annotation(std::move(annotation)), m_page(std::move(page)), m_core(std::move(core)) {
  if (m_annotation.IsEmpty() || m_page.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!m_core)
    MUZ_THROW(ERR_INCONSISTENCY);
}

// Fills a dictionary as a new annotation. All checks come before the first write, so a refused
// argument leaves the dictionary's entries as they were.
Annotation::Annotation(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, enum A::Subtype subtype,
                       const RectAltUS& rect, const std::wstring& name)
    : m_annotation(std::move(annotation)), m_page(std::move(page)), m_core(std::move(core)) {
  if (m_annotation.IsEmpty() || m_page.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!m_core)
    MUZ_THROW(ERR_INCONSISTENCY);
  // This constructor writes without calling Modify, so the dictionary must already be an object of
  // its own; CreateNewAnnotation marks it beforehand.
  if (!m_annotation.IsIndirect())
    MUZ_THROW(ERR_WRONG_PARAM);
  // The negated comparisons refuse NaN as well as an empty or reversed rectangle. The finite tests
  // are still needed, because an infinite edge can pass the comparisons.
  if (!(rect.x1 < rect.x2) || !(rect.y1 < rect.y2) || !std::isfinite(rect.x1) || !std::isfinite(rect.x2) ||
      !std::isfinite(rect.y1) || !std::isfinite(rect.y2))
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!AnnotIsNameUnique(m_page, name))
    MUZ_THROW(ERR_WRONG_PARAM, name);
  A& a = *m_annotation;
  a.Subtype = subtype;
  a.Rect[0] = rect.x1;
  a.Rect[1] = rect.y1;
  a.Rect[2] = rect.x2;
  a.Rect[3] = rect.y2;
  // An empty name is replaced by a random UUID, so the annotation can still be told apart by name.
  a.NM = ToText(name.empty() ? NewUuid() : name);
  a.SetM(static_cast<ADP::Memory::SwapablePtr<ADP::Date>>(Date::Now()));
  a.F = static_cast<enum A::F>(0);
  a.C = {1.0, 1.0, 1.0};
}

Annotation::~Annotation() {}

// The constructors refuse an empty dictionary, so this catches a handle that became empty later.
// Methods call it before they dereference m_annotation.
void Annotation::Check() const {
  if (m_annotation.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
}

// Reads the dictionary without a Check of its own, so the caller must know that it isn't empty.
// The error carries the subtype found, not the expected one.
void Annotation::RequireSubtype(int32_t expected) const {
  const int32_t subtype = static_cast<int32_t>(m_annotation->Subtype);
  if (subtype != expected)
    MUZ_THROW(ERR_WRONG_PARAM, subtype);
}

// Records the coming change and must run before the write. It is const because it works through
// the handles. Calling it twice in one setter, directly and through SetModificationDate, only
// marks the object again.
void Annotation::Modify() const {
  if (m_annotation.IsIndirect()) {
    m_annotation.MarkModified();
    return;
  }
  // A dictionary written inside /Annots: from now on an object of its own,
  // and the list that holds it is rewritten to refer to it.
  if (!m_page.IsEmpty() && !m_page->Annots.IsEmpty()) {
    // An indirect /Annots is written as its own object and is marked itself; a direct one is
    // written inside the page, so the page is marked.
    if (m_page->Annots.IsIndirect())
      m_page->Annots.MarkModified();
    else
      m_page.MarkModified();
  }
  m_core->GetDocument().AddNewObject(m_annotation);
}

// Only markup annotations carry an opacity; the others count as fully opaque.
double Annotation::StoredOpacity() const {
  return A::IsMarkup(m_annotation->Subtype) ? m_annotation->markup.CA : 1.0;
}

enum A::Subtype Annotation::GetType() const {
  Check();
  return m_annotation->Subtype;
}

// The comma operator runs Check first and returns the right-hand value, so the helper isn't
// reached with an empty dictionary. The six queries below follow the same pattern.
bool Annotation::IsMarkupAnnotation() const { return Check(), AnnotIsMarkup(m_annotation); }
bool Annotation::IsTextMarkupAnnotation() const { return Check(), AnnotIsTextMarkup(m_annotation); }
bool Annotation::IsRoot() const { return Check(), AnnotIsRoot(m_annotation); }
bool Annotation::IsReply() const { return Check(), AnnotIsReply(m_annotation); }
bool Annotation::IsStateReply() const { return Check(), AnnotIsStateReply(m_annotation); }
bool Annotation::IsMarkupPopup() const { return Check(), AnnotIsMarkupPopup(m_annotation); }
bool Annotation::IsGroupSubordinate() const { return Check(), AnnotIsGroupSubordinate(m_annotation); }

std::shared_ptr<Page> Annotation::GetPage() const {
  Check();
  return std::make_shared<Page>(m_core, m_page);
}

bool Annotation::operator==(const Annotation& other) const {
  Check();
  other.Check();
  return m_annotation == other.m_annotation;
}

// ---- rectangle, flags, dates ----

RectAltUS Annotation::GetRect() const {
  Check();
  const double* rect = m_annotation->Rect;
  return RectAltUS(rect[0], rect[1], rect[2], rect[3]);
}

// Only finite edges are required here. Unlike the creating constructor, this accepts an empty or
// reversed rectangle and stores the corners in the order given.
void Annotation::SetRect(const RectAltUS& rect) {
  Check();
  if (!std::isfinite(rect.x1) || !std::isfinite(rect.y1) || !std::isfinite(rect.x2) || !std::isfinite(rect.y2))
    MUZ_THROW(ERR_WRONG_PARAM);
  const RectAltUS old = GetRect();
  if (old.x1 == rect.x1 && old.y1 == rect.y1 && old.x2 == rect.x2 && old.y2 == rect.y2)
    return;
  Modify();
  double* r = m_annotation->Rect;
  r[0] = rect.x1;
  r[1] = rect.y1;
  r[2] = rect.x2;
  r[3] = rect.y2;
  SetModificationDate();
}

// /M may hold a parsed date or free text, and one of the two outputs is filled accordingly. Both
// are reset before anything can throw, so a failure leaves an invalid date and an empty text.
void Annotation::GetModificationDate(Date& date, std::wstring& text) const {
  date.MakeInvalid();
  text.clear();
  Check();
  const A& a = *m_annotation;
  if (!a.M_Date.IsEmpty()) {
    date = a.M_Date;
    return;
  }
  if (!a.M_TextString.IsEmpty()) {
    KOB::U16ToWStr(a.M_TextString->text, text);
    return;
  }
  MUZ_THROW(ERR_OBJECT_NOT_FOUND);
}

// Calls Modify itself, so it also works alone. Setters call it last, which means a value they
// found unchanged leaves the date as it was.
void Annotation::SetModificationDate() {
  Check();
  Modify();
  m_annotation->SetM(static_cast<ADP::Memory::SwapablePtr<ADP::Date>>(Date::Now()));
}

enum A::F Annotation::GetFlags() const {
  Check();
  return m_annotation->F;
}

void Annotation::SetFlags(enum A::F flags) {
  Check();
  if (m_annotation->F == flags)
    return;
  Modify();
  m_annotation->F = flags;
  SetModificationDate();
}

bool Annotation::GetFlag(enum A::F flag) const {
  Check();
  const uint32_t bit = flag;
  if (!IsSingleFlag(bit))
    MUZ_THROW(ERR_WRONG_PARAM, bit);
  return (GetFlags() & bit) != 0;
}

void Annotation::SetFlag(enum A::F flag, bool on) {
  Check();
  const uint32_t bit = flag;
  if (!IsSingleFlag(bit))
    MUZ_THROW(ERR_WRONG_PARAM, bit);
  const uint32_t flags = GetFlags();
  // With flags 6, clearing 2 gives 6 & ~2 = 4. Setting a bit that is already set yields the same
  // value, and SetFlags then returns without touching the date.
  SetFlags(static_cast<enum A::F>(on ? (flags | bit) : (flags & ~bit)));
}

// ---- contents, name, colour ----

std::wstring Annotation::GetContents() const {
  Check();
  return FromU16(m_annotation->Contents);
}

// There is no comparison with the old text, so writing the same contents again still renews the
// modification date.
void Annotation::SetContents(const std::wstring& text) {
  Check();
  Modify();
  m_annotation->Contents = ToText(text);
  SetModificationDate();
}

std::wstring Annotation::GetName() const {
  Check();
  return FromU16(m_annotation->NM);
}

void Annotation::SetName(const std::wstring& name) {
  Check();
  if (m_page.IsEmpty() || m_page->Annots.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  // This must come before the uniqueness test: that test gets only the page and the name, so the
  // annotation's own current name would count as taken.
  if (name == GetName())
    return;
  if (!AnnotIsNameUnique(m_page, name))
    MUZ_THROW(ERR_WRONG_PARAM);
  Modify();
  m_annotation->NM = ToText(name);
  SetModificationDate();
}

Annotation::ColorRGB Annotation::GetColor() const {
  Check();
  const std::vector<double>& c = m_annotation->C;
  // The constructor throws for other lengths, such as 2 or 5, so they are turned into the default
  // colour here first.
  if (c.size() != 1 && c.size() != 3 && c.size() != 4)
    return ColorRGB();
  // An optional entry with a bad value is read as absent: a component of a
  // file's colour outside 0..1 (or NaN) leaves the annotation without a
  // colour instead of failing everything that asks for it.
  for (double v : c)
    if (!(v >= 0 && v <= 1))
      return ColorRGB();
  return ColorRGB(c);
}

void Annotation::SetColor(const ColorRGB& color) {
  Check();
  const std::vector<double> components = color.GetComponents();
  // The stored components are compared, not the visible colour. A new annotation holds white as
  // {1, 1, 1} while white arrives here as {1}, so setting white rewrites the entry once.
  if (components == m_annotation->C)
    return;
  Modify();
  m_annotation->C = components;
  SetModificationDate();
}

// ---- border ----

namespace AnnotationDetail {

// A border-style dictionary this annotation may change: an indirect (maybe
// shared) one is replaced by a direct copy first.
void OwnBorderStyle(A& a) {
  // A direct dictionary belongs to this annotation alone and can be edited in place. Callers make
  // sure that /BS is present and have called Modify, since the replacement changes the annotation
  // itself.
  if (!a.BS.IsIndirect())
    return;
  ADP::Memory::SwapablePtr<ADP::Dictionary_BorderStyle> copy;
  copy.New();
  copy->W = a.BS->W;
  copy->S = a.BS->S;
  copy->D = a.BS->D;
  a.BS = copy;
}

// Refuses NaN, infinities and negative numbers; zero is allowed.
void CheckNumber(double v) {
  if (!std::isfinite(v) || v < 0)
    MUZ_THROW(ERR_WRONG_PARAM, v);
}

} // namespace AnnotationDetail

double Annotation::GetBorderLineWidth() const {
  Check();
  const A& a = *m_annotation;
  return a.BS.IsEmpty() ? a.Border.LineWidth : a.BS->W;
}

void Annotation::SetBorderLineWidth(double width) {
  Check();
  CheckNumber(width);
  if (width == GetBorderLineWidth())
    return;
  Modify();
  A& a = *m_annotation;
  // The width goes where GetBorderLineWidth reads it: once /BS exists, the width in /Border is no
  // longer looked at.
  if (!a.BS.IsEmpty()) {
    OwnBorderStyle(a);
    a.BS->W = width;
  } else {
    a.Border.LineWidth = width;
  }
  SetModificationDate();
}

enum ADP::Dictionary_BorderStyle::S Annotation::GetBorderStyle() const {
  Check();
  const A& a = *m_annotation;
  if (!a.BS.IsEmpty())
    return a.BS->S;
  // /Border has no style entry, so its dash pattern decides: empty means solid, anything else
  // dashed.
  return a.Border.DashPattern.empty() ? ADP::Dictionary_BorderStyle::S::S : ADP::Dictionary_BorderStyle::S::D;
}

void Annotation::SetBorderStyle(enum ADP::Dictionary_BorderStyle::S style) {
  typedef enum ADP::Dictionary_BorderStyle::S Style;
  Check();
  if (style == GetBorderStyle())
    return;
  Modify();
  A& a = *m_annotation;
  if (!a.BS.IsEmpty()) {
    OwnBorderStyle(a);
    a.BS->S = style;
    // A dashed style needs a pattern. The first stored length is kept alone, so {4, 2} becomes
    // {4}, and an empty pattern becomes {3}. Other styles drop the pattern.
    if (style == Style::D)
      a.BS->D = {a.BS->D.empty() ? 3.0 : a.BS->D[0]};
    else
      a.BS->D.clear();
  } else if (style == Style::S) {
    a.Border.DashPattern.clear();
  } else if (style == Style::D) {
    a.Border.DashPattern = {a.Border.DashPattern.empty() ? 3.0 : a.Border.DashPattern[0]};
  } else {
    // /Border can express only solid and dashed, so any other style moves the border into a new
    // /BS. The width is carried over before /Border is reset; the corner radii are not, and read
    // as 0 from then on.
    a.BS.New();
    a.BS->W = a.Border.LineWidth;
    a.BS->S = style;
    a.BS->D.clear();
    a.Border = A::BorderArray();
  }
  SetModificationDate();
}

LineDashPattern Annotation::GetBorderDashPattern() const {
  Check();
  const A& a = *m_annotation;
  LineDashPattern pattern;
  if (!a.BS.IsEmpty()) {
    // Dashes left in /BS under another style have no effect and are not reported.
    if (a.BS->S == ADP::Dictionary_BorderStyle::S::D)
      pattern.dashes = a.BS->D;
  } else {
    pattern.dashes = a.Border.DashPattern;
  }
  return pattern;
}

void Annotation::SetBorderDashPattern(const LineDashPattern& pattern) {
  Check();
  // An empty pattern is accepted, but one made only of zeros is refused: {0, 3} passes and {0, 0}
  // doesn't.
  bool allZero = true;
  for (double d : pattern.dashes) {
    if (!std::isfinite(d) || d < 0)
      MUZ_THROW(ERR_WRONG_PARAM);
    allZero = allZero && d == 0;
  }
  if (!pattern.dashes.empty() && allZero)
    MUZ_THROW(ERR_WRONG_PARAM);
  // Neither /BS nor /Border has a place for a phase here, so a nonzero one is refused instead of
  // being dropped silently.
  if (pattern.phase != 0)
    MUZ_THROW(ERR_WRONG_PARAM, pattern.phase);
  if (pattern.dashes == GetBorderDashPattern().dashes)
    return;
  Modify();
  A& a = *m_annotation;
  if (!a.BS.IsEmpty()) {
    OwnBorderStyle(a);
    a.BS->S = ADP::Dictionary_BorderStyle::S::D;
    a.BS->D = pattern.dashes;
  } else if (pattern.dashes.size() <= 10) {
    a.Border.DashPattern = pattern.dashes;
  } else {
    a.BS.New();
    a.BS->W = a.Border.LineWidth;
    a.BS->S = ADP::Dictionary_BorderStyle::S::D;
    a.BS->D = pattern.dashes;
    a.Border = A::BorderArray();
  }
  SetModificationDate();
}

double Annotation::GetBorderHorizontalCornerRadius() const {
  Check();
  // /BS has no corner radii, so while it is present the radius is 0 whatever /Border holds.
  return m_annotation->BS.IsEmpty() ? m_annotation->Border.HorizontalCornerRadius : 0.0;
}

double Annotation::GetBorderVerticalCornerRadius() const {
  Check();
  return m_annotation->BS.IsEmpty() ? m_annotation->Border.VerticalCornerRadius : 0.0;
}

void Annotation::SetBorderHorizontalCornerRadius(double radius) {
  Check();
  CheckNumber(radius);
  // Coming before the /BS test, this lets a radius of 0 pass quietly on an annotation with /BS,
  // where the getter already returns 0; only another radius is an error.
  if (radius == GetBorderHorizontalCornerRadius())
    return;
  if (!m_annotation->BS.IsEmpty())
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  Modify();
  m_annotation->Border.HorizontalCornerRadius = radius;
  SetModificationDate();
}

void Annotation::SetBorderVerticalCornerRadius(double radius) {
  Check();
  CheckNumber(radius);
  if (radius == GetBorderVerticalCornerRadius())
    return;
  if (!m_annotation->BS.IsEmpty())
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  Modify();
  m_annotation->Border.VerticalCornerRadius = radius;
  SetModificationDate();
}

// ---- appearances ----

FormPtrADP Annotation::GetAppStmADP(Appearance appearance) const {
  Check();
  const A& a = *m_annotation;
  FormPtrADP result;
  if (a.AP.IsEmpty())
    return result;
  // The /AS state picks the form when an appearance is a subdictionary; it isn't needed when the
  // appearance is a single form.
  const std::string state = a.AS.IsEmpty() ? std::string() : a.AS->text;
  const ADP::Dictionary_Appearance& ap = *a.AP;
  typedef ADP::Dictionary_Appearance AP;
  // The normal appearance first, then the kind asked for over it. A state
  // subdictionary names no single form: the state must be one of its keys.
  const bool own = appearance == R || appearance == D;
  const AP::FormPtr* forms[] = {&ap.N_Form, own ? (appearance == R ? &ap.R_Form : &ap.D_Form) : nullptr};
  const AP::StatesPtr* states[] = {&ap.N_Dictionary,
                                   own ? (appearance == R ? &ap.R_Dictionary : &ap.D_Dictionary) : nullptr};
  // The first pass sets the normal form and the second, run only for R or D, may replace it. For N
  // the second slot is null and ends the loop.
  for (size_t i = 0; i < 2 && forms[i]; ++i) {
    if (!forms[i]->IsEmpty()) {
      result = *forms[i];
      continue;
    }
    // Once /AP exists a normal appearance is required, while a missing rollover or down one keeps
    // the normal form already found.
    if (states[i]->IsEmpty()) {
      if (i == 0)
        MUZ_THROW(ERR_PDF_STRUCTURE);
      continue;
    }
    if (state.empty())
      MUZ_THROW(ERR_PDF_STRUCTURE);
    const auto it = (*states[i])->items.find(state);
    if (it == (*states[i])->items.end())
      MUZ_THROW(ERR_PDF_STRUCTURE, state);
    // An empty form under the state is a valid result for the normal appearance, but an empty
    // rollover or down form doesn't replace the normal one.
    if (i == 0 || !it->second.IsEmpty())
      result = it->second;
  }
  return result;
}

FormPtrADP Annotation::FindActiveAppearanceStream() const {
  Check();
  const A& a = *m_annotation;
  if (a.AP.IsEmpty())
    return FormPtrADP();
  // Only a single normal form is followed. When the normal appearance is a state subdictionary the
  // result stays empty.
  FormPtrADP result = a.AP->N_Form;
  // Wrapper forms that only place another: follow the first form each uses,
  // never twice, at most a bounded depth.
  std::vector<FormPtrADP> seen;
  FormPtrADP current = result;
  for (int depth = 0; !current.IsEmpty() && depth < 64; ++depth) {
    seen.push_back(current);
    if (current->Resources.IsEmpty() || current->Resources->XObject.items3.empty())
      break;
    const FormPtrADP next = current->Resources->XObject.items3.begin()->second;
    // Forms that use each other end the walk: with A placing B and B placing A, A is already in
    // seen, so B is returned.
    if (next.IsEmpty() || std::find(seen.begin(), seen.end(), next) != seen.end())
      break;
    result = current = next;
  }
  return result;
}

// ---- replies ----

std::vector<Annotation::Ptr> Annotation::GetReplies() const {
  Check();
  // Only a root or a reply can have replies; other kinds are refused before the page is searched.
  if (!IsRoot() && !IsReply())
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  if (m_page.IsEmpty() || m_page->Annots.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  std::vector<Ptr> out;
  std::vector<AnnotationPtrADP> found;
  AnnotGetReplies(m_page, m_annotation, found);
  // Create wraps each dictionary found as an annotation on the same page, sharing this object's
  // core.
  for (const AnnotationPtrADP& reply : found)
    out.push_back(Create(m_core, m_page, reply));
  return out;
}

std::vector<Annotation::Ptr> Annotation::GetGroupSubordinates() const {
  Check();
  if (m_page.IsEmpty() || m_page->Annots.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  std::vector<Ptr> out;
  std::vector<AnnotationPtrADP> found;
  AnnotGetGroupSubordinates(m_page, m_annotation, found);
  for (const AnnotationPtrADP& reply : found)
    out.push_back(Create(m_core, m_page, reply));
  return out;
}

void Annotation::AddGroupSubordinate(std::shared_ptr<MarkupAnnotation> subordinate) {
  Check();
  if (m_page.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  if (!subordinate)
    MUZ_THROW(ERR_WRONG_PARAM);
  const AnnotationPtrADP& other = subordinate->GetDictionary();
  if (!other.IsEmpty() && !AnnotIsMarkup(other))
    MUZ_THROW(ERR_INCONSISTENCY);
  if (other.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  // An annotation that already refers to another one can't be taken into a group as well.
  if (!other->markup.IRT.IsEmpty())
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  // A subordinate can't lead a group of its own, which keeps groups one level deep.
  if (AnnotIsGroupSubordinate(m_annotation))
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  if (!(subordinate->GetPageDictionary() == m_page))
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  // Itself, or an annotation this one replies to, would close a ring.
  if (AnnotationHelpers::AnnotIrtReaches(m_annotation, other))
    MUZ_THROW(ERR_WRONG_PARAM);
  // The temporary wrapper exists only to run Modify on the other dictionary, which also makes a
  // direct one an object of its own.
  Annotation(other, m_page, m_core).Modify();
  // /IRT has to refer to an indirect object, so a direct leader is promoted first. An indirect
  // leader doesn't change and isn't marked.
  if (!m_annotation.IsIndirect())
    Modify();
  // The reference is const, so a copy of the handle is used to write to the same dictionary.
  AnnotationPtrADP(other)->markup.IRT = m_annotation;
  AnnotationPtrADP(other)->markup.RT = A::Markup::RT::Group;
}

// Links by dictionary, so the reply needs no wrapper. Unlike AddGroupSubordinate it doesn't look
// at an /IRT the reply already has, but replaces it.
void Annotation::AddReply(AnnotationPtrADP reply) const {
  Check();
  if (reply.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  // A reply to itself, or to an annotation that already replies to it
  // (at any depth), would close a ring.
  if (AnnotationHelpers::AnnotIrtReaches(m_annotation, reply))
    MUZ_THROW(ERR_WRONG_PARAM);
  Annotation(reply, m_page, m_core).Modify();
  if (!m_annotation.IsIndirect())
    Modify();
  reply->markup.IRT = m_annotation;
  reply->markup.RT = A::Markup::RT::R;
}

// The base class draws nothing and reports so with false.
bool Annotation::RenderMissing(Rendering::Renderer&, Appearance, const RectAltUS&, const KOB::RightAnglesDegs&) const {
  Check();
  return false;
}

void Annotation::Delete() {
  Check();
  if (m_page.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  AnnotDelete(m_core, m_page, m_annotation);
}

std::string AnnotationHelpers::AnnotSubtypeName(const AnnotationPtrADP& annotation) {
  if (annotation.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  const A& dictionary = *annotation;
  // A null name means the subtype isn't modelled; the raw entry is then used if it is a name, and
  // otherwise the result is empty.
  if (const char* name = A::GetSubtypeName(dictionary.Subtype))
    return name;
  // A subtype the typed dictionary does not model stays among its kept entries.
  const COS::ConstObjectPtr subtype = dictionary.Unmodelled.GetEntries().Get("Subtype");
  if (subtype && subtype->type == COS::Object::Type::Name)
    return subtype->text;
  return std::string();
}

Annotation::Ptr AnnotationHelpers::CreateNewAnnotation(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page,
                                                       int32_t subtype, const RectAltUS& rect, const std::wstring& name,
                                                       double opacity) {
  // NaN stands for "not a markup annotation": opacity and creation date are then left alone. Any
  // other value must lie in 0..1.
  const bool markup = !std::isnan(opacity);
  if (markup && !(opacity >= 0 && opacity <= 1))
    MUZ_THROW(ERR_WRONG_PARAM, opacity);
  // Marked before the constructor writes to it. An empty handle is skipped here so that the
  // constructor reports it.
  if (!annotation.IsEmpty())
    annotation.MarkModified();
  // This object is made for its constructor's effect on the dictionary. It gets copies of the
  // handles, because they are still needed below and are moved only into Create.
  Annotation filled(core, annotation, page, static_cast<enum A::Subtype>(subtype), rect, name);
  if (markup) {
    annotation->markup.CA = opacity;
    annotation->markup.CreationDate = static_cast<ADP::Memory::SwapablePtr<ADP::Date>>(Date::Now());
  }
  return Annotation::Create(std::move(core), std::move(page), std::move(annotation));
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
