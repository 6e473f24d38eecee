#pragma once
// A page's effective inheritable attributes: its own value, else that of the
// nearest ancestor in the page tree that has one. The results share the value
// found (a change through them changes the page or node holding it); only the
// default media box is a new object. Reading records nothing for undo. The
// /Parent walk stops at Core::MaxPageTreeDepth levels and at a node met
// twice (a damaged file), as if the root had been reached.
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Dictionary_Page;
class Dictionary_PageTreeNode;
class Dictionary_Resource;
class Rectangle;
class Integer;
} // namespace ADP

namespace DAL {

typedef ADP::Memory::SwapablePtr<ADP::Dictionary_Page> PagePtrADP;
typedef ADP::Memory::SwapablePtr<ADP::Dictionary_PageTreeNode> PageTreeNodePtrADP;

// Empty when no ancestor has /Resources.
ADP::Memory::SwapablePtr<ADP::Dictionary_Resource> GetInheritedResources(const PagePtrADP& page);
ADP::Memory::SwapablePtr<ADP::Dictionary_Resource> GetInheritedResources(const PageTreeNodePtrADP& node);
// A new direct rectangle [0 0 612 792] (reals) when no ancestor has /MediaBox.
ADP::Memory::SwapablePtr<ADP::Rectangle> GetInheritedMediaBox(const PagePtrADP& page);
ADP::Memory::SwapablePtr<ADP::Rectangle> GetInheritedMediaBox(const PageTreeNodePtrADP& node);
// Empty when no ancestor has /CropBox (not derived from the media box here).
ADP::Memory::SwapablePtr<ADP::Rectangle> GetInheritedCropBox(const PagePtrADP& page);
ADP::Memory::SwapablePtr<ADP::Rectangle> GetInheritedCropBox(const PageTreeNodePtrADP& node);
// Empty when no ancestor has /Rotate.
ADP::Memory::SwapablePtr<ADP::Integer> GetInheritedRotate(const PagePtrADP& page);
ADP::Memory::SwapablePtr<ADP::Integer> GetInheritedRotate(const PageTreeNodePtrADP& node);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
