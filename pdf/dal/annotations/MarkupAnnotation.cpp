/*
 * Reads and writes the entries that markup annotations add to the base annotation, working
 * directly on the shared dictionary after CheckMarkup has passed. Property setters return early on
 * an equal value and otherwise call Modify before they write. Title, subject, opacity, text and a
 * new pop-up also stamp the modification date; intent and grouping leave it alone. One IRT field
 * serves both replies and groups, with RT telling them apart, so JoinGroup and QuitGroup change
 * the two together.
 */
#include "pdf/dal/annotations/MarkupAnnotation.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/TextStream.h"
#include "pdf/adp/TextString.h"
#include "pdf/dal/annotations/AnnotationUtilities.h"
#include "pdf/dal/annotations/AnnotationHelpers.h"
#include "pdf/dal/annotations/Popup.h"

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace MarkupAnnotationDetail {

typedef ADP::Dictionary_Annotation A;


} // namespace MarkupAnnotationDetail

using namespace MarkupAnnotationDetail;

MarkupAnnotation::MarkupAnnotation(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : Annotation(std::move(annotation), std::move(page), std::move(core)) {
  if (!A::IsMarkup(m_annotation->Subtype))
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(m_annotation->Subtype));
}

MarkupAnnotation::MarkupAnnotation(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page,
                                   enum ADP::Dictionary_Annotation::Subtype subtype, const RectAltUS& rect,
                                   double opacity, const std::wstring& name)
    : Annotation(std::move(core), std::move(annotation), std::move(page), subtype, rect, name) {
  // Written as a negated range so that NaN, which fails both comparisons, is refused; 0 and 1
  // themselves pass.
  if (!(opacity >= 0 && opacity <= 1))
    MUZ_THROW(ERR_WRONG_PARAM, opacity);
  A& a = *m_annotation;
  a.markup.CA = opacity;
  // The creation date is set only here, so a wrapped dictionary that came without one makes
  // GetCreationDate throw.
  a.markup.CreationDate = static_cast<ADP::Memory::SwapablePtr<ADP::Date>>(Date::Now());
}

// Check has to run first, since the subtype is read through m_annotation.
void MarkupAnnotation::CheckMarkup() const {
  Check();
  if (!A::IsMarkup(m_annotation->Subtype))
    MUZ_THROW(ERR_INCONSISTENCY, static_cast<int32_t>(m_annotation->Subtype));
}

std::wstring MarkupAnnotation::GetTitle() const {
  CheckMarkup();
  return AnnotationHelpers::AnnotTextToWide(m_annotation->markup.T);
}

void MarkupAnnotation::SetTitle(const std::wstring& author) {
  CheckMarkup();
  if (author == GetTitle())
    return;
  Modify();
  // An empty author empties the pointer rather than storing an empty string, so the entry goes
  // away.
  m_annotation->markup.T = author.empty() ? ADP::Memory::SwapablePtr<ADP::TextString>() : AnnotationHelpers::AnnotWideToText(author);
  SetModificationDate();
}

std::wstring MarkupAnnotation::GetSubject() const {
  CheckMarkup();
  return AnnotationHelpers::AnnotTextToWide(m_annotation->markup.Subj);
}

void MarkupAnnotation::SetSubject(const std::wstring& subject) {
  CheckMarkup();
  if (subject == GetSubject())
    return;
  Modify();
  m_annotation->markup.Subj =
      subject.empty() ? ADP::Memory::SwapablePtr<ADP::TextString>() : AnnotationHelpers::AnnotWideToText(subject);
  SetModificationDate();
}

double MarkupAnnotation::GetOpacity() const {
  CheckMarkup();
  return m_annotation->markup.CA;
}

void MarkupAnnotation::SetOpacity(double opacity) {
  CheckMarkup();
  // A NaN opacity is refused too.
  if (!(opacity >= 0 && opacity <= 1))
    MUZ_THROW(ERR_WRONG_PARAM, opacity);
  // Setting 0.5 twice stamps the date once: the second call ends here.
  if (opacity == GetOpacity())
    return;
  Modify();
  m_annotation->markup.CA = opacity;
  SetModificationDate();
}

std::string MarkupAnnotation::GetIntent() const {
  CheckMarkup();
  return m_annotation->markup.IT;
}

void MarkupAnnotation::SetIntent(const std::string& intent) {
  CheckMarkup();
  if (intent == m_annotation->markup.IT)
    return;
  Modify();
  m_annotation->markup.IT = intent;
}

Date MarkupAnnotation::GetCreationDate() const {
  CheckMarkup();
  if (m_annotation->markup.CreationDate.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  return Date(m_annotation->markup.CreationDate);
}

std::shared_ptr<Popup> MarkupAnnotation::GetMarkupPopup() const {
  CheckMarkup();
  if (m_annotation->markup.Popup.IsEmpty())
    return nullptr;
  // Each call wraps the same stored dictionary in a new object, so two results are different
  // pointers to one pop-up.
  return std::make_shared<Popup>(m_annotation->markup.Popup, m_page, m_core);
}

std::shared_ptr<Popup> MarkupAnnotation::AddMarkupPopup() {
  CheckMarkup();
  if (!m_annotation->markup.Popup.IsEmpty())
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  // The helper has to leave the new pop-up in markup.Popup, because the returned object is made
  // from that field.
  AnnotAddPopup(m_core, m_page, m_annotation);
  SetModificationDate();
  return std::make_shared<Popup>(m_annotation->markup.Popup, m_page, m_core);
}

Annotation::Ptr MarkupAnnotation::GetRepliedTo() const {
  CheckMarkup();
  // This method and GetGroupPrimary follow the same IRT field; the test in front decides which
  // kind of link it has to be.
  if (!AnnotIsReply(m_annotation))
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  return Annotation::Create(m_core, m_page, m_annotation->markup.IRT);
}

Annotation::Ptr MarkupAnnotation::GetGroupPrimary() const {
  CheckMarkup();
  if (!AnnotIsGroupSubordinate(m_annotation))
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  return Annotation::Create(m_core, m_page, m_annotation->markup.IRT);
}

// The refusals all come before the first change, so one that throws leaves both annotations as
// they were. A subordinate has to call QuitGroup before it can join another group, and a primary
// may not be a subordinate itself, which keeps groups one level deep.
void MarkupAnnotation::JoinGroup(Annotation::Ptr primary) {
  CheckMarkup();
  if (AnnotIsGroupSubordinate(m_annotation))
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  // Needed before the same-page test below, which would otherwise compare against an empty page.
  if (m_page.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  if (!primary)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (primary->IsGroupSubordinate())
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  if (!(primary->GetPageDictionary() == m_page))
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  // A primary that is this annotation, or that replies to it at any depth,
  // would make the group a ring.
  if (AnnotationHelpers::AnnotIrtReaches(primary->GetDictionary(), m_annotation))
    MUZ_THROW(ERR_WRONG_PARAM);
  Modify();
  // A primary written straight into /Annots is made an object of its own:
  // /IRT naming a direct dictionary would be saved as a copy no list holds,
  // and the group would be lost.
  if (!primary->GetDictionary().IsIndirect())
    primary->Modify();
  // IRT holds a single link, so an earlier reply target is overwritten. RT has to change with it,
  // or the link would still read as a reply.
  m_annotation->markup.IRT = primary->GetDictionary();
  m_annotation->markup.RT = A::Markup::RT::Group;
}

void MarkupAnnotation::QuitGroup() {
  CheckMarkup();
  if (!AnnotIsGroupSubordinate(m_annotation))
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  Modify();
  m_annotation->markup.IRT = AnnotationPtrADP();
  // R is the reply value, but with IRT empty it points at nothing, so no link to the former
  // primary is left.
  m_annotation->markup.RT = A::Markup::RT::R;
}

std::wstring MarkupAnnotation::GetText() const {
  CheckMarkup();
  const A& a = *m_annotation;
  // The string form wins if both are present; SetText leaves at most one of them set.
  if (!a.markup.RC_TextString.IsEmpty())
    return AnnotationHelpers::AnnotTextToWide(a.markup.RC_TextString);
  std::wstring out;
  if (!a.markup.RC_TextStream.IsEmpty())
    KOB::U16ToWStr(a.markup.RC_TextStream->text, out);
  return out;
}

void MarkupAnnotation::SetText(const std::wstring& text) {
  CheckMarkup();
  if (GetText() == text)
    return;
  Modify();
  // The new body is built completely before the old one is deleted. Both pointers start empty, so
  // empty text clears both fields below.
  ADP::Memory::SwapablePtr<ADP::TextString> string;
  ADP::Memory::SwapablePtr<ADP::TextStream> stream;
  ADP::Document& document = m_core->GetDocument();
  const COS::PDFFormat format = document.GetFormat();
  if (!text.empty()) {
    // With either flag off, 1023 characters stay a string and 1024 become a stream; with both on,
    // the length does not matter. The count is of wide characters, taken before the conversion to
    // UTF-16.
    if (text.size() > 1023 && !(format.CRTStreams && format.FlateCRTStreams)) {
      std::u16string units;
      KOB::WStrToU16(text, units);
      stream.New();
      stream->text = units;
      // PDF streams have to be indirect objects, so the document takes this one over before the
      // annotation refers to it.
      document.AddNewObject(stream);
    } else {
      string = AnnotationHelpers::AnnotWideToText(text);
    }
  }
  A& a = *m_annotation;
  // An indirect old body is an object of the document and would stay there unreferenced, so it is
  // deleted while the pointer still names it. A direct one goes with the assignments below.
  if (!a.markup.RC_TextString.IsEmpty() && a.markup.RC_TextString.IsIndirect())
    document.DeleteObject(a.markup.RC_TextString);
  if (!a.markup.RC_TextStream.IsEmpty() && a.markup.RC_TextStream.IsIndirect())
    document.DeleteObject(a.markup.RC_TextStream);
  // Both fields are assigned, because after a change from string to stream a leftover string would
  // be what GetText returns.
  a.markup.RC_TextString = string;
  a.markup.RC_TextStream = stream;
  SetModificationDate();
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
