/*
 * Carries reads and writes of one annotation between the application's types and the PDF
 * library's. An operation typically runs Check, takes the document's NativeAccess lock, calls the
 * library object and converts the result; VYK_ANNOTATION_CATCH turns a failure into a log entry
 * and a fallback. Property setters such as SetName first ask the matching getter, which takes and
 * releases its own lock, and then lock for the write. Rectangles pass through FromPdf and ToPdf,
 * which need the page wrapper. Replies, group members and pop-ups come back as new models sharing
 * this one's document and page.
 */
#include "app/Annotations/Annotation.h"

#include "app/Annotations/AnnotationKinds.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/PdfDocument.h"
#include "common/Errors.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/annotations/Caret.h"
#include "pdf/dal/annotations/Circle.h"
#include "pdf/dal/annotations/FileAttachment.h"
#include "pdf/dal/annotations/FreeText.h"
#include "pdf/dal/annotations/Highlight.h"
#include "pdf/dal/annotations/Ink.h"
#include "pdf/dal/annotations/Line.h"
#include "pdf/dal/annotations/MarkupAnnotation.h"
#include "pdf/dal/annotations/PolyLine.h"
#include "pdf/dal/annotations/Polygon.h"
#include "pdf/dal/annotations/Popup.h"
#include "pdf/dal/annotations/Sound.h"
#include "pdf/dal/annotations/Square.h"
#include "pdf/dal/annotations/Squiggly.h"
#include "pdf/dal/annotations/Stamp.h"
#include "pdf/dal/annotations/StickyNote.h"
#include "pdf/dal/annotations/StrikeOut.h"
#include "pdf/dal/annotations/Underline.h"

#include <QDateTime>
#include <QTimeZone>
#include <cassert>
#include <cstdlib>

namespace Brevanteclor {
namespace Vyk {

namespace {

QString FromWide(const std::wstring& text) { return QString::fromStdWString(text); }
std::wstring ToWide(const QString& text) { return text.toStdWString(); }

// The environment value decoded as UTF-8.
QString EnvText(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable gives an empty string, the same answer as one set to nothing, so callers
  // need a single isEmpty test.
  return value ? QString::fromUtf8(value) : QString();
}

// A date that could not be parsed is shown as the raw text from the file, which is empty when
// nothing was read.
QString DateText(const MUZ::DAL::Date& date, const std::wstring& raw) {
  if (!date.IsValid())
    return FromWide(raw);
  const QDate day(date.GetYear(), date.GetMonth(), date.GetDay());
  const QTime time(date.GetHour(), date.GetMinute(), date.GetSecond(), 0);
  // The sign is taken from IsOffsetNegative alone and the hours are made positive first, so that
  // hours and minutes add up in the same direction. An offset of -03:30 gives 3 * 3600 + 30 * 60 =
  // 12600, then -12600 seconds; an offset of -00:30, whose hours carry no sign, still gives -1800.
  const int hours = date.GetOffsetHours() < 0 ? -date.GetOffsetHours() : date.GetOffsetHours();
  const int seconds = (date.IsOffsetNegative() ? -1 : 1) * (hours * 3600 + date.GetOffsetMinutes() * 60);
  // The stored time is local to its own offset; show it in the user's zone.
  const QDateTime stored(day, time, Qt::OffsetFromUTC, seconds);
  return stored.toLocalTime().toString(Qt::TextDate);
}

} // namespace

// Supplies both handlers for a try block, so it stands directly after the closing brace. onFailure
// is pasted into the enclosing function: a return there leaves that function, several statements
// may be joined by semicolons, and (void)0 means log and carry on.
#define VYK_ANNOTATION_CATCH(onFailure)                                                                                \
  catch (const KOB::Errors& errors) {                                                                                  \
    VYK_LOG << ErrorsToQString(errors);                                                                                \
    onFailure;                                                                                                         \
  }                                                                                                                    \
  catch (...) {                                                                                                        \
    VYK_LOG << "Some unknown exception is caught";                                                                     \
    onFailure;                                                                                                         \
  }

// The page is shared with the model, but the document is a plain pointer that the model does not
// own, so it has to outlive the model.
Annotation::Annotation(const MUZ::DAL::Annotation::Ptr& annotation, PdfDocument* document,
                       const std::shared_ptr<const PdfPage>& page, QObject* parent)
    : QObject(parent), m_page(page), m_document(document), m_annotation(annotation) {}

// Leaves page, document and library object null: Check then throws, and each operation built on it
// either logs and answers its fallback or passes the error on.
Annotation::Annotation(QObject* parent) : QObject(parent) {}

Annotation::~Annotation() {}

void Annotation::Check() const {
  // The assertion stops a debug build at once; with assertions compiled out, the exception below
  // does the reporting. The page is not tested here, since only the rectangle conversions and
  // drawing use it.
  assert(m_annotation && m_document);
  if (!m_annotation || !m_document)
    throw KOB::Errors(GetErrorName(ERR_NOT_INITIALIZED), __PRETTY_FUNCTION__, __LINE__);
}

// Throws rather than answering an empty rectangle, so a model without a page fails inside the
// caller's try block and is handled there.
RectAUS Annotation::FromPdf(const MUZ::RectAltUS& rect) const {
  if (!m_page)
    throw KOB::Errors(GetErrorName(ERR_NOT_INITIALIZED), __PRETTY_FUNCTION__, __LINE__);
  return m_page->FromPdf(rect);
}

MUZ::RectAltUS Annotation::ToPdf(const RectAUS& rect) const {
  if (!m_page)
    throw KOB::Errors(GetErrorName(ERR_NOT_INITIALIZED), __PRETTY_FUNCTION__, __LINE__);
  return m_page->ToPdf(rect);
}

AnnotationPtr Annotation::Create(const MUZ::DAL::Annotation::Ptr& annotation, PdfDocument* document,
                                 const std::shared_ptr<const PdfPage>& page) {
  if (!annotation)
    return nullptr;
  int32_t subtype = -1;
  {
    // The lock covers just the type query and is released before the kind's model is built.
    PdfDocument::NativeAccess lock(document);
    subtype = static_cast<int32_t>(annotation->GetType());
  }
  return CreateKindModel(subtype, annotation, document, page);
}

qint32 Annotation::GetAnnotationIndex() const {
  try {
    Check();
    PdfDocument::NativeAccess lock(m_document);
    // Roots are matched with the library's own equality, not by pointer, so a different object for
    // the same annotation is still found. A reply is not among the roots: it ends in the throw
    // below and answers -1. GetAnnotationInfo is the one that gives replies a key.
    const std::vector<MUZ::DAL::Annotation::Ptr> roots = m_annotation->GetPage()->GetRootAnnotations();
    for (size_t i = 0; i < roots.size(); ++i)
      if (*roots[i] == *m_annotation)
        return static_cast<qint32>(i);
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
  }
  VYK_ANNOTATION_CATCH(return -1)
}

QString Annotation::GetName() const {
  try {
    Check();
    PdfDocument::NativeAccess lock(m_document);
    return FromWide(m_annotation->GetName());
  }
  VYK_ANNOTATION_CATCH(return QString())
}

QString Annotation::GetAnnotationContent() const { return GetContents(); }

QString Annotation::GetContents() const {
  try {
    Check();
    PdfDocument::NativeAccess lock(m_document);
    return FromWide(m_annotation->GetContents());
  }
  VYK_ANNOTATION_CATCH(return QString())
}

QString Annotation::GetModificationDate() const {
  MUZ::DAL::Date date;
  // Date and raw text are declared outside the try block and start out invalid and empty, so
  // whatever was read before a failure is still shown at the end.
  date.MakeInvalid();
  std::wstring raw;
  try {
    Check();
    PdfDocument::NativeAccess lock(m_document);
    const bool markup = m_annotation->IsMarkupAnnotation();
    try {
      m_annotation->GetModificationDate(date, raw);
    } catch (const KOB::Errors& errors) {
      // A markup annotation without /M shows its creation date; any other
      // failure is told once below and shows what was read.
      if (!markup || !errors.IsLastErrorText("MUZ::ERR_OBJECT_NOT_FOUND"))
        throw;
    }
    // Reached with an invalid date either because the entry was missing or because its text made
    // no valid date; in both cases a markup annotation falls back to its creation date. The markup
    // flag is what makes the static_cast below correct.
    if (!date.IsValid() && markup)
      date = static_cast<const MUZ::DAL::MarkupAnnotation&>(*m_annotation).GetCreationDate();
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
  } catch (...) {
    VYK_LOG << ErrorsToQString(KOB::Errors(GetErrorName(ERR_UNKNOWN), __PRETTY_FUNCTION__, __LINE__));
  }
  return DateText(date, raw);
}

RectAUS Annotation::GetBoundingRect() const {
  try {
    Check();
    MUZ::RectAltUS rect;
    {
      PdfDocument::NativeAccess lock(m_document);
      rect = m_annotation->GetRect();
    }
    // The conversion needs only the page, so it runs after the lock is released. On failure the
    // answer is a default rectangle, which GetPosition in turn passes on as its point.
    return FromPdf(rect);
  }
  VYK_ANNOTATION_CATCH(return RectAUS())
}

PointAUS Annotation::GetPosition() const {
  const RectAUS rect = GetBoundingRect();
  PointAUS point;
  point.x = rect.x;
  point.y = rect.y;
  return point;
}

bool Annotation::GetFlag(ANNOTATION_FLAGS flag) const {
  try {
    Check();
    PdfDocument::NativeAccess lock(m_document);
    // The flag is cast straight to the library's enum, so the numbers in ANNOTATION_FLAGS have to
    // agree with it.
    return m_annotation->GetFlag(static_cast<enum MUZ::ADP::Dictionary_Annotation::F>(flag));
  }
  VYK_ANNOTATION_CATCH(return false)
}

QColor Annotation::GetColor(bool& noColor) const {
  try {
    Check();
    PdfDocument::NativeAccess lock(m_document);
    const MUZ::DAL::Annotation::ColorRGB color = m_annotation->GetColor();
    // noColor tells an annotation without a colour from a black one. A failed read sets it too, so
    // the caller's variable has a value on every path.
    noColor = color.unset;
    return QColor(color.red, color.green, color.blue);
  }
  VYK_ANNOTATION_CATCH(noColor = true; return QColor(Qt::black))
}

qreal Annotation::GetBorderLineWidth() const {
  try {
    Check();
    PdfDocument::NativeAccess lock(m_document);
    return m_annotation->GetBorderLineWidth();
  }
  VYK_ANNOTATION_CATCH(return 1.0)
}

void Annotation::SetBorderLineWidth(qreal width) {
  try {
    // The comparison is exact, so the smallest difference in width counts as a change and is
    // written.
    if (GetBorderLineWidth() == width)
      return;
    Check();
    PdfDocument::NativeAccess lock(m_document);
    m_annotation->SetBorderLineWidth(width);
  }
  VYK_ANNOTATION_CATCH((void)0)
}

DashPattern Annotation::GetBorderDashPattern() const {
  DashPattern pattern;
  try {
    Check();
    PdfDocument::NativeAccess lock(m_document);
    const MUZ::DAL::LineDashPattern dash = m_annotation->GetBorderDashPattern();
    for (double d : dash.dashes)
      pattern.dashes.append(d);
    pattern.phase = dash.phase;
  }
  VYK_ANNOTATION_CATCH(return DashPattern())
  return pattern;
}

void Annotation::SetBorderDashPattern(const DashPattern& pattern) {
  try {
    const DashPattern current = GetBorderDashPattern();
    // Dashes and phase are compared together: the same dashes with a shifted phase are a different
    // pattern and are written.
    if (current.dashes == pattern.dashes && current.phase == pattern.phase)
      return;
    Check();
    MUZ::DAL::LineDashPattern dash;
    dash.dashes.assign(pattern.dashes.begin(), pattern.dashes.end());
    dash.phase = pattern.phase;
    PdfDocument::NativeAccess lock(m_document);
    m_annotation->SetBorderDashPattern(dash);
  }
  VYK_ANNOTATION_CATCH((void)0)
}

BorderStyle Annotation::GetBorderStyle() const {
  try {
    Check();
    PdfDocument::NativeAccess lock(m_document);
    const int32_t style = static_cast<int32_t>(m_annotation->GetBorderStyle());
    // A style number outside 0 to 4 reads as solid, so callers can switch over BorderStyle without
    // meeting an unknown value.
    return style >= 0 && style <= 4 ? static_cast<BorderStyle>(style) : BORDER_SOLID;
  }
  VYK_ANNOTATION_CATCH(return BORDER_SOLID)
}

void Annotation::SetBorderStyle(BorderStyle style) {
  try {
    // Normalised before the comparison, so an out-of-range style counts as 0. Given 7 on a border
    // that already reads 0, nothing is written.
    const int32_t value = style >= 1 && style <= 4 ? static_cast<int32_t>(style) : 0;
    if (GetBorderStyle() == value)
      return;
    Check();
    PdfDocument::NativeAccess lock(m_document);
    m_annotation->SetBorderStyle(static_cast<enum MUZ::ADP::Dictionary_BorderStyle::S>(value));
  }
  VYK_ANNOTATION_CATCH((void)0)
}

void Annotation::SetName(const QString& name) {
  try {
    if (GetName() == name)
      return;
    Check();
    PdfDocument::NativeAccess lock(m_document);
    m_annotation->SetName(ToWide(name));
  }
  VYK_ANNOTATION_CATCH((void)0)
}

void Annotation::SetAnnotationContent(const QString& text) {
  try {
    if (GetAnnotationContent() == text)
      return;
    Check();
    PdfDocument::NativeAccess lock(m_document);
    m_annotation->SetContents(ToWide(text));
  }
  VYK_ANNOTATION_CATCH((void)0)
}

void Annotation::SetBoundingRect(const RectAUS& rect) {
  try {
    // Compared in application user space, the space GetBoundingRect answers in; the rectangle is
    // turned into PDF coordinates only when it has to be written.
    if (GetBoundingRect() == rect)
      return;
    Check();
    const MUZ::RectAltUS pdf = ToPdf(rect);
    PdfDocument::NativeAccess lock(m_document);
    m_annotation->SetRect(pdf);
  }
  VYK_ANNOTATION_CATCH((void)0)
}

void Annotation::SetFlag(ANNOTATION_FLAGS flag, bool on) {
  try {
    if (GetFlag(flag) == on)
      return;
    Check();
    PdfDocument::NativeAccess lock(m_document);
    m_annotation->SetFlag(static_cast<enum MUZ::ADP::Dictionary_Annotation::F>(flag), on);
  }
  VYK_ANNOTATION_CATCH((void)0)
}

void Annotation::SetColor(const QColor& color, bool noColor) {
  try {
    bool currentNoColor = true;
    const QColor current = GetColor(currentNoColor);
    // Both parts have to match, so a new colour is written even when noColor stays set. GetColor
    // answers an opaque colour, so one with alpha never equals it and is written again, without
    // its alpha.
    if (currentNoColor == noColor && current == color)
      return;
    Check();
    MUZ::DAL::Annotation::ColorRGB value(static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
                                         static_cast<uint8_t>(color.blue()));
    value.unset = noColor;
    PdfDocument::NativeAccess lock(m_document);
    m_annotation->SetColor(value);
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    // The same exception goes on to the caller, who thus learns that the colour was not set; the
    // log entry alone would not tell it.
    throw;
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
    throw;
  }
}

// The base has no opacity to store, and GetOpacity answers 1.0 to match; a kind that supports
// opacity overrides this.
void Annotation::SetOpacity(double) { VYK_LOG << "Override me!"; }

void Annotation::Render(MUZ::DAL::Annotation::Appearance appearance, quint8* buffer, quint32 width, quint32 height,
                        MUZ::DAL::ColorSpace colorSpace, const std::vector<double>& background, bool alpha,
                        qint32 stride, const RectAltAUS& rect, const KOB::RightAnglesDegs& rotation) const {
  try {
    Check();
    PdfDocument::NativeAccess lock(m_document);
    // Models are made with their page only.
    assert(m_page);
    // Page matrices turn by right angles, so the mapped corners order into
    // the library rectangle.
    const MUZ::RectAltUS pdf = m_page->GetUserSpaceMatrix().GetInverted().Transform(rect);
    m_annotation->Render(appearance, buffer, width, height, colorSpace, background, alpha, stride, pdf, rotation);
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    throw;
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
    throw;
  }
}

void Annotation::MoveRect(const OffsetAUS& offset) {
  // A zero offset ends here, before the rectangle is read or locked for. Otherwise only the corner
  // moves and the size stays: x 10, y 20 moved by 5 and -3 becomes 15, 17. SetBoundingRect does
  // the writing, so a failed write is logged, not thrown.
  if (offset.dx == 0 && offset.dy == 0)
    return;
  RectAUS rect = GetBoundingRect();
  rect.x += offset.dx;
  rect.y += offset.dy;
  SetBoundingRect(rect);
}

bool Annotation::IsMarkupAnnotation() const {
  try {
    Check();
    PdfDocument::NativeAccess lock(m_document);
    return m_annotation->IsMarkupAnnotation();
  }
  VYK_ANNOTATION_CATCH(return false)
}

bool Annotation::IsTextMarkupAnnotation() const {
  try {
    Check();
    PdfDocument::NativeAccess lock(m_document);
    return m_annotation->IsTextMarkupAnnotation();
  }
  VYK_ANNOTATION_CATCH(return false)
}

bool Annotation::IsRoot() const {
  try {
    Check();
    PdfDocument::NativeAccess lock(m_document);
    return m_annotation->IsRoot();
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    // Either answer would be a claim about the annotation's place in the reply tree, so a failure
    // is passed on instead of being turned into false.
    throw;
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
    throw;
  }
}

quint32 Annotation::GetPageNo() const {
  try {
    Check();
    PdfDocument::NativeAccess lock(m_document);
    return m_annotation->GetPage()->GetPageNo();
  }
  VYK_ANNOTATION_CATCH(return 0)
}

uint32_t Annotation::GetFlags() const {
  try {
    Check();
    PdfDocument::NativeAccess lock(m_document);
    return m_annotation->GetFlags();
  }
  VYK_ANNOTATION_CATCH(return 0)
}

// Replaces the whole flag word, so bits absent from flags are cleared; SetFlag changes a single
// flag and leaves the others.
void Annotation::SetFlags(uint32_t flags) {
  try {
    if (GetFlags() == flags)
      return;
    Check();
    PdfDocument::NativeAccess lock(m_document);
    m_annotation->SetFlags(static_cast<enum MUZ::ADP::Dictionary_Annotation::F>(flags));
  }
  VYK_ANNOTATION_CATCH((void)0)
}

double Annotation::GetBorderHorizontalCornerRadius() const {
  try {
    Check();
    PdfDocument::NativeAccess lock(m_document);
    return m_annotation->GetBorderHorizontalCornerRadius();
  }
  VYK_ANNOTATION_CATCH(return 0.0)
}

void Annotation::SetBorderHorizontalCornerRadius(double radius) {
  try {
    if (GetBorderHorizontalCornerRadius() == radius)
      return;
    Check();
    PdfDocument::NativeAccess lock(m_document);
    m_annotation->SetBorderHorizontalCornerRadius(radius);
  }
  VYK_ANNOTATION_CATCH((void)0)
}

double Annotation::GetBorderVerticalCornerRadius() const {
  try {
    Check();
    PdfDocument::NativeAccess lock(m_document);
    return m_annotation->GetBorderVerticalCornerRadius();
  }
  VYK_ANNOTATION_CATCH(return 0.0)
}

void Annotation::SetBorderVerticalCornerRadius(double radius) {
  try {
    if (GetBorderVerticalCornerRadius() == radius)
      return;
    Check();
    PdfDocument::NativeAccess lock(m_document);
    m_annotation->SetBorderVerticalCornerRadius(radius);
  }
  VYK_ANNOTATION_CATCH((void)0)
}

void Annotation::Delete() {
  try {
    Check();
    PdfDocument::NativeAccess lock(m_document);
    // The library object stays in m_annotation, so Check still passes afterwards; callers have to
    // drop the model themselves.
    m_annotation->Delete();
  }
  VYK_ANNOTATION_CATCH((void)0)
}

// Two models are equal when they stand for the same library annotation, even if they are separate
// objects. An uninitialised side throws, and nothing here catches it.
bool Annotation::operator==(const Annotation& other) const {
  if (!m_annotation || !other.m_annotation)
    throw KOB::Errors(GetErrorName(ERR_NOT_INITIALIZED), __PRETTY_FUNCTION__, __LINE__);
  return *m_annotation == *other.m_annotation;
}

namespace AnnotationReplyKeys {
// Counts the replies under parent depth first (a reply before the replies of
// the next one) until wanted is met; true when it was.
bool Walk(const std::shared_ptr<MUZ::DAL::Annotation>& parent, const MUZ::DAL::Annotation& wanted, qint32& counted,
          int depth) {
  // Every annotation answers one /IRT, so a tree hung under a root is free of
  // rings; the depth bound only keeps a pathological chain off the stack.
  if (depth > 4096)
    return false;
  for (const auto& reply : parent->GetReplies()) {
    if (!reply)
      continue;
    // Tested before counting, so counted ends as the number of replies that come before the wanted
    // one. Null entries are skipped without taking a number.
    if (*reply == wanted)
      return true;
    ++counted;
    if (Walk(reply, wanted, counted, depth + 1))
      return true;
  }
  return false;
}
} // namespace AnnotationReplyKeys

AnnotationInfo Annotation::GetAnnotationInfo() const {
  AnnotationInfo info;
  // Page number and type are read before the lock below; GetPageNo takes a lock of its own. An
  // index still at -1 at the end means that the annotation was not found or the search failed.
  info.pageNo = GetPageNo();
  info.type = GetType();
  info.index = -1;
  try {
    Check();
    PdfDocument::NativeAccess lock(m_document);
    const std::vector<MUZ::DAL::Annotation::Ptr> roots = m_annotation->GetPage()->GetRootAnnotations();
    for (size_t i = 0; i < roots.size(); ++i)
      if (*roots[i] == *m_annotation) {
        info.index = static_cast<qint32>(i);
        return info;
      }
    // A reply is no root: its key counts it among every reply of the page's
    // roots, below -1, so that the replies of a page are told apart (and a
    // note's replies keep their own texts in one map).
    qint32 counted = 0;
    // The count runs on from one root to the next. If the first root has reply A, A has reply B,
    // and the second root has reply C, then A gets -2, B gets -3 and C gets -4. The keys follow
    // the current order, so adding or removing an earlier reply shifts the later ones.
    for (const MUZ::DAL::Annotation::Ptr& root : roots)
      if (AnnotationReplyKeys::Walk(root, *m_annotation, counted, 0)) {
        info.index = -2 - counted;
        return info;
      }
  }
  VYK_ANNOTATION_CATCH(return info)
  return info;
}

// ---- replies, pop-up, group and states ----

namespace {

// The author of replies and state changes: USER, then USERNAME; empty when
// both are.
QString GetUserName() {
  // A USER variable that is set but empty also falls through to USERNAME.
  const QString user = EnvText("USER");
  return user.isEmpty() ? EnvText("USERNAME") : user;
}

} // namespace

bool Annotation::GetReplies(std::vector<AnnotationPtr>& replies) const {
  // The caller's list is added to, never emptied: a caller gathering the
  // replies of several annotations passes one list to each.
  try {
    Check();
    std::vector<MUZ::DAL::Annotation::Ptr> found;
    {
      PdfDocument::NativeAccess lock(m_document);
      // The library objects are collected under the lock and the models are made after it is
      // released, because Create takes the lock itself.
      found = m_annotation->GetReplies();
    }
    for (const MUZ::DAL::Annotation::Ptr& reply : found) {
      AnnotationPtr model = Create(reply, m_document, m_page);
      if (model)
        replies.push_back(model);
    }
    // True means that the read succeeded, even if no reply was found or some were of a kind
    // without a model and were left out.
    return true;
  }
  VYK_ANNOTATION_CATCH(return false)
}

// Answers a list that is never null, empty when there are no replies. Those for which
// CreateMarkupModel gives no model are left out, so the list can be shorter than the one from the
// library.
MarkupAnnotationsPtr Annotation::GetMarkupReplies() const {
  Check();
  MarkupAnnotationsPtr list = std::make_shared<QVector<MarkupAnnotationPtr>>();
  std::vector<MUZ::DAL::Annotation::Ptr> found;
  {
    PdfDocument::NativeAccess lock(m_document);
    found = m_annotation->GetReplies();
  }
  for (const MUZ::DAL::Annotation::Ptr& reply : found)
    if (MarkupAnnotationPtr model = CreateMarkupModel(reply, m_document, m_page))
      list->append(model);
  return list;
}

// Works like GetMarkupReplies, but on the annotations grouped under this one; the two lists are
// asked of the library separately.
MarkupAnnotationsPtr Annotation::GetGroupSubordinates() const {
  Check();
  MarkupAnnotationsPtr list = std::make_shared<QVector<MarkupAnnotationPtr>>();
  std::vector<MUZ::DAL::Annotation::Ptr> found;
  {
    PdfDocument::NativeAccess lock(m_document);
    found = m_annotation->GetGroupSubordinates();
  }
  for (const MUZ::DAL::Annotation::Ptr& member : found)
    if (MarkupAnnotationPtr model = CreateMarkupModel(member, m_document, m_page))
      list->append(model);
  return list;
}

PopUpAnnotationPtr Annotation::GetPopUpAnnotation() const {
  try {
    Check();
    MUZ::DAL::Annotation::Ptr popup;
    {
      PdfDocument::NativeAccess lock(m_document);
      const auto markup = std::dynamic_pointer_cast<MUZ::DAL::MarkupAnnotation>(m_annotation);
      assert(markup);
      if (!markup)
        throw KOB::Errors(GetErrorName(ERR_INCONSISTENCY), __PRETTY_FUNCTION__, __LINE__);
      const MUZ::DAL::AnnotationPtrADP dictionary = markup->GetDictionary()->markup.Popup;
      // Having no pop-up is a normal state and answers null without a log entry; a failure also
      // answers null, but is logged.
      if (dictionary.IsEmpty())
        return nullptr;
      popup = MUZ::DAL::Annotation::Create(m_annotation->GetCore(), m_annotation->GetPageDictionary(), dictionary);
    }
    // The entry is expected to lead to a pop-up; if it names another kind of annotation, the cast
    // gives null and the mismatch is treated as an error.
    const std::shared_ptr<MUZ::DAL::Popup> typed = std::dynamic_pointer_cast<MUZ::DAL::Popup>(popup);
    if (!typed)
      throw KOB::Errors(GetErrorName(ERR_INCONSISTENCY), __PRETTY_FUNCTION__, __LINE__);
    return std::make_shared<PopUpAnnotation>(typed, m_document, m_page, nullptr);
  }
  VYK_ANNOTATION_CATCH(return nullptr)
}

StickyNoteAnnotationPtr Annotation::AddReply(const RectAUS& rect) {
  const QString user = GetUserName();
  try {
    Check();
    // Converted first, so a model without a page fails before the library has added anything.
    const MUZ::RectAltUS pdf = ToPdf(rect);
    PdfDocument::NativeAccess lock(m_document);
    // The note starts with empty text, for the user to fill in, and its title carries the author.
    // With no user name in the environment the title is empty; the state setters put a translated
    // "Unknown" there instead.
    const std::shared_ptr<MUZ::DAL::StickyNote> note = m_annotation->AddReplyStickyNote(pdf, std::wstring());
    note->SetTitle(ToWide(user));
    return std::make_shared<StickyNoteAnnotation>(note, m_document, m_page, nullptr);
  }
  VYK_ANNOTATION_CATCH(return nullptr)
}

AnnotationReviewState Annotation::GetReviewState() const {
  Check();
  PdfDocument::NativeAccess lock(m_document);
  const int state = static_cast<int>(m_annotation->GetStateReview());
  // A state number outside 0 to 3 reads as REVIEW_NONE, the same as having no review.
  return state >= 0 && state <= 3 ? static_cast<AnnotationReviewState>(state) : REVIEW_NONE;
}

void Annotation::SetReviewState(AnnotationReviewState state) {
  QString user = GetUserName();
  if (user.isEmpty())
    user = tr("Unknown");
  Check();
  PdfDocument::NativeAccess lock(m_document);
  // A state outside this range is ignored without an error. The accepted ones are cast by number,
  // so both enums have to keep the same values in the same order.
  if (state >= REVIEW_ACCEPTED && state <= REVIEW_NONE)
    m_annotation->SetStateReview(static_cast<MUZ::DAL::Annotation::StateReview>(state), ToWide(user));
}

AnnotationMarkedState Annotation::GetMarkedState() const {
  Check();
  PdfDocument::NativeAccess lock(m_document);
  // Anything other than Marked reads as unmarked, so callers have two cases to handle.
  return m_annotation->GetStateMarked() == MUZ::DAL::Annotation::Marked ? MARKED_MARKED : MARKED_UNMARKED;
}

void Annotation::SetMarkedState(AnnotationMarkedState state) {
  QString user = GetUserName();
  if (user.isEmpty())
    user = tr("Unknown");
  Check();
  PdfDocument::NativeAccess lock(m_document);
  // As with the review state, other values are dropped silently and the two accepted ones are
  // passed by number, so they have to match the library's StateMarked.
  if (state == MARKED_MARKED || state == MARKED_UNMARKED)
    m_annotation->SetStateMarked(static_cast<MUZ::DAL::Annotation::StateMarked>(state), ToWide(user));
}

} // namespace Vyk
} // namespace Brevanteclor
