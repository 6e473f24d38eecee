#pragma once
// An outline item (bookmark), or the document's outline root, over its
// typed dictionary. A handle caches nothing: every call reads the
// dictionaries afresh.
//
// Kids are the First/Next chain of an item that has /Count; an item without
// /Count has none. The sign of /Count is the open state. Inserting gives the
// item a /Count when it had none (the root opens, so that the first bookmark
// a user adds is seen; a new list below an item starts closed) and one more
// entry; removing moves it toward zero by the entries that leave. The counts
// of the ancestors stay as they are.
//
// The root may lack /Count: the PDF standard leaves it out when no entry is
// open, so its chain is its kids all the same.
//
// Damaged files: a chain that comes back to an item already met, or longer
// than a million items, ends there.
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

  // "MUZ::ERR_WRONG_PARAM" for an empty dictionary or core.
  Outline(ADP::Memory::SwapablePtr<ADP::Dictionary_Outline> outline, Core::Ptr core);
  virtual ~Outline();

  // ---- kids (root and items) ----
  // "MUZ::ERR_PDF_OBJECT_DAMAGED" for a /Count other than 0 without /First.
  size_t GetKidsNum() const;
  // "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" for an item without /Count;
  // "MUZ::ERR_WRONG_PARAM" (index) for an index not below the kid count.
  Ptr GetKid(size_t index) const;
  // The kids in chain order (list cleared first).
  void GetKids(std::vector<Ptr>& kids) const;
  // A new item with the title and destination at position (0 to the kid
  // count). "MUZ::ERR_WRONG_PARAM" for a position above the count or an
  // empty destination; "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" for a remote
  // destination. The new item is an indirect object.
  Ptr InsertKid(size_t position, const std::wstring& title, Destination::Ptr destination);
  // Unlinks the kid; it and its subtree stay in the file, unreachable.
  // "MUZ::ERR_WRONG_PARAM" (index) for an index not below the kid count;
  // "MUZ::ERR_PDF_STRUCTURE" (this /Count) when the kid's open entries are
  // more than this /Count holds (the kid is unlinked by then).
  void RemoveKid(size_t index);
  // Open when /Count is above 0. Opening an item without /Count is
  // "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION"; a /Count of 0 stays 0.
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
  void SetDestination(Destination::Ptr destination);
  // The action of /A; empty when the item has a destination instead;
  // "MUZ::ERR_PDF_STRUCTURE" with neither.
  std::shared_ptr<Action> GetAction() const;
  // Replaces /A and /Dest. "MUZ::ERR_WRONG_PARAM" for an empty pointer.
  void SetAction(std::shared_ptr<Action> action);
  bool IsItalic() const;
  void SetItalic(bool italic);
  bool IsBold() const;
  void SetBold(bool bold);
  // (0, 0, 0) without /C. "MUZ::ERR_PDF_SYNTAX" (count) for a /C of other
  // than 3 numbers; setting: "MUZ::ERR_WRONG_PARAM" (size) for a size other
  // than 0 or 3; black or empty removes /C.
  void GetColor(std::vector<double>& color) const;
  void SetColor(const std::vector<double>& color);

private:
  void Check() const;
  void CheckItem() const;
  bool IsRoot() const;
  // The kids along the chain from /First whatever /Count says, stopping at a
  // revisit or after a million.
  std::vector<ADP::Memory::SwapablePtr<ADP::Dictionary_Outline>> Chain() const;
  // The chain when the item lists kids: none without /Count (but for the
  // root), "MUZ::ERR_PDF_OBJECT_DAMAGED" for a /Count other than 0 without
  // /First.
  std::vector<ADP::Memory::SwapablePtr<ADP::Dictionary_Outline>> Kids() const;
  void SetFlag(uint32_t bit, bool on);

  ADP::Memory::SwapablePtr<ADP::Dictionary_Outline> m_outline;
  Core::Ptr m_core;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
