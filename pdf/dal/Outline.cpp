#include "pdf/dal/Outline.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/Destination.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_Outline.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/TextString.h"

#include <unordered_set>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace OutlineDetail {

typedef ADP::Memory::SwapablePtr<ADP::Dictionary_Outline> ItemPtr;

bool HasCount(const ItemPtr& item) { return !item->Count.IsEmpty(); }
int64_t CountOf(const ItemPtr& item) { return item->Count.IsEmpty() ? 0 : item->Count->value; }
void SetCount(ItemPtr item, int64_t count) {
  item->Count = ADP::Memory::SwapablePtr<ADP::Integer>(new ADP::Integer(count));
}

} // namespace OutlineDetail

Outline::Outline(ADP::Memory::SwapablePtr<ADP::Dictionary_Outline> outline, Core::Ptr core)
    : m_outline(std::move(outline)), m_core(std::move(core)) {}

void Outline::CheckItem() const {
  if (m_outline.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
}

bool Outline::IsRoot() const {
  CheckItem();
  if (m_core && !m_core->GetCatalog().IsEmpty())
    return m_core->GetCatalog()->Outlines == m_outline;
  return m_outline->Parent.IsEmpty() && m_outline->Title.IsEmpty();
}

std::u16string Outline::GetTitle() const {
  CheckItem();
  return m_outline->Title.IsEmpty() ? std::u16string() : m_outline->Title->text;
}

std::vector<ADP::Memory::SwapablePtr<ADP::Dictionary_Outline>> Outline::Chain() const {
  CheckItem();
  std::vector<OutlineDetail::ItemPtr> chain;
  std::unordered_set<const void*> seen;
  seen.insert(m_outline.GetRef());
  for (OutlineDetail::ItemPtr item = m_outline->First; !item.IsEmpty() && chain.size() < MaxKids; item = item->Next) {
    if (!seen.insert(item.GetRef()).second)
      break; // a chain that loops back ends where it starts repeating
    chain.push_back(item);
  }
  return chain;
}

void Outline::GetKids(std::vector<Ptr>& kids) const {
  kids.clear();
  for (const OutlineDetail::ItemPtr& item : Chain())
    kids.push_back(std::make_shared<Outline>(item, m_core));
}

Outline::Ptr Outline::GetKid(size_t index) const {
  const std::vector<OutlineDetail::ItemPtr> chain = Chain();
  if (index >= chain.size())
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<uint64_t>(index));
  return std::make_shared<Outline>(chain[index], m_core);
}

size_t Outline::GetKidsNum() const { return Chain().size(); }

void Outline::RemoveKid(size_t index) {
  using namespace OutlineDetail;
  const std::vector<ItemPtr> chain = Chain();
  if (index >= chain.size())
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<uint64_t>(index));
  ItemPtr kid = chain[index];
  ItemPtr previous = index > 0 ? chain[index - 1] : ItemPtr();
  ItemPtr next = index + 1 < chain.size() ? chain[index + 1] : ItemPtr();
  m_outline.MarkModified();
  kid.MarkModified();
  if (!previous.IsEmpty()) {
    previous.MarkModified();
    previous->Next = next;
  } else {
    m_outline->First = next;
  }
  if (!next.IsEmpty()) {
    next.MarkModified();
    next->Prev = previous;
  } else {
    m_outline->Last = previous;
  }
  kid->Prev = ItemPtr();
  kid->Next = ItemPtr();
  // A Count-less item shows no count to keep right.
  if (HasCount(m_outline)) {
    const int64_t leaving = 1 + (CountOf(kid) > 0 ? CountOf(kid) : 0);
    const int64_t count = CountOf(m_outline);
    if (count > 0)
      SetCount(m_outline, count > leaving ? count - leaving : 0);
    else if (count < 0)
      SetCount(m_outline, -count > leaving ? count + leaving : 0);
  }
}

Outline::Ptr Outline::InsertKid(size_t index, const std::wstring& title, Destination::ConstPtr destination) {
  using namespace OutlineDetail;
  if (!m_core)
    MUZ_THROW(ERR_WRONG_PARAM);
  const std::vector<ItemPtr> chain = Chain();
  if (index > chain.size())
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<uint64_t>(index));
  const bool root = IsRoot();
  ItemPtr item;
  item.New();
  item->Title = ADP::Memory::SwapablePtr<ADP::TextString>(new ADP::TextString(KOB::WStrToU16(title)));
  item->Parent = m_outline;
  if (destination) {
    if (!destination->IsNamed())
      item->Dest_Destination = destination->MakeADPObjectD();
    else if (destination->IsNameString())
      item->Dest_ByteString = ADP::Memory::SwapablePtr<ADP::ByteString>(new ADP::ByteString(destination->GetName()));
    else
      item->Dest_Name = ADP::Memory::SwapablePtr<ADP::Name>(new ADP::Name(destination->GetName()));
  }
  ItemPtr previous = index > 0 ? chain[index - 1] : ItemPtr();
  ItemPtr next = index < chain.size() ? chain[index] : ItemPtr();
  item->Prev = previous;
  item->Next = next;
  m_core->GetDocument().AddNewObject(item);
  m_outline.MarkModified();
  if (!previous.IsEmpty()) {
    previous.MarkModified();
    previous->Next = item;
  } else {
    m_outline->First = item;
  }
  if (!next.IsEmpty()) {
    next.MarkModified();
    next->Prev = item;
  } else {
    m_outline->Last = item;
  }
  const int64_t count = CountOf(m_outline);
  const int64_t kids = static_cast<int64_t>(chain.size()) + 1;
  if (count > 0)
    SetCount(m_outline, count + 1);
  else if (count < 0)
    SetCount(m_outline, count - 1);
  else
    SetCount(m_outline, root ? kids : -kids); // a new list opens at the root, closed below it
  return std::make_shared<Outline>(item, m_core);
}

bool Outline::IsOpen() const {
  CheckItem();
  return OutlineDetail::CountOf(m_outline) > 0;
}

void Outline::SetOpen(bool open) {
  CheckItem();
  if (IsOpen() == open)
    return;
  if (!OutlineDetail::HasCount(m_outline))
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  m_outline.MarkModified();
  OutlineDetail::SetCount(m_outline, -OutlineDetail::CountOf(m_outline));
}

bool Outline::HasTarget() const {
  CheckItem();
  const ADP::Dictionary_Outline& item = *m_outline;
  return !item.Dest_Destination.IsEmpty() || !item.Dest_Name.IsEmpty() || !item.Dest_ByteString.IsEmpty() ||
         !item.A.IsEmpty();
}

Destination::Ptr Outline::GetDestination() const {
  CheckItem();
  if (IsRoot())
    MUZ_THROW(ERR_INCONSISTENCY);
  const ADP::Dictionary_Outline& item = *m_outline;
  if (!item.Dest_Destination.IsEmpty())
    return std::make_shared<Destination>(false, item.Dest_Destination, m_core);
  if (!item.Dest_Name.IsEmpty() && !item.Dest_Name->text.empty())
    return std::make_shared<Destination>(item.Dest_Name->text, false, m_core);
  if (!item.Dest_ByteString.IsEmpty() && !item.Dest_ByteString->bytes.empty())
    return std::make_shared<Destination>(item.Dest_ByteString->bytes, true, m_core);
  if (!item.A.IsEmpty())
    return Destination::Ptr();
  MUZ_THROW(ERR_PDF_STRUCTURE);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
