// Document information of DAL::Document: the five texts, the two dates and
// the trapping state of the trailer's /Info.
#include "pdf/Raise.h"
#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_DocumentInformation.h"
#include "pdf/dal/Document.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace DocumentInformationDetail {

typedef ADP::Memory::SwapablePtr<ADP::Dictionary_DocumentInformation> InfoPtr;
// Selects one of the text members, so that the public getters and setters differ only in the
// member they pass on.
typedef ADP::TextString ADP::Dictionary_DocumentInformation::*TextMember;

// Raises an error when there is no information dictionary, so the helpers below can dereference
// the result without a test of their own.
InfoPtr InfoOf(const Core::Ptr& core) {
  InfoPtr info = core->GetInfo();
  if (info.IsEmpty())
    MUZ_THROW(ERR_INCONSISTENCY);
  return info;
}

// Returns a copy. The texts are members held by value, so there is no absent case to report,
// unlike the dates.
std::u16string GetText(const Core::Ptr& core, TextMember member) { return ((*InfoOf(core)).*member).text; }

// Marked first, even when the text is the one stored: the caller asked for
// a change, and the document counts as modified.
void SetText(const Core::Ptr& core, TextMember member, const std::u16string& text) {
  InfoPtr info = InfoOf(core);
  info.MarkModified();
  ((*info).*member).text = text;
}

// Dates are held by pointer and may be absent. That raises ERR_OBJECT_NOT_FOUND, which callers can
// tell from the ERR_INCONSISTENCY of a missing information dictionary.
Date GetDate(const Core::Ptr& core, ADP::Memory::SwapablePtr<ADP::Date> ADP::Dictionary_DocumentInformation::*member) {
  const InfoPtr info = InfoOf(core);
  const ADP::Memory::SwapablePtr<ADP::Date> date = (*info).*member;
  if (date.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  return Date(date);
}

} // namespace DocumentInformationDetail

std::u16string Document::GetTitle() const {
  return DocumentInformationDetail::GetText(m_core, &ADP::Dictionary_DocumentInformation::Title);
}
// An empty text is stored like any other and also marks the dictionary modified; the same holds
// for the other setters, which share SetText.
void Document::SetTitle(const std::u16string& text) {
  DocumentInformationDetail::SetText(m_core, &ADP::Dictionary_DocumentInformation::Title, text);
}
std::u16string Document::GetAuthor() const {
  return DocumentInformationDetail::GetText(m_core, &ADP::Dictionary_DocumentInformation::Author);
}
void Document::SetAuthor(const std::u16string& text) {
  DocumentInformationDetail::SetText(m_core, &ADP::Dictionary_DocumentInformation::Author, text);
}
std::u16string Document::GetSubject() const {
  return DocumentInformationDetail::GetText(m_core, &ADP::Dictionary_DocumentInformation::Subject);
}
void Document::SetSubject(const std::u16string& text) {
  DocumentInformationDetail::SetText(m_core, &ADP::Dictionary_DocumentInformation::Subject, text);
}
std::u16string Document::GetKeywords() const {
  return DocumentInformationDetail::GetText(m_core, &ADP::Dictionary_DocumentInformation::Keywords);
}
void Document::SetKeywords(const std::u16string& text) {
  DocumentInformationDetail::SetText(m_core, &ADP::Dictionary_DocumentInformation::Keywords, text);
}
std::u16string Document::GetCreator() const {
  return DocumentInformationDetail::GetText(m_core, &ADP::Dictionary_DocumentInformation::Creator);
}
void Document::SetCreator(const std::u16string& text) {
  DocumentInformationDetail::SetText(m_core, &ADP::Dictionary_DocumentInformation::Creator, text);
}

Date Document::GetCreationDate() const {
  return DocumentInformationDetail::GetDate(m_core, &ADP::Dictionary_DocumentInformation::CreationDate);
}
// SetText writes only the member it is given, so setting a title or author through this class does
// not itself put a new value here.
Date Document::GetModDate() const {
  return DocumentInformationDetail::GetDate(m_core, &ADP::Dictionary_DocumentInformation::ModDate);
}

// The enum keyword is needed because the dictionary has a data member of the same name, which
// hides the type in ordinary lookup. The state is returned as stored, with no error for an unset
// one.
enum ADP::Dictionary_DocumentInformation::Trapped Document::GetTrapped() const {
  return DocumentInformationDetail::InfoOf(m_core)->Trapped;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
