/*
 * Finds the value of an inheritable page attribute by climbing the page tree. Each attribute has a
 * pair of overloads: the page one looks at the page itself and then passes its parent to the node
 * one, which runs the shared Walk with a small function that picks the member. Walk yields an
 * empty pointer when it finds nothing, and the media box functions alone replace that by a
 * default.
 */
#include "pdf/dal/InheritedAttributes.h"
#include "common/Errors.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_PageTreeNode.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/dal/Core.h"

#include <unordered_set>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace InheritedAttributesDetail {

// The member of the nearest node, from node upwards, for which get gives a
// set pointer. A loop in the /Parent chain or a chain deeper than the tree
// bound ends the walk as the root would.
template <class T, class Get> ADP::Memory::SwapablePtr<T> Walk(const PageTreeNodePtrADP& node, Get get) {
  // Nodes are told apart by the address of their object; the set also serves as the level counter.
  std::unordered_set<const void*> seen;
  PageTreeNodePtrADP current = node;
  // The test runs before the insertion, so at most Core::MaxPageTreeDepth + 1 nodes are looked at,
  // the starting one included.
  while (current && seen.size() <= Core::MaxPageTreeDepth) {
    if (!seen.insert(current.GetRef()).second)
      break;
    // Covers reading the attribute as well as the parent: an error in either ends the walk with an
    // empty result, even if a higher node has a value.
    try {
      const ADP::Memory::SwapablePtr<T>& value = get(*current);
      if (value)
        return value;
      current = current->Parent;
    } catch (const KOB::Errors&) {
      break; // a /Parent that cannot be read ends the chain as the root would
    }
  }
  return ADP::Memory::SwapablePtr<T>();
}

ADP::Memory::SwapablePtr<ADP::Rectangle> DefaultMediaBox() {
  // Made anew on each call and attached to no node, so changing it does not alter the document.
  return ADP::Memory::SwapablePtr<ADP::Rectangle>(new ADP::Rectangle(0.0, 0.0, 612.0, 792.0));
}

} // namespace InheritedAttributesDetail

ADP::Memory::SwapablePtr<ADP::Dictionary_Resource> GetInheritedResources(const PageTreeNodePtrADP& node) {
  // The function returns a reference, so Walk tests the node's own pointer and copies it only when
  // it is the result.
  return InheritedAttributesDetail::Walk<ADP::Dictionary_Resource>(
      node, [](const ADP::Dictionary_PageTreeNode& n) -> const auto& { return n.Resources; });
}

ADP::Memory::SwapablePtr<ADP::Dictionary_Resource> GetInheritedResources(const PagePtrADP& page) {
  if (!page)
    return ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>();
  // The page is read outside Walk's try block, so an error raised here reaches the caller.
  if (page->Resources)
    return page->Resources;
  return GetInheritedResources(page->Parent);
}

ADP::Memory::SwapablePtr<ADP::Rectangle> GetInheritedMediaBox(const PageTreeNodePtrADP& node) {
  ADP::Memory::SwapablePtr<ADP::Rectangle> found = InheritedAttributesDetail::Walk<ADP::Rectangle>(
      node, [](const ADP::Dictionary_PageTreeNode& n) -> const auto& { return n.MediaBox; });
  // The default is applied here, after the whole chain has been searched, and so serves the page
  // overload too.
  return found ? found : InheritedAttributesDetail::DefaultMediaBox();
}

ADP::Memory::SwapablePtr<ADP::Rectangle> GetInheritedMediaBox(const PagePtrADP& page) {
  // Without a page the default box is returned, where the other attributes give an empty pointer.
  if (!page)
    return InheritedAttributesDetail::DefaultMediaBox();
  if (page->MediaBox)
    return page->MediaBox;
  return GetInheritedMediaBox(page->Parent);
}

ADP::Memory::SwapablePtr<ADP::Rectangle> GetInheritedCropBox(const PageTreeNodePtrADP& node) {
  return InheritedAttributesDetail::Walk<ADP::Rectangle>(
      node, [](const ADP::Dictionary_PageTreeNode& n) -> const auto& { return n.CropBox; });
}

ADP::Memory::SwapablePtr<ADP::Rectangle> GetInheritedCropBox(const PagePtrADP& page) {
  if (!page)
    return ADP::Memory::SwapablePtr<ADP::Rectangle>();
  if (page->CropBox)
    return page->CropBox;
  return GetInheritedCropBox(page->Parent);
}

ADP::Memory::SwapablePtr<ADP::Integer> GetInheritedRotate(const PageTreeNodePtrADP& node) {
  // Walk asks whether the pointer is set, not what number it holds: a node with /Rotate 0 ends the
  // search and hides a 90 further up.
  return InheritedAttributesDetail::Walk<ADP::Integer>(
      node, [](const ADP::Dictionary_PageTreeNode& n) -> const auto& { return n.Rotate; });
}

ADP::Memory::SwapablePtr<ADP::Integer> GetInheritedRotate(const PagePtrADP& page) {
  if (!page)
    return ADP::Memory::SwapablePtr<ADP::Integer>();
  if (page->Rotate)
    return page->Rotate;
  return GetInheritedRotate(page->Parent);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
