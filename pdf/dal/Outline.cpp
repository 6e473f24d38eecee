#include "pdf/dal/Outline.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/Destination.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_Outline.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/TextString.h"
#include "pdf/dal/Action.h"

#include <cstdint>
#include <unordered_set>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace OutlineDetail {

typedef ADP::Memory::SwapablePtr<ADP::Dictionary_Outline> ItemPtr;

// Longest chain of kids followed.
constexpr size_t kMaxKids = 1000000;

bool HasCount(const ItemPtr& item) { return !item->Count.IsEmpty(); }
int64_t CountOf(const ItemPtr& item) { return item->Count.IsEmpty() ? 0 : item->Count->value; }
void SetCount(ItemPtr item, int64_t count) {
  item->Count = ADP::Memory::SwapablePtr<ADP::Integer>(new ADP::Integer(count));
}
uint64_t Magnitude(int64_t value) {
  return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

} // namespace OutlineDetail

Outline::Outline(ADP::Memory::SwapablePtr<ADP::Dictionary_Outline> outline, Core::Ptr core)
    : m_outline(std::move(outline)), m_core(std::move(core)) {
  if (m_outline.IsEmpty() || !m_core)
    MUZ_THROW(ERR_WRONG_PARAM);
}

Outline::~Outline() {}

void Outline::Check() const {
  if (m_outline.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
}

void Outline::CheckItem() const {
  Check();
  if (IsRoot())
    MUZ_THROW(ERR_INCONSISTENCY);
}

bool Outline::IsRoot() const {
  const auto& catalog = m_core->GetCatalog();
  return !catalog.IsEmpty() && catalog->Outlines == m_outline;
}

std::vector<ADP::Memory::SwapablePtr<ADP::Dictionary_Outline>> Outline::Chain() const {
  std::vector<OutlineDetail::ItemPtr> chain;
  std::unordered_set<const void*> seen;
  seen.insert(m_outline.GetRef());
  for (OutlineDetail::ItemPtr item = m_outline->First; !item.IsEmpty() && chain.size() < OutlineDetail::kMaxKids;
       item = item->Next) {
    if (!seen.insert(item.GetRef()).second)
      break; // a chain that loops back ends where it starts repeating
    chain.push_back(item);
  }
  return chain;
}

std::vector<ADP::Memory::SwapablePtr<ADP::Dictionary_Outline>> Outline::Kids() const {
  using namespace OutlineDetail;
  if (!HasCount(m_outline))
    return IsRoot() ? Chain() : std::vector<ItemPtr>();
  if (CountOf(m_outline) != 0 && m_outline->First.IsEmpty())
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
  return Chain();
}

size_t Outline::GetKidsNum() const { return Kids().size(); }

Outline::Ptr Outline::GetKid(size_t index) const {
  if (!OutlineDetail::HasCount(m_outline) && !IsRoot())
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  const std::vector<OutlineDetail::ItemPtr> kids = Kids();
  if (index >= kids.size())
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<uint64_t>(index));
  return std::make_shared<Outline>(kids[index], m_core);
}

void Outline::GetKids(std::vector<Ptr>& kids) const {
  kids.clear();
  for (const OutlineDetail::ItemPtr& item : Kids())
    kids.push_back(std::make_shared<Outline>(item, m_core));
}

Outline::Ptr Outline::InsertKid(size_t position, const std::wstring& title, Destination::Ptr destination) {
  using namespace OutlineDetail;
  Check();
  const std::vector<ItemPtr> kids = Kids();
  if (position > kids.size())
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<uint64_t>(position));
  if (!destination)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (destination->IsRemote())
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  ItemPtr item;
  item.New();
  item->Title = ADP::Memory::SwapablePtr<ADP::TextString>(new ADP::TextString(KOB::WStrToU16(title)));
  item->Parent = m_outline;
  destination->MakeADPObjects(item->Dest_Destination, item->Dest_Name, item->Dest_ByteString);
  ItemPtr previous = position > 0 ? kids[position - 1] : ItemPtr();
  ItemPtr next = position < kids.size() ? kids[position] : ItemPtr();
  if (!previous.IsEmpty()) {
    previous.MarkModified();
    previous->Next = item;
    item->Prev = previous;
  }
  if (!next.IsEmpty()) {
    next.MarkModified();
    next->Prev = item;
    item->Next = next;
  }
  m_core->GetDocument().AddNewObject(item);
  m_outline.MarkModified();
  if (position == 0)
    m_outline->First = item;
  if (position == kids.size())
    m_outline->Last = item;
  // One entry more under this item. An item without a count gets one, or
  // its kids would not be listed: the root opens, a new list below an item
  // starts closed; so does a count of 0.
  const int64_t count = CountOf(m_outline);
  if (count > 0)
    SetCount(m_outline, count < INT64_MAX ? count + 1 : count);
  else if (count < 0)
    SetCount(m_outline, count > INT64_MIN ? count - 1 : count);
  else
    SetCount(m_outline, IsRoot() ? 1 : -1);
  return std::make_shared<Outline>(item, m_core);
}

void Outline::RemoveKid(size_t index) {
  using namespace OutlineDetail;
  Check();
  const std::vector<ItemPtr> kids = Kids();
  if (index >= kids.size())
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<uint64_t>(index));
  const ItemPtr kid = kids[index];
  ItemPtr previous = index > 0 ? kids[index - 1] : ItemPtr();
  ItemPtr next = index + 1 < kids.size() ? kids[index + 1] : ItemPtr();
  if (!previous.IsEmpty()) {
    previous.MarkModified();
    previous->Next = next;
  }
  if (!next.IsEmpty()) {
    next.MarkModified();
    next->Prev = previous;
  }
  if (index == 0) {
    m_outline.MarkModified();
    m_outline->First = next;
  }
  if (index + 1 == kids.size()) {
    m_outline.MarkModified();
    m_outline->Last = previous;
  }
  // The kid stood for itself and the entries it showed; only this item's
  // count follows.
  if (!HasCount(m_outline))
    return; // the countless root
  const int64_t shown = CountOf(kid) > 0 ? CountOf(kid) : 0;
  const uint64_t leaving = 1 + static_cast<uint64_t>(shown);
  const int64_t count = CountOf(m_outline);
  if (count == 0)
    return;
  if (shown > 0 && Magnitude(count) < leaving)
    MUZ_THROW(ERR_PDF_STRUCTURE, static_cast<long long>(count));
  m_outline.MarkModified();
  SetCount(m_outline, count > 0 ? static_cast<int64_t>(static_cast<uint64_t>(count) - leaving)
                                : static_cast<int64_t>(static_cast<uint64_t>(count) + leaving));
}

bool Outline::IsOpen() const {
  Check();
  return OutlineDetail::CountOf(m_outline) > 0;
}

void Outline::SetOpen(bool open) {
  using namespace OutlineDetail;
  Check();
  if (IsOpen() == open)
    return;
  if (!HasCount(m_outline))
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  const int64_t count = CountOf(m_outline);
  m_outline.MarkModified();
  SetCount(m_outline, count == INT64_MIN ? INT64_MAX : -count);
}

Outline::Ptr Outline::GetParent() const {
  CheckItem();
  const OutlineDetail::ItemPtr parent = m_outline->Parent;
  if (parent.IsEmpty())
    MUZ_THROW(ERR_PDF_STRUCTURE);
  const auto& catalog = m_core->GetCatalog();
  if (!catalog.IsEmpty() && catalog->Outlines == parent)
    return Ptr();
  return std::make_shared<Outline>(parent, m_core);
}

size_t Outline::GetPos() const {
  CheckItem();
  const OutlineDetail::ItemPtr parent = m_outline->Parent;
  if (parent.IsEmpty())
    MUZ_THROW(ERR_PDF_STRUCTURE);
  const std::vector<OutlineDetail::ItemPtr> chain = Outline(parent, m_core).Chain();
  for (size_t i = 0; i < chain.size(); ++i)
    if (chain[i] == m_outline)
      return i;
  MUZ_THROW(ERR_PDF_STRUCTURE);
}

std::wstring Outline::GetTitle() const {
  CheckItem();
  if (m_outline->Title.IsEmpty())
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
  return KOB::U16ToWStr(m_outline->Title->text);
}

void Outline::SetTitle(const std::wstring& title) {
  CheckItem();
  ADP::Memory::SwapablePtr<ADP::TextString> text(new ADP::TextString(KOB::WStrToU16(title)));
  m_outline.MarkModified();
  m_outline->Title = text;
}

Destination::Ptr Outline::GetDestination() const {
  CheckItem();
  const ADP::Dictionary_Outline& item = *m_outline;
  if (!item.Dest_Destination.IsEmpty())
    return std::make_shared<Destination>(false, item.Dest_Destination, m_core);
  if (!item.Dest_Name.IsEmpty())
    return std::make_shared<Destination>(false, item.Dest_Name, m_core);
  if (!item.Dest_ByteString.IsEmpty())
    return std::make_shared<Destination>(false, item.Dest_ByteString, m_core);
  if (!item.A.IsEmpty())
    return Destination::Ptr();
  MUZ_THROW(ERR_PDF_STRUCTURE);
}

void Outline::SetDestination(Destination::Ptr destination) {
  CheckItem();
  if (!destination)
    MUZ_THROW(ERR_WRONG_PARAM);
  ADP::Memory::SwapablePtr<ADP::Destination> array;
  ADP::Memory::SwapablePtr<ADP::Name> name;
  ADP::Memory::SwapablePtr<ADP::ByteString> bytes;
  destination->MakeADPObjects(array, name, bytes);
  m_outline.MarkModified();
  ADP::Dictionary_Outline& item = *m_outline;
  item.Dest_Destination = array;
  item.Dest_Name = name;
  item.Dest_ByteString = bytes;
  item.A = ADP::Memory::SwapablePtr<ADP::Dictionary_Action>();
}

std::shared_ptr<Action> Outline::GetAction() const {
  CheckItem();
  const ADP::Dictionary_Outline& item = *m_outline;
  if (!item.A.IsEmpty())
    return Action::Create(item.A, m_core);
  if (!item.Dest_Destination.IsEmpty() || !item.Dest_Name.IsEmpty() || !item.Dest_ByteString.IsEmpty())
    return std::shared_ptr<Action>();
  MUZ_THROW(ERR_PDF_STRUCTURE);
}

void Outline::SetAction(std::shared_ptr<Action> action) {
  CheckItem();
  if (!action)
    MUZ_THROW(ERR_WRONG_PARAM);
  const ADP::Memory::SwapablePtr<ADP::Dictionary_Action> dictionary = action->MakeADPObject();
  m_outline.MarkModified();
  ADP::Dictionary_Outline& item = *m_outline;
  item.Dest_Destination = ADP::Memory::SwapablePtr<ADP::Destination>();
  item.Dest_Name = ADP::Memory::SwapablePtr<ADP::Name>();
  item.Dest_ByteString = ADP::Memory::SwapablePtr<ADP::ByteString>();
  item.A = dictionary;
}

bool Outline::IsItalic() const {
  CheckItem();
  return (m_outline->F & 1u) != 0;
}

bool Outline::IsBold() const {
  CheckItem();
  return (m_outline->F & 2u) != 0;
}

void Outline::SetFlag(uint32_t bit, bool on) {
  CheckItem();
  const uint32_t flags = on ? (m_outline->F | bit) : (m_outline->F & ~bit);
  if (flags == m_outline->F)
    return;
  m_outline.MarkModified();
  m_outline->F = flags;
}

void Outline::SetItalic(bool italic) { SetFlag(1u, italic); }
void Outline::SetBold(bool bold) { SetFlag(2u, bold); }

void Outline::GetColor(std::vector<double>& color) const {
  CheckItem();
  color.assign(3, 0.0);
  const std::vector<double>& stored = m_outline->C;
  if (stored.empty())
    return;
  if (stored.size() != 3)
    MUZ_THROW(ERR_PDF_SYNTAX, static_cast<uint64_t>(stored.size()));
  color = stored;
}

void Outline::SetColor(const std::vector<double>& color) {
  CheckItem();
  if (!color.empty() && color.size() != 3)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<uint64_t>(color.size()));
  std::vector<double> current;
  GetColor(current);
  const bool black = color.empty() || (color[0] == 0 && color[1] == 0 && color[2] == 0);
  if ((black && current == std::vector<double>(3, 0.0)) || (!color.empty() && color == current))
    return;
  m_outline.MarkModified();
  m_outline->C = black ? std::vector<double>() : color;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
