// Copying pages between documents: every object a listed page reaches is
// transferred once under new numbers, except the other pages, the page tree,
// the catalog and the information dictionary (references to them become
// null); the attributes the page inherited in its old tree are written into
// the copy, which then takes its place in this document's tree and page list.
#include "common/ProgressReporter.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_DocumentInformation.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_PageTreeNode.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/adp/memory/Swapable.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/InheritedAttributes.h"
#include "pdf/dal/PageTree.h"

#include <algorithm>
#include <unordered_set>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace DocumentCopyPagesDetail {

typedef ADP::Memory::SwapablePtr<ADP::Memory::Swapable> AnyPtr;
typedef ADP::Memory::SwapablePtr<ADP::Dictionary_Page> PagePtr;
typedef ADP::Memory::SwapablePtr<ADP::Dictionary_PageTreeNode> NodePtr;
typedef ADP::Memory::SwapablePtr<ADP::Rectangle> RectanglePtr;

// What a listed page inherits (each set only when the page lacks the key).
struct InheritedAttrs {
  PagePtr page;
  ADP::Memory::SwapablePtr<ADP::Dictionary_Resource> resources;
  RectanglePtr mediaBox;
  RectanglePtr cropBox;
  ADP::Memory::SwapablePtr<ADP::Integer> rotate;
};

size_t IndexOf(const std::vector<AnyPtr>& list, const ADP::Memory::RefPtr& object) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == object)
      return i;
  return list.size();
}

RectanglePtr CopyRectangle(const ADP::Rectangle& box) {
  return RectanglePtr(new ADP::Rectangle(box.left, box.bottom, box.right, box.top));
}

} // namespace DocumentCopyPagesDetail

void Document::CopyPagesFrom(ConstPtr source, std::vector<unsigned int> pages, uint32_t position,
                             KOB::ProgressMonitor* monitor) {
  using namespace DocumentCopyPagesDetail;
  if (!source)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (pages.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  Core::PagesADP& destinationPages = m_core->GetPages();
  if (position == 0 || position > destinationPages.size() + 1)
    MUZ_THROW(ERR_WRONG_PARAM, position);
  m_core->RequirePermission(Core::PermissionAssemble | Core::PermissionModify);
  // Copying out of a document is extraction.
  source->GetCore()->RequirePermission(Core::PermissionCopy | Core::PermissionExtract);

  KOB::ProgressReporter main(monitor, 0, 7);
  std::sort(pages.begin(), pages.end());
  pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
  const Core::Ptr sourceCore = source->GetCore();
  const Core::PagesADP& sourcePages = sourceCore->GetPages();
  if (pages.front() == 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (pages.back() > sourcePages.size())
    MUZ_THROW(ERR_WRONG_PARAM, pages.back());

  ++main;

  // Collect the roots and what each listed page inherits.
  std::vector<AnyPtr> excluded;
  std::vector<AnyPtr> roots;
  std::vector<InheritedAttrs> records;
  std::vector<ADP::Memory::ObjRepPtr> copies;
  roots.reserve(pages.size());
  copies.reserve(pages.size());
  records.reserve(pages.size());
  std::unordered_set<const void*> excludedSet;
  {
    KOB::ProgressReporter collecting(monitor, 0, static_cast<int64_t>(pages.size()));
    size_t listed = 0;
    for (size_t i = 1; i <= sourcePages.size(); ++i) {
      const PagePtr& page = sourcePages[i - 1];
      if (!std::binary_search(pages.begin(), pages.end(), static_cast<unsigned int>(i))) {
        if (excludedSet.insert(page.GetRef()).second)
          excluded.push_back(AnyPtr(page));
        continue;
      }
      roots.push_back(AnyPtr(page));
      InheritedAttrs record;
      record.page = page;
      // The ancestors stay behind; the /Parent walk is bounded and stops at a
      // node met before.
      std::unordered_set<const void*> chain;
      for (NodePtr node = page->Parent; node && chain.size() <= Core::MaxPageTreeDepth; node = NodePtr(node->Parent)) {
        if (!chain.insert(node.GetRef()).second)
          break;
        if (excludedSet.insert(node.GetRef()).second)
          excluded.push_back(AnyPtr(node));
      }
      if (!page->Resources) {
        record.resources = GetInheritedResources(page);
        if (record.resources && IndexOf(roots, record.resources) == roots.size())
          roots.push_back(AnyPtr(record.resources));
      }
      if (!page->MediaBox)
        record.mediaBox = GetInheritedMediaBox(page);
      if (!page->CropBox)
        record.cropBox = GetInheritedCropBox(page);
      if (!page->Rotate)
        record.rotate = GetInheritedRotate(page);
      records.push_back(record);
      collecting.SetProgress(static_cast<int64_t>(++listed));
    }
  }
  if (sourceCore->GetCatalog() && excludedSet.insert(sourceCore->GetCatalog().GetRef()).second)
    excluded.push_back(AnyPtr(sourceCore->GetCatalog()));
  if (sourceCore->GetInfo() && excludedSet.insert(sourceCore->GetInfo().GetRef()).second)
    excluded.push_back(AnyPtr(sourceCore->GetInfo()));
  ++main;
  main.SetEnabled(false);

  // Transfer.
  m_core->GetDocument().TransferObjs(sourceCore->GetDocument(), excluded, roots, copies, monitor);
  if (copies.size() != roots.size())
    MUZ_THROW(ERR_INCONSISTENCY);
  ++main;

  // Complete the copies with what their pages inherited.
  Core::PagesADP newPages;
  newPages.reserve(records.size());
  {
    KOB::ProgressReporter completing(monitor, 0, static_cast<int64_t>(records.size()));
    completing.SetEnabled(false);
    for (const InheritedAttrs& record : records) {
      const size_t index = IndexOf(roots, record.page);
      if (index >= copies.size() || !copies[index])
        MUZ_THROW(ERR_INCONSISTENCY);
      PagePtr copy(copies[index]);
      if (!copy->Resources && record.resources) {
        const size_t resourceIndex = IndexOf(roots, record.resources);
        if (resourceIndex >= copies.size() || !copies[resourceIndex])
          MUZ_THROW(ERR_INCONSISTENCY);
        copy->Resources = ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>(copies[resourceIndex]);
      }
      if (!copy->MediaBox)
        copy->MediaBox = record.mediaBox ? CopyRectangle(*record.mediaBox)
                                         : RectanglePtr(new ADP::Rectangle(0.0, 0.0, 612.0, 792.0));
      if (!copy->CropBox)
        copy->CropBox = CopyRectangle(record.cropBox ? *record.cropBox : *copy->MediaBox);
      if (!copy->Rotate)
        copy->Rotate =
            ADP::Memory::SwapablePtr<ADP::Integer>(new ADP::Integer(record.rotate ? record.rotate->value : 0));
      newPages.push_back(copy);
      completing.SetProgress(static_cast<int64_t>(newPages.size()));
    }
  }
  ++main;

  // Place the copies in the tree and the page list.
  // The place in this tree, found before the tree changes. Pages found by a
  // scan of a damaged file get a tree first; a page missing from its
  // parent's kids is refused rather than leave copies outside the tree.
  m_core->EnsurePageTree();
  NodePtr parent;
  size_t kidPosition = 0;
  if (destinationPages.empty()) {
    ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> catalog = m_core->GetCatalog();
    if (!catalog || !catalog->Pages)
      MUZ_THROW(ERR_INCONSISTENCY);
    parent = catalog->Pages;
    kidPosition = parent->Kids.size();
  } else if (position == 1 || position == destinationPages.size() + 1) {
    const bool append = position != 1;
    const PagePtr& neighbour = append ? destinationPages.back() : destinationPages.front();
    parent = neighbour->Parent;
    if (!parent) {
      const COS::ObjID id = neighbour.GetObjID();
      MUZ_THROW(ERR_PDF_STRUCTURE, id.number, id.generation, L"page without a parent");
    }
    kidPosition = append ? parent->Kids.size() : 0;
  } else {
    const PagePtr& neighbour = destinationPages[position - 1];
    parent = neighbour->Parent;
    const int64_t found = parent ? FindKid(parent, neighbour) : -1;
    if (found < 0) {
      const COS::ObjID id = neighbour.GetObjID();
      MUZ_THROW(ERR_PDF_STRUCTURE, id.number, id.generation, L"page not among its parent's kids");
    }
    kidPosition = static_cast<size_t>(found);
  }
  parent.MarkModified();
  ADP::Dictionary_PageTreeNode::KidList& kids = parent->Kids;
  for (size_t i = 0; i < newPages.size(); ++i)
    kids.insert(kids.begin() + static_cast<std::ptrdiff_t>(kidPosition + i),
                ADP::Dictionary_PageTreeNode::KidList::value_type{NodePtr(), newPages[i]});
  destinationPages.insert(destinationPages.begin() + static_cast<std::ptrdiff_t>(position - 1), newPages.begin(),
                          newPages.end());
  ++main;
  for (PagePtr& copy : newPages)
    copy->Parent = parent;
  ++main;
  UpdatePageTreeCounts(m_core, static_cast<int32_t>(newPages.size()), parent, NodePtr());
  ++main;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
