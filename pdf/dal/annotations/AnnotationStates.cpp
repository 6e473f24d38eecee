// Review and marked states of an annotation: the state replies that carry
// them, which of them is current, and setting a new state.
#include "pdf/dal/annotations/Annotation.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/TextString.h"
#include "pdf/dal/annotations/AnnotationUtilities.h"
#include "pdf/dal/annotations/AnnotationHelpers.h"
#include "pdf/dal/annotations/StickyNote.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace AnnotationStatesDetail {

typedef ADP::Dictionary_Annotation A;
typedef ADP::Memory::SwapableRef* Key;

const wchar_t* const MarkedTexts[] = {L"Marked", L"Unmarked"};
const wchar_t* const ReviewTexts[] = {L"Accepted", L"Rejected", L"Cancelled", L"Completed", L"None"};


// The /M of a reply; the no-date value when absent or unreadable.
Date DateOf(const AnnotationPtrADP& reply) {
  Date date;
  date.MakeInvalid();
  try {
    if (!reply->M_Date.IsEmpty())
      date = reply->M_Date;
    else if (!reply->M_TextString.IsEmpty())
      date = Date(AnnotationHelpers::AnnotTextToWide(reply->M_TextString));
  } catch (const KOB::Errors&) {
    date.MakeInvalid();
  }
  return date;
}

// Whether b is current over a (b comes later in the list).
bool LaterWins(const AnnotationPtrADP& a, const AnnotationPtrADP& b) {
  const Date da = DateOf(a), db = DateOf(b);
  if (!db.IsValid())
    return !da.IsValid();
  if (!da.IsValid())
    return true;
  try {
    return da <= db;
  } catch (const std::out_of_range&) {
    return true;
  } catch (const KOB::Errors&) {
    return true;
  }
}

AnnotationPtrADP Current(const std::vector<AnnotationPtrADP>& candidates) {
  AnnotationPtrADP best;
  for (const AnnotationPtrADP& c : candidates)
    if (best.IsEmpty() || LaterWins(best, c))
      best = c;
  return best;
}

// The state replies of every annotation of the page, by the record their
// /IRT names, in list order.
std::unordered_map<Key, std::vector<AnnotationPtrADP>> StateReplies(const PagePtrADP& page) {
  std::unordered_map<Key, std::vector<AnnotationPtrADP>> children;
  if (page.IsEmpty() || page->Annots.IsEmpty())
    return children;
  for (const auto& entry : *page->Annots)
    if (!entry.second.IsEmpty() && AnnotIsStateReply(entry.second))
      children[entry.second->markup.IRT.GetRef()].push_back(entry.second);
  return children;
}

bool HasModel(const AnnotationPtrADP& reply, const wchar_t* model) {
  return AnnotationHelpers::AnnotTextToWide(reply->text.StateModel) == model;
}

// The current reply of the tree below root; model null: either model. A
// direct reply with state replies below it counts through its current one.
// Post-order without recursion; a reply met again (a ring) counts as none.
AnnotationPtrADP DeepCurrent(const PagePtrADP& page, const AnnotationPtrADP& root, const wchar_t* model) {
  const auto children = StateReplies(page);
  std::unordered_map<Key, AnnotationPtrADP> result;
  std::unordered_set<Key> entered;
  std::vector<std::pair<AnnotationPtrADP, bool>> stack{{root, false}};
  while (!stack.empty()) {
    auto [node, expanded] = stack.back();
    stack.pop_back();
    const auto it = children.find(node.GetRef());
    if (!expanded) {
      if (!entered.insert(node.GetRef()).second)
        continue;
      stack.push_back({node, true});
      if (it != children.end())
        for (const AnnotationPtrADP& child : it->second)
          if (!entered.count(child.GetRef()))
            stack.push_back({child, false});
      continue;
    }
    std::vector<AnnotationPtrADP> candidates;
    if (it != children.end())
      for (const AnnotationPtrADP& child : it->second) {
        const auto below = result.find(child.GetRef());
        const AnnotationPtrADP c = below != result.end() && !below->second.IsEmpty() ? below->second : child;
        if (!model || HasModel(c, model))
          candidates.push_back(c);
      }
    result[node.GetRef()] = Current(candidates);
  }
  return result[root.GetRef()];
}

} // namespace AnnotationStatesDetail

using namespace AnnotationStatesDetail;

AnnotationPtrADP Annotation::GetMarkedStateAnnotADP(AnnotationPtrADP annot) const {
  if (annot.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  std::vector<AnnotationPtrADP> found;
  AnnotGetStateReplies(m_page, annot, found);
  std::vector<AnnotationPtrADP> candidates;
  for (const AnnotationPtrADP& c : found)
    if (HasModel(c, L"Marked"))
      candidates.push_back(c);
  return Current(candidates);
}

AnnotationPtrADP Annotation::GetReviewStateAnnotADP(AnnotationPtrADP annot) const {
  if (annot.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (m_page.IsEmpty() || m_page->Annots.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  return DeepCurrent(m_page, annot, L"Review");
}

AnnotationPtrADP Annotation::GetLatestStateAnnotADP(AnnotationPtrADP annot) const {
  if (annot.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (m_page.IsEmpty() || m_page->Annots.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  return DeepCurrent(m_page, annot, nullptr);
}

namespace AnnotationStatesDetail {

std::shared_ptr<StickyNote> NoteOf(const AnnotationPtrADP& reply, const PagePtrADP& page, const Core::Ptr& core) {
  if (reply.IsEmpty())
    return nullptr;
  return std::make_shared<StickyNote>(reply, page, core);
}

void RequireStateHolder(const AnnotationPtrADP& annotation) {
  if (!AnnotIsRoot(annotation) && !AnnotIsReply(annotation))
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
}

template <size_t N> int32_t StateIndex(const AnnotationPtrADP& reply, const wchar_t* const (&texts)[N], int32_t none) {
  if (reply.IsEmpty() || reply->text.State.IsEmpty())
    return none;
  const std::wstring state = AnnotationHelpers::AnnotTextToWide(reply->text.State);
  for (size_t i = 0; i < N; ++i)
    if (state == texts[i])
      return static_cast<int32_t>(i);
  MUZ_THROW(ERR_PDF_SYNTAX, state);
}

std::wstring Escape(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text)
    out += c == L'&' ? L"&amp;" : c == L'<' ? L"&lt;" : c == L'>' ? L"&gt;" : std::wstring(1, c);
  return out;
}

// Writes the keys a state change renews.
ADP::Memory::SwapablePtr<ADP::TextString> StateContents(const std::wstring& state, const std::wstring& user) {
  return AnnotationHelpers::AnnotWideToText(state + L" set by " + user);
}

ADP::Memory::SwapablePtr<ADP::TextString> StateRichText(const std::wstring& state, const std::wstring& user) {
  return AnnotationHelpers::AnnotWideToText(L"<?xml version=\"1.0\"?><body xmlns=\"http://www.w3.org/1999/xhtml\" "
                                            L"xmlns:xfa=\"http://www.xfa.org/schema/xfa-data/1.0/\" "
                                            L"xfa:APIVersion=\"Acrobat:15.17.0\" xfa:spec=\"2.0.2\" ><p>" +
                                            state + L" set by " + Escape(user) + L"</p></body>");
}

ADP::Memory::SwapablePtr<ADP::Date> StateNow() { return static_cast<ADP::Memory::SwapablePtr<ADP::Date>>(Date::Now()); }

void WriteState(A& reply, const std::wstring& state, const std::wstring& user) {
  reply.Contents = StateContents(state, user);
  reply.SetM(StateNow());
  reply.markup.T = AnnotationHelpers::AnnotWideToText(user);
  reply.SetRC(StateRichText(state, user));
  reply.text.State = AnnotationHelpers::AnnotWideToText(state);
}

} // namespace AnnotationStatesDetail

Annotation::StateMarked Annotation::GetStateMarked() const {
  Check();
  RequireStateHolder(m_annotation);
  return static_cast<StateMarked>(StateIndex(GetMarkedStateAnnotADP(m_annotation), MarkedTexts, Unmarked));
}

Annotation::StateReview Annotation::GetStateReview() const {
  Check();
  RequireStateHolder(m_annotation);
  return static_cast<StateReview>(StateIndex(GetReviewStateAnnotADP(m_annotation), ReviewTexts, None));
}

std::shared_ptr<StickyNote> Annotation::GetStateMarkedReply() const {
  Check();
  RequireStateHolder(m_annotation);
  return NoteOf(GetMarkedStateAnnotADP(m_annotation), m_page, m_core);
}

std::shared_ptr<StickyNote> Annotation::GetStateReviewReply() const {
  Check();
  RequireStateHolder(m_annotation);
  return NoteOf(GetReviewStateAnnotADP(m_annotation), m_page, m_core);
}

std::vector<std::shared_ptr<StickyNote>> Annotation::GetStateReplies() const {
  Check();
  if (!AnnotIsRoot(m_annotation) && !AnnotIsReply(m_annotation) && !AnnotIsStateReply(m_annotation))
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  if (m_page.IsEmpty() || m_page->Annots.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  std::vector<AnnotationPtrADP> found;
  AnnotGetStateReplies(m_page, m_annotation, found);
  std::vector<std::shared_ptr<StickyNote>> out;
  out.reserve(found.size());
  for (const AnnotationPtrADP& reply : found)
    out.push_back(NoteOf(reply, m_page, m_core));
  return out;
}

namespace AnnotationStatesDetail {

// A new state reply on the annotation's page, with its pop-up.
void AddStateReply(const Core::Ptr& core, const PagePtrADP& page, const AnnotationPtrADP& annotation,
                   const AnnotationPtrADP& target, const std::wstring& state, const wchar_t* model,
                   const std::wstring& user) {
  AnnotationPtrADP reply;
  reply.New();
  A& r = *reply;
  r.Subtype = A::Subtype::Text;
  r.Rect[0] = 100;
  r.Rect[1] = 82;
  r.Rect[2] = 118;
  r.Rect[3] = 100;
  r.Contents = StateContents(state, user);
  r.P = page;
  {
    // A generator made for this reply (version 4, RFC 4122 variant); the
    // narrow text of the UUID in UTF-16.
    boost::uuids::random_generator generator;
    r.NM.New();
    KOB::StrToU16(boost::uuids::to_string(generator()), r.NM->text, L'?');
  }
  r.SetM(StateNow());
  r.F = static_cast<enum A::F>(30);
  r.C = annotation->C;
  r.markup.T = AnnotationHelpers::AnnotWideToText(user);
  r.SetRC(StateRichText(state, user));
  r.markup.CreationDate = StateNow();
  r.markup.IRT = target;
  r.markup.Subj = AnnotationHelpers::AnnotWideToText(L"Sticky Note");
  r.markup.RT = A::Markup::RT::R;
  r.text.Name = "Comment";
  r.text.State = AnnotationHelpers::AnnotWideToText(state);
  r.text.StateModel = AnnotationHelpers::AnnotWideToText(model);
  core->GetDocument().AddNewObject(reply);
  PageAddAnnot(page, reply);
  AnnotAddPopup(core, page, reply);
}

} // namespace AnnotationStatesDetail

void Annotation::SetStateMarked(StateMarked state, const std::wstring& user) {
  Check();
  RequireStateHolder(m_annotation);
  if (state == GetStateMarked())
    return;
  const AnnotationPtrADP current = GetMarkedStateAnnotADP(m_annotation);
  if (state != Marked && state != Unmarked)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(state));
  if (!m_annotation.IsIndirect())
    Modify();
  if (!current.IsEmpty() && current->markup.IRT == m_annotation) {
    current.MarkModified();
    WriteState(*AnnotationPtrADP(current), MarkedTexts[state], user);
    return;
  }
  if (state == Unmarked)
    MUZ_THROW(ERR_INCONSISTENCY);
  AddStateReply(m_core, m_page, m_annotation, m_annotation, MarkedTexts[state], L"Marked", user);
}

void Annotation::SetStateReview(StateReview state, const std::wstring& user) {
  Check();
  RequireStateHolder(m_annotation);
  if (state == GetStateReview())
    return;
  AnnotationPtrADP target = GetLatestStateAnnotADP(m_annotation);
  if (target.IsEmpty())
    target = m_annotation;
  if (state < Accepted || state > None)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(state));
  if (!m_annotation.IsIndirect())
    Modify();
  AddStateReply(m_core, m_page, m_annotation, target, ReviewTexts[state], L"Review", user);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
