#pragma once
// An outline item (bookmark), or the document's outline root, over its
// typed dictionary. Kids are the First/Next chain. Count keeps the number of
// visible descendants: positive when the item is open, negative when closed.
//
// Damaged files: a chain that comes back to an item already met, or longer
// than MaxKids, ends there (listing) or is "MUZ::ERR_PDF_STRUCTURE"
// (positional access beyond the end). A root without /Count still lists its
// kids from the chain; only opening and closing need a Count.
#include "pdf/dal/Core.h"
#include "pdf/dal/Destination.h"

#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Dictionary_Outline;
} // namespace ADP

namespace DAL {

class Action;

class Outline {
public:
  typedef std::shared_ptr<Outline> Ptr;
  typedef std::shared_ptr<const Outline> ConstPtr;

  // Longest chain of kids followed.
  static constexpr size_t MaxKids = 1000000;

  Outline(ADP::Memory::SwapablePtr<ADP::Dictionary_Outline> outline, Core::Ptr core);

  const ADP::Memory::SwapablePtr<ADP::Dictionary_Outline>& GetADPObject() const { return m_outline; }
  // True for the catalog's outline root.
  bool IsRoot() const;
  // The title; empty for the root or an item without one.
  std::u16string GetTitle() const;

  // The kids in First/Next order (list cleared first).
  void GetKids(std::vector<Ptr>& kids) const;
  // "MUZ::ERR_WRONG_PARAM" (index) for an index not below the kid count.
  Ptr GetKid(size_t index) const;
  size_t GetKidsNum() const;
  // Unlinks the kid from the chain and adjusts this item's Count by the
  // entries that leave the view (the ancestors' Counts are not changed).
  // "MUZ::ERR_WRONG_PARAM" (index) for an index not below the kid count.
  void RemoveKid(size_t index);
  // Inserts a new item with the title and destination at index (0 to the
  // kid count) and returns it; this item's Count grows by one when open or
  // without Count, shrinks by one when closed. The new item is an indirect
  // object. "MUZ::ERR_WRONG_PARAM" for an index above the kid count.
  Ptr InsertKid(size_t index, const std::wstring& title, Destination::ConstPtr destination);

  // "MUZ::ERR_OBJECT_NOT_FOUND" for an empty item. False without Count.
  bool IsOpen() const;
  // Negates Count when the state changes; "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION"
  // without Count.
  void SetOpen(bool open);

  // The destination of /Dest; empty when the item has an action instead.
  // "MUZ::ERR_PDF_STRUCTURE" for an item with neither, "MUZ::ERR_INCONSISTENCY"
  // on the root, "MUZ::ERR_OBJECT_NOT_FOUND" on an empty item.
  Destination::Ptr GetDestination() const;
  // True when the item has a /Dest or an /A (an item with neither is skipped
  // by the walks that look for targets).
  bool HasTarget() const;

private:
  void CheckItem() const;
  // The kids along the chain, stopping at a revisit or after MaxKids.
  std::vector<ADP::Memory::SwapablePtr<ADP::Dictionary_Outline>> Chain() const;

  ADP::Memory::SwapablePtr<ADP::Dictionary_Outline> m_outline;
  Core::Ptr m_core;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
