#pragma once
// An outline item (bookmark), or the document's outline root, over its
// typed dictionary. A handle caches nothing: every call reads the
// dictionaries afresh.
//
// Kids are always the First/Next chain, with or without /Count. /Count only
// carries the open state and the number of entries shown: positive when the
// item is open, negative when closed, its magnitude the entries that opening
// it shows. Inserting and removing keep it right on the item and on every
// ancestor that shows the change; a new root opens, so that the first
// bookmark a user adds is seen, and a new list below an item starts closed.
//
// Damaged files: a chain that comes back to an item already met, or longer
// than MaxKids, ends there; parent walks stop after MaxDepth levels or at an
// item met again.
#include "pdf/adp/memory/SwapablePtr.h"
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
  // Deepest parent chain followed.
  static constexpr size_t MaxDepth = 1024;

  // "MUZ::ERR_WRONG_PARAM" for an empty dictionary or core.
  Outline(ADP::Memory::SwapablePtr<ADP::Dictionary_Outline> outline, Core::Ptr core);
  virtual ~Outline();

  const ADP::Memory::SwapablePtr<ADP::Dictionary_Outline>& GetADPObject() const { return m_outline; }
  // True for the catalog's outline root.
  bool IsRoot() const;

  // ---- kids (root and items) ----
  size_t GetKidsNum() const;
  // "MUZ::ERR_WRONG_PARAM" (index) for an index not below the kid count.
  Ptr GetKid(size_t index) const;
  // The kids in chain order (list cleared first).
  void GetKids(std::vector<Ptr>& kids) const;
  // A new item with the title and destination at position (0 to the kid
  // count). "MUZ::ERR_WRONG_PARAM" for a position above the count or an
  // empty destination; "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" for a remote
  // destination. The new item is an indirect object.
  Ptr InsertKid(size_t position, const std::wstring& title, Destination::ConstPtr destination);
  // Unlinks the kid; it and its subtree stay in the file, unreachable.
  // "MUZ::ERR_WRONG_PARAM" (index) for an index not below the kid count.
  void RemoveKid(size_t index);
  // Open when /Count is above 0. Opening an item without /Count is
  // "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION"; a /Count of 0 stays 0. The
  // ancestors' counts follow the entries shown or hidden.
  bool IsOpen() const;
  void SetOpen(bool open);

  // ---- items only ("MUZ::ERR_INCONSISTENCY" on the root) ----
  // Empty for a top-level item. "MUZ::ERR_PDF_STRUCTURE" without /Parent.
  Ptr GetParent() const;
  // Position among the parent's kids. "MUZ::ERR_PDF_STRUCTURE" without
  // /Parent or when the parent's chain does not hold the item.
  size_t GetPos() const;
  // "MUZ::ERR_PDF_OBJECT_DAMAGED" without /Title.
  std::wstring GetTitle() const;
  void SetTitle(const std::wstring& title);
  // The destination of /Dest; empty when the item has an action instead;
  // "MUZ::ERR_PDF_STRUCTURE" with neither.
  Destination::Ptr GetDestination() const;
  // Replaces /Dest and /A. "MUZ::ERR_WRONG_PARAM" for an empty pointer.
  void SetDestination(Destination::ConstPtr destination);
  // The action of /A; empty when the item has a destination instead;
  // "MUZ::ERR_PDF_STRUCTURE" with neither.
  std::shared_ptr<Action> GetAction() const;
  // Replaces /A and /Dest. "MUZ::ERR_WRONG_PARAM" for an empty pointer.
  void SetAction(std::shared_ptr<const Action> action);
  bool IsItalic() const;
  void SetItalic(bool italic);
  bool IsBold() const;
  void SetBold(bool bold);
  // (0, 0, 0) without /C. "MUZ::ERR_PDF_SYNTAX" (count) for a /C of other
  // than 3 numbers; setting: "MUZ::ERR_WRONG_PARAM" (size) for a size other
  // than 0 or 3; black or empty removes /C.
  void GetColor(std::vector<double>& color) const;
  void SetColor(const std::vector<double>& color);

  // True when the item has a /Dest or an /A.
  bool HasTarget() const;

private:
  void Check() const;
  void CheckItem() const;
  // The kids along the chain, stopping at a revisit or after MaxKids.
  std::vector<ADP::Memory::SwapablePtr<ADP::Dictionary_Outline>> Chain() const;
  // Adds delta to the entries under this item that opening it shows, and
  // to each ancestor's while the change is shown there.
  void AdjustCounts(int64_t delta, bool newList);
  void SetFlag(uint32_t bit, bool on);

  ADP::Memory::SwapablePtr<ADP::Dictionary_Outline> m_outline;
  Core::Ptr m_core;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
