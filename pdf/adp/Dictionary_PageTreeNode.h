#pragma once
// An inner node of the page tree (/Type /Pages): its parent, its kids (nodes
// or pages, in order), the number of pages beneath it and the attributes its
// pages may inherit. Inheritance and walking the tree are the callers' work;
// the node keeps only its own values.
//
// The node is recognised by the page tree's rule (GetDictionaryType), not by
// /Type alone: a /Type /Page with direct kids is a node, a /Type /Pages with
// /Contents is a page, and a dictionary without a usable /Type is a node
// when it has /Kids (a page otherwise). Kids that are neither are kept as read; an edited Kids
// array never gains null kids. A /Count that cannot be right (negative, more
// pages than the file has objects, fewer than the node's own page kids) is
// recounted from the kids when the node is written.
#include "pdf/adp/Array2.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Dictionary_Page;
class Dictionary_Resource;
class Integer;
class Rectangle;

class Dictionary_PageTreeNode : public TypedDictionary {
public:
  typedef Array2<Memory::SwapablePtr<Dictionary_PageTreeNode>, Memory::SwapablePtr<Dictionary_Page>> KidList;

  Dictionary_PageTreeNode();
  // "MUZ::ERR_INCONSISTENCY" unless the page tree classifies the dictionary
  // as a node; "MUZ::ERR_PDF_OBJECT_DAMAGED" without /Kids or /Count;
  // "MUZ::ERR_PDF_SYNTAX" for a /Kids that is not an array or a /Count that
  // is not a number; "MUZ::ERR_PDF_STRUCTURE" for a kid both a node and a page.
  Dictionary_PageTreeNode(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_PageTreeNode() override;

  // For typed pointers: a dictionary the page tree classifies as a node.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  // The modelled keys, with /Count recounted when it cannot be right.
  COS::ObjectPtr SaveSerialize() const override;

  // True when Count cannot be the number of pages beneath the node.
  bool IsCountImplausible() const;
  // The number of pages beneath the node counted through its kids (a kid
  // node's own /Count when plausible, else its kids in turn; a kid that
  // cannot be loaded counts nothing). Cycles and depth are bounded.
  uint32_t CountPages() const;

  Memory::SwapablePtr<Dictionary_PageTreeNode> Parent;
  KidList Kids;       // one item per element of /Kids; an item with neither side set is an element kept as read
  uint32_t Count = 0; // the low 32 bits of /Count as read
  Memory::SwapablePtr<Dictionary_Resource> Resources;
  Memory::SwapablePtr<Rectangle> MediaBox;
  Memory::SwapablePtr<Rectangle> CropBox;
  Memory::SwapablePtr<Integer> Rotate;

private:
  friend struct Dictionary_PageTreeNodeAccess;
  std::vector<COS::ConstObjectPtr> m_kidsAsRead; // the elements of /Kids as read
  uint32_t m_countAsRead = 0;
  bool m_countAsReadImplausible = false;
};

typedef Memory::SwapablePtr<Dictionary_PageTreeNode> Dictionary_PageTreeNodePtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
