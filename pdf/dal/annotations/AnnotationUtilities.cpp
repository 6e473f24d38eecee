#include "pdf/dal/annotations/AnnotationUtilities.h"

#include "pdf/dal/annotations/AnnotationHelpers.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/Page.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace AnnotationUtilitiesDetail {

typedef ADP::Dictionary_Annotation A;


bool IsStateModelText(const A& a) { return a.Subtype == A::Subtype::Text && !a.text.StateModel.IsEmpty(); }

// Marks the holder of the page's list: the list when it is an object of its
// own, else the page.
void MarkList(const PagePtrADP& page) {
  if (page->Annots.IsIndirect())
    page->Annots.MarkModified();
  else
    page.MarkModified();
}

// The object that holds the page's list: the list when it is an object of
// its own, else the page.
const ADP::Memory::SwapablePtrBase& ListOwner(const PagePtrADP& page) {
  if (page->Annots.IsIndirect())
    return page->Annots;
  return page;
}

enum class Relation { Reply, StateReply, Subordinate };

void Collect(const PagePtrADP& page, const AnnotationPtrADP& annotation, std::vector<AnnotationPtrADP>& out,
             Relation relation) {
  const ADP::Memory::AutoLockPtr pinPage(page);
  const ADP::Memory::AutoLockPtr pinList(page->Annots);
  const auto& list = *page->Annots;
  out.reserve(list.size());
  for (const auto& entry : list) {
    if (entry.second.IsEmpty())
      continue;
    const A& a = *entry.second;
    if (!(a.markup.IRT == annotation) || !A::IsMarkup(a.Subtype))
      continue;
    bool match = false;
    switch (relation) {
    case Relation::Reply: match = AnnotIsReply(entry.second); break;
    case Relation::StateReply: match = AnnotIsStateReply(entry.second); break;
    case Relation::Subordinate: match = AnnotIsGroupSubordinate(entry.second); break;
    }
    if (match)
      out.push_back(entry.second);
  }
}

} // namespace AnnotationUtilitiesDetail

using namespace AnnotationUtilitiesDetail;
using namespace AnnotationHelpers;

bool AnnotIsMarkup(AnnotationPtrADP annotation) {
  if (annotation.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  return A::IsMarkup(annotation->Subtype);
}

bool AnnotIsTextMarkup(AnnotationPtrADP annotation) {
  if (annotation.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  const int32_t s = static_cast<int32_t>(annotation->Subtype);
  return s >= 8 && s <= 11;
}

bool AnnotIsReply(AnnotationPtrADP annotation) {
  if (annotation.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  const A& a = *annotation;
  if (!A::IsMarkup(a.Subtype) || IsStateModelText(a) || a.markup.IRT.IsEmpty())
    return false;
  return a.markup.RT == A::Markup::RT::R;
}

bool AnnotIsStateReply(AnnotationPtrADP annotation) {
  if (annotation.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  const A& a = *annotation;
  if (!IsStateModelText(a) || a.markup.IRT.IsEmpty())
    return false;
  return a.markup.RT == A::Markup::RT::R;
}

bool AnnotIsGroupSubordinate(AnnotationPtrADP annotation) {
  if (annotation.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  const A& a = *annotation;
  if (!A::IsMarkup(a.Subtype) || IsStateModelText(a) || a.markup.IRT.IsEmpty())
    return false;
  return a.markup.RT == A::Markup::RT::Group;
}

bool AnnotIsMarkupPopup(AnnotationPtrADP annotation) {
  if (annotation.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  const A& a = *annotation;
  return a.Subtype == A::Subtype::Popup && !a.popup.Parent.IsEmpty();
}

bool AnnotIsRoot(AnnotationPtrADP annotation) {
  if (annotation.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  const A& a = *annotation;
  if (A::IsMarkup(a.Subtype) && !a.markup.IRT.IsEmpty() && a.markup.RT == A::Markup::RT::R)
    return false;
  return !AnnotIsMarkupPopup(annotation);
}

bool AnnotIsNameUnique(PagePtrADP page, const std::wstring& name) {
  if (page.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (name.empty() || page->Annots.IsEmpty())
    return true;
  std::u16string text;
  KOB::WStrToU16(name, text);
  const ADP::Memory::AutoLockPtr pinList(page->Annots);
  for (const auto& entry : *page->Annots)
    if (!entry.second.IsEmpty() && !entry.second->NM.IsEmpty() && entry.second->NM->text == text)
      return false;
  return true;
}

void PageAddAnnot(PagePtrADP page, AnnotationPtrADP annotation) {
  if (page.IsEmpty() || annotation.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  PagePtrADP target = page;
  if (page->Annots.IsEmpty()) {
    page.MarkModified();
    target->Annots.New();
  } else {
    MarkList(page);
  }
  ADP::Dictionary_Page::AnnotationList::value_type item;
  item.second = annotation;
  target->Annots->push_back(item);
}

void PageAddAnnot(PagePtrADP page,
                  ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field> field) {
  if (page.IsEmpty() || field.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  PagePtrADP target = page;
  if (page->Annots.IsEmpty()) {
    page.MarkModified();
    target->Annots.New();
  } else {
    MarkList(page);
  }
  ADP::Dictionary_Page::AnnotationList::value_type item;
  item.first = field;
  target->Annots->push_back(item);
}

void PageRemoveAnnot(PagePtrADP page, AnnotationPtrADP annotation) {
  if (page.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (page->Annots.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  if (annotation.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  // The list's owner stays in memory for the walk.
  const ADP::Memory::AutoLockPtr pinOwner(ListOwner(page));
  auto& list = *PagePtrADP(page)->Annots;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->second == annotation) {
      MarkList(page);
      PagePtrADP(page)->Annots->erase(PagePtrADP(page)->Annots->begin() + (it - list.begin()));
      return;
    }
  }
  MUZ_THROW(ERR_OBJECT_NOT_FOUND);
}

void PageRemoveAnnot(PagePtrADP page,
                     ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field> field) {
  if (page.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (page->Annots.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  if (field.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  // The list's owner stays in memory for the walk.
  const ADP::Memory::AutoLockPtr pinOwner(ListOwner(page));
  auto& list = *PagePtrADP(page)->Annots;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->first == field) {
      MarkList(page);
      PagePtrADP(page)->Annots->erase(PagePtrADP(page)->Annots->begin() + (it - list.begin()));
      return;
    }
  }
  MUZ_THROW(ERR_OBJECT_NOT_FOUND);
}

bool AnnotationHelpers::PageHasAnnot(const PagePtrADP& page, const AnnotationPtrADP& annotation) {
  if (page.IsEmpty() || page->Annots.IsEmpty() || annotation.IsEmpty())
    return false;
  for (const auto& entry : *page->Annots)
    if (entry.second == annotation)
      return true;
  return false;
}

void AnnotAddPopup(Core::Ptr core, PagePtrADP page, AnnotationPtrADP annotation) {
  if (!core || page.IsEmpty() || annotation.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (!AnnotIsMarkup(annotation))
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(annotation->Subtype));
  if (!annotation->markup.Popup.IsEmpty())
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  const Page view(core, page);
  const RectAltUS media = view.GetMediaBox();
  const int32_t rotate = view.GetRotate();
  const double cx = (media.x1 + media.x2) * 0.5, cy = (media.y1 + media.y2) * 0.5;
  const double d = rotate % 180 == 0 ? media.x2 - media.x1 : media.y2 - media.y1;
  const double x = cx + d * 0.5;
  AnnotationPtrADP popup;
  popup.New();
  popup->Subtype = A::Subtype::Popup;
  popup->Rect[0] = x;
  popup->Rect[1] = cy - 50;
  popup->Rect[2] = x + 100;
  popup->Rect[3] = cy + 50;
  popup->F = static_cast<enum A::F>(28);
  popup->popup.Parent = annotation;
  popup->popup.Open = false;
  core->GetDocument().AddNewObject(popup);
  annotation.MarkModified();
  AnnotationPtrADP(annotation)->markup.Popup = popup;
  PageAddAnnot(page, popup);
}

void AnnotGetReplies(PagePtrADP page, AnnotationPtrADP annotation, std::vector<AnnotationPtrADP>& out) {
  out.clear();
  if (page.IsEmpty() || page->Annots.IsEmpty() || annotation.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  Collect(page, annotation, out, Relation::Reply);
}

void AnnotGetStateReplies(PagePtrADP page, AnnotationPtrADP annotation,
                          std::vector<AnnotationPtrADP>& out) {
  out.clear();
  if (page.IsEmpty() || page->Annots.IsEmpty() || annotation.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  Collect(page, annotation, out, Relation::StateReply);
}

void AnnotGetGroupSubordinates(PagePtrADP page, AnnotationPtrADP annotation,
                               std::vector<AnnotationPtrADP>& out) {
  out.clear();
  if (page.IsEmpty() || page->Annots.IsEmpty() || annotation.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  Collect(page, annotation, out, Relation::Subordinate);
}

bool AnnotationHelpers::AnnotIrtReaches(const AnnotationPtrADP& start, const AnnotationPtrADP& target) {
  std::unordered_set<ADP::Memory::SwapableRef*> seen;
  AnnotationPtrADP current = start;
  // A chain of /IRT links is walked once: a ring ends the walk.
  while (!current.IsEmpty() && seen.insert(current.GetRef()).second) {
    if (current == target)
      return true;
    if (!A::IsMarkup(current->Subtype))
      break;
    current = current->markup.IRT;
  }
  return false;
}

void AnnotDelete(Core::Ptr core, PagePtrADP page, AnnotationPtrADP annotation) {
  if (!core || page.IsEmpty() || annotation.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  // The collectors need the page's list; without one nothing is changed.
  if (page->Annots.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  typedef ADP::Memory::SwapableRef* Key;
  // The page's list read once: the replies, state replies and subordinates
  // of each annotation by the record their /IRT names, each in list order.
  std::unordered_map<Key, std::vector<AnnotationPtrADP>> replies, stateReplies, subordinatesOf;
  {
    const ADP::Memory::AutoLockPtr pinPage(page);
    const ADP::Memory::AutoLockPtr pinList(page->Annots);
    for (const auto& entry : *page->Annots) {
      if (entry.second.IsEmpty())
        continue;
      const A& a = *entry.second;
      if (!A::IsMarkup(a.Subtype) || a.markup.IRT.IsEmpty())
        continue;
      if (AnnotIsReply(entry.second))
        replies[a.markup.IRT.GetRef()].push_back(entry.second);
      else if (AnnotIsStateReply(entry.second))
        stateReplies[a.markup.IRT.GetRef()].push_back(entry.second);
      else if (AnnotIsGroupSubordinate(entry.second))
        subordinatesOf[a.markup.IRT.GetRef()].push_back(entry.second);
    }
  }
  // Every annotation that goes (the annotation, its pop-up, its replies and
  // state replies at any depth), found with an explicit stack and a visited
  // set: rings and long chains end, and nothing has changed yet when reading
  // fails. doomed is in the order the annotations go: each after its pop-up,
  // its replies and its state replies, the annotation itself last.
  struct Visit {
    AnnotationPtrADP node;
    std::vector<AnnotationPtrADP> next; // pop-up, replies, state replies
    size_t done = 0;
  };
  std::vector<AnnotationPtrADP> doomed, subordinates;
  std::unordered_set<Key> gone, detached;
  std::vector<Visit> stack;
  const auto enter = [&](const AnnotationPtrADP& node) {
    if (!gone.insert(node.GetRef()).second)
      return;
    Visit visit;
    visit.node = node;
    const A& a = *node;
    if (A::IsMarkup(a.Subtype) && !a.markup.Popup.IsEmpty())
      visit.next.push_back(a.markup.Popup);
    for (const auto* children : {&replies, &stateReplies}) {
      const auto found = children->find(node.GetRef());
      if (found != children->end())
        visit.next.insert(visit.next.end(), found->second.begin(), found->second.end());
    }
    const auto group = subordinatesOf.find(node.GetRef());
    if (group != subordinatesOf.end())
      for (const AnnotationPtrADP& s : group->second)
        if (detached.insert(s.GetRef()).second)
          subordinates.push_back(s);
    stack.push_back(std::move(visit));
  };
  enter(annotation);
  while (!stack.empty()) {
    Visit& top = stack.back();
    if (top.done == top.next.size()) {
      doomed.push_back(top.node);
      stack.pop_back();
      continue;
    }
    const AnnotationPtrADP child = top.next[top.done++];
    enter(child);
  }
  // Each annotation that goes leaves the page's list; one the page does not
  // list is refused as the list's removal refuses it, before anything changes.
  {
    std::unordered_set<Key> listed;
    for (const auto& entry : *page->Annots)
      if (!entry.second.IsEmpty())
        listed.insert(entry.second.GetRef());
    for (const AnnotationPtrADP& d : doomed)
      if (!listed.count(d.GetRef()))
        MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  }
  ADP::Document& document = core->GetDocument();
  // Direct dictionaries become objects of their own before the list changes,
  // so that the undo step can put them back.
  for (const auto& entry : *page->Annots) {
    if (!entry.second.IsEmpty() && !entry.second.IsIndirect() &&
        (gone.count(entry.second.GetRef()) || detached.count(entry.second.GetRef()))) {
      MarkList(page);
      document.AddNewObject(entry.second);
    }
  }
  // Subordinates that do not go themselves stay on the page, detached.
  for (const AnnotationPtrADP& s : subordinates) {
    if (gone.count(s.GetRef()))
      continue;
    s.MarkModified();
    AnnotationPtrADP(s)->markup.IRT = AnnotationPtrADP();
    AnnotationPtrADP(s)->markup.RT = A::Markup::RT::R;
  }
  // A parent that stays loses its pop-up link, whichever pop-up it names.
  const A& root = *annotation;
  if (root.Subtype == A::Subtype::Popup && !root.popup.Parent.IsEmpty() && !gone.count(root.popup.Parent.GetRef())) {
    const AnnotationPtrADP parent = root.popup.Parent;
    if (A::IsMarkup(parent->Subtype) && !parent->markup.Popup.IsEmpty()) {
      parent.MarkModified();
      AnnotationPtrADP(parent)->markup.Popup = AnnotationPtrADP();
    }
  }
  for (const AnnotationPtrADP& d : doomed) {
    d.MarkModified();
    AnnotationPtrADP g = d;
    if (A::IsMarkup(g->Subtype)) {
      g->markup.Popup = AnnotationPtrADP();
      g->markup.IRT = AnnotationPtrADP();
      g->markup.RT = A::Markup::RT::R;
    } else if (g->Subtype == A::Subtype::Popup) {
      g->popup.Parent = AnnotationPtrADP();
    }
  }
  // One pass takes every entry of each annotation that goes out of the list:
  // an entry left behind would name a deleted object, and every later walk of
  // the list would fail on it.
  MarkList(page);
  auto& list = *PagePtrADP(page)->Annots;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const ADP::Dictionary_Page::AnnotationList::value_type& entry) {
                              return !entry.second.IsEmpty() && gone.count(entry.second.GetRef()) != 0;
                            }),
             list.end());
  for (const AnnotationPtrADP& d : doomed)
    if (d.IsIndirect())
      document.DeleteObject(d);
}

std::wstring AnnotationHelpers::AnnotTextToWide(const ADP::Memory::SwapablePtr<ADP::TextString>& text) {
  std::wstring out;
  if (!text.IsEmpty())
    KOB::U16ToWStr(text->text, out);
  return out;
}

ADP::Memory::SwapablePtr<ADP::TextString> AnnotationHelpers::AnnotWideToText(const std::wstring& text) {
  ADP::Memory::SwapablePtr<ADP::TextString> out;
  out.New();
  KOB::WStrToU16(text, out->text);
  return out;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
