// Adding, deleting and moving pages: each keeps the page tree and the core's
// page list in step, marks every node and page before it changes it, and
// leaves its changes in the undo step the caller opened.
#include "pdf/Raise.h"
#include "pdf/adp/Array.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_InteractiveForm.h"
#include "pdf/adp/Dictionary_Outline.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_PageTreeNode.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/Stream_XObject_Image.h"
#include "pdf/adp/Stream_XObject_PostScript.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "pdf/dal/Action.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/GoToAction.h"
#include "pdf/dal/InheritedAttributes.h"
#include "pdf/dal/Outline.h"
#include "pdf/dal/PageTree.h"
#include "pdf/dal/ResourceNames.h"
#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/annotations/AnnotationUtilities.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace DocumentPagesDetail {

typedef ADP::Memory::SwapablePtr<ADP::Dictionary_Page> PagePtr;
typedef ADP::Memory::SwapablePtr<ADP::Dictionary_PageTreeNode> NodePtr;
typedef ADP::Dictionary_PageTreeNode::KidList::value_type KidItem;

constexpr uint32_t PageEditPermissions = Core::PermissionAssemble | Core::PermissionModify;
// Deepest form XObject nesting followed here.
constexpr size_t MaxFormDepth = 32;

KidItem PageItem(const PagePtr& page) { return KidItem{NodePtr(), page}; }

[[noreturn]] void RaiseNotListed(const PagePtr& page) {
  const COS::ObjID id = page.GetObjID();
  MUZ_THROW(ERR_PDF_STRUCTURE, id.number, id.generation, L"page not among its parent's kids");
}

// The node whose Kids holds page: its /Parent when that lists it, else the
// node found by a bounded walk from the root (a damaged /Parent); empty when
// no node lists the page.
NodePtr HolderOf(const Core& core, const PagePtr& page) {
  NodePtr parent = page->Parent;
  if (parent && FindKid(parent, page) >= 0)
    return parent;
  if (!core.GetCatalog() || !core.GetCatalog()->Pages)
    return NodePtr();
  std::vector<std::pair<NodePtr, size_t>> stack{{core.GetCatalog()->Pages, 0}};
  std::unordered_set<const void*> seen{core.GetCatalog()->Pages.GetRef()};
  while (!stack.empty()) {
    const NodePtr node = stack.back().first;
    const size_t depth = stack.back().second;
    stack.pop_back();
    if (FindKid(node, page) >= 0)
      return node;
    if (depth >= Core::MaxPageTreeDepth)
      continue;
    for (const KidItem& item : node->Kids)
      if (!item.first.IsEmpty() && seen.insert(item.first.GetRef()).second)
        stack.emplace_back(item.first, depth + 1);
  }
  return NodePtr();
}

// ---- signed documents keep their signed revision ----

bool IsSigned(const Core& core) {
  const ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog>& catalog = core.GetCatalog();
  if (!catalog || !catalog->AcroForm)
    return false;
  try {
    return (catalog->AcroForm->SigFlags & 1u) != 0;
  } catch (const KOB::Errors&) {
    return false;
  }
}

// ---- outline items that point at a deleted page ----

// The page number an outline item leads to: through its destination, or a
// GoTo action's; 0 when it leads to no page of this document or cannot be
// judged (such an item is kept).
uint32_t TargetPage(const Outline& item) {
  try {
    if (const Destination::Ptr destination = item.GetDestination())
      return destination->GetPageNo();
    const Action::Ptr action = item.GetAction();
    if (action) {
      if (const GoToAction* goTo = dynamic_cast<const GoToAction*>(action.get()))
        if (const Destination::ConstPtr destination = goTo->GetDestination())
          return destination->GetPageNo();
    }
  } catch (const KOB::Errors&) {
    // An item with neither destination nor action, or one whose target
    // cannot be resolved, is not the deleted page's: it stays.
  }
  return 0;
}

typedef ADP::Memory::SwapablePtr<ADP::Dictionary_Outline> OutlineItemPtr;

// The dictionary of kid index: the handle's kids are the First/Next chain.
OutlineItemPtr KidDictionary(const OutlineItemPtr& parent, size_t index) {
  OutlineItemPtr kid = parent->First;
  for (size_t k = 0; k < index && !kid.IsEmpty(); ++k)
    kid = kid->Next;
  return kid;
}

// Removes the items under item (whose dictionary is dictionary) that point
// at page pageNo, depth first; an item whose kids all went is then judged by
// its own target.
void CleanOutline(Outline& item, const OutlineItemPtr& dictionary, uint32_t pageNo, size_t depth,
                  std::unordered_set<const void*>& seen) {
  if (depth > Core::MaxPageTreeDepth)
    return;
  size_t i = 0;
  while (i < item.GetKidsNum()) {
    const Outline::Ptr kid = item.GetKid(i);
    const OutlineItemPtr kidDictionary = KidDictionary(dictionary, i);
    if (kidDictionary.IsEmpty() || !seen.insert(kidDictionary.GetRef()).second) {
      ++i; // an item reached twice (a looping chain) is judged once
      continue;
    }
    if (kid->GetKidsNum() > 0)
      CleanOutline(*kid, kidDictionary, pageNo, depth + 1, seen);
    if (kid->GetKidsNum() == 0 && TargetPage(*kid) == pageNo)
      item.RemoveKid(i);
    else
      ++i;
  }
}

// ---- objects a deleted page takes with it ----

// Reads the current form of an object (stream data left out); null when it
// cannot be read.
COS::ConstObjectPtr Read(ADP::Document& document, const COS::ObjID& id) {
  COS::ObjectPtr result;
  if (!document.GetCOSObjectSkeleton(id, result).empty())
    return nullptr;
  return result;
}

COS::ConstObjectPtr Resolve(ADP::Document& document, const COS::ConstObjectPtr& value) {
  if (value && value->type == COS::Object::Type::Reference)
    return Read(document, value->id);
  return value;
}

void AddReference(const COS::ConstObjectPtr& value, std::vector<COS::ObjID>& candidates) {
  if (value && value->type == COS::Object::Type::Reference)
    candidates.push_back(value->id);
}

// Candidates from a resource dictionary: the dictionary and its /XObject
// dictionary when indirect, every XObject, and for a form XObject what its
// own resources hold.
void CollectResources(ADP::Document& document, const COS::ConstObjectPtr& resources,
                      std::vector<COS::ObjID>& candidates, std::unordered_set<COS::ObjNo>& seen, size_t depth) {
  if (depth > MaxFormDepth)
    return;
  AddReference(resources, candidates);
  const COS::ConstObjectPtr dictionary = Resolve(document, resources);
  if (!dictionary || dictionary->type != COS::Object::Type::Dictionary)
    return;
  const COS::ConstObjectPtr xobjects = dictionary->dictionary.Get("XObject");
  AddReference(xobjects, candidates);
  const COS::ConstObjectPtr entries = Resolve(document, xobjects);
  if (!entries || entries->type != COS::Object::Type::Dictionary)
    return;
  for (uint64_t i = 0; i < entries->dictionary.Size(); ++i) {
    const COS::ConstObjectPtr value = entries->dictionary[i].value;
    if (!value || value->type != COS::Object::Type::Reference || !seen.insert(value->id.number).second)
      continue;
    candidates.push_back(value->id);
    const COS::ConstObjectPtr xobject = Read(document, value->id);
    if (!xobject || xobject->type != COS::Object::Type::Stream)
      continue;
    const COS::ConstObjectPtr subtype = xobject->dictionary.Get("Subtype");
    if (subtype && subtype->type == COS::Object::Type::Name && subtype->text == "Form")
      CollectResources(document, xobject->dictionary.Get("Resources"), candidates, seen, depth + 1);
  }
}

void CollectReferences(const COS::Object& object, const COS::ObjID& from,
                       std::unordered_map<COS::ObjNo, std::vector<COS::ObjNo>>& referrers,
                       const std::unordered_set<COS::ObjNo>& wanted, size_t depth) {
  if (depth > 512)
    return;
  switch (object.type) {
  case COS::Object::Type::Reference:
    if (wanted.count(object.id.number))
      referrers[object.id.number].push_back(from.number);
    break;
  case COS::Object::Type::Array:
    for (const auto& element : object.array)
      if (element)
        CollectReferences(*element, from, referrers, wanted, depth + 1);
    break;
  case COS::Object::Type::Dictionary:
  case COS::Object::Type::Stream:
    for (uint64_t i = 0; i < object.dictionary.Size(); ++i)
      if (object.dictionary[i].value)
        CollectReferences(*object.dictionary[i].value, from, referrers, wanted, depth + 1);
    break;
  default: break;
  }
}

// The object numbers, among the page's content streams and the XObjects its
// own resources reach (with the containers between them), of those that
// nothing outside the page and the objects going with it refers to: an
// image another page or form draws too stays.
std::unordered_set<COS::ObjNo> Unshared(Core& core, const PagePtr& page) {
  std::unordered_set<COS::ObjNo> going;
  ADP::Document& document = core.GetDocument();
  const COS::ObjID pageID = page.GetObjID();
  const COS::ConstObjectPtr pageObject = Read(document, pageID);
  if (!pageObject || pageObject->type != COS::Object::Type::Dictionary)
    return going;
  std::vector<COS::ObjID> candidates;
  const COS::ConstObjectPtr contents = pageObject->dictionary.Get("Contents");
  AddReference(contents, candidates);
  const COS::ConstObjectPtr contentList = Resolve(document, contents);
  if (contentList && contentList->type == COS::Object::Type::Array)
    for (const auto& element : contentList->array)
      AddReference(element, candidates);
  std::unordered_set<COS::ObjNo> seen;
  CollectResources(document, pageObject->dictionary.Get("Resources"), candidates, seen, 0);
  if (candidates.empty())
    return going;

  // Who refers to each candidate, over every object of the document.
  std::unordered_set<COS::ObjNo> wanted;
  for (const COS::ObjID& id : candidates)
    wanted.insert(id.number);
  std::unordered_map<COS::ObjNo, std::vector<COS::ObjNo>> referrers;
  std::vector<COS::ObjID> ids;
  document.GetCOSDocument().GetExistingIndirectObjects(ids, 0, 0);
  for (const COS::ObjID& id : ids) {
    const COS::ConstObjectPtr object = Read(document, id);
    if (object)
      CollectReferences(*object, id, referrers, wanted, 0);
  }

  // A candidate goes when every object referring to it goes too.
  going.insert(pageID.number);
  std::vector<bool> deletable(candidates.size(), false);
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t i = 0; i < candidates.size(); ++i) {
      if (deletable[i])
        continue;
      bool onlyGoing = true;
      for (COS::ObjNo from : referrers[candidates[i].number])
        if (!going.count(from)) {
          onlyGoing = false;
          break;
        }
      if (onlyGoing) {
        deletable[i] = true;
        going.insert(candidates[i].number);
        changed = true;
      }
    }
  }
  going.erase(pageID.number);
  return going;
}

bool Goes(const ADP::Memory::SwapablePtrBase& pointer, const std::unordered_set<COS::ObjNo>& going) {
  return pointer.IsIndirect() && going.count(pointer.GetObjID().number) != 0;
}

// True when form and every XObject it reaches go: a form holding something
// that stays is kept whole, since its deletion takes all it reaches.
bool FormGoesWhole(const FormPtrADP& form, const std::unordered_set<COS::ObjNo>& going,
                   std::unordered_set<COS::ObjNo>& seen, size_t depth) {
  if (!Goes(form, going) || depth > MaxFormDepth)
    return false;
  if (!seen.insert(form.GetObjID().number).second)
    return true;
  const ADP::Memory::SwapablePtr<ADP::Dictionary_Resource> resources = form->Resources;
  if (resources.IsEmpty())
    return true;
  for (const auto& entry : resources->XObject.items1)
    if (!entry.second.IsEmpty() && !Goes(entry.second, going))
      return false;
  for (const auto& entry : resources->XObject.items2)
    if (!entry.second.IsEmpty() && !Goes(entry.second, going))
      return false;
  for (const auto& entry : resources->XObject.items3)
    if (!entry.second.IsEmpty() && !FormGoesWhole(entry.second, going, seen, depth + 1))
      return false;
  return true;
}

// The page's content streams, and the XObjects named in its own resources
// with what their forms use; inherited resources are not looked at.
void DeleteContents(const Core::Ptr& core, const PagePtr& page) {
  const std::unordered_set<COS::ObjNo> going = Unshared(*core, page);
  ADP::Document& document = core->GetDocument();
  if (page->Contents_Array) {
    for (const ADP::Memory::SwapablePtr<ADP::Stream>& stream : *page->Contents_Array)
      if (!stream.IsEmpty() && Goes(stream, going))
        document.DeleteObject(stream);
    if (page->Contents_Array.IsIndirect() && Goes(page->Contents_Array, going))
      document.DeleteObject(page->Contents_Array);
  } else if (page->Contents_Stream && Goes(page->Contents_Stream, going)) {
    document.DeleteObject(page->Contents_Stream);
  }
  const ADP::Memory::SwapablePtr<ADP::Dictionary_Resource> resources = page->Resources;
  if (resources.IsEmpty())
    return;
  // By kind, each in the dictionary's name order.
  std::vector<ADP::Memory::SwapablePtr<ADP::Stream_XObject_Image>> images;
  std::vector<ADP::Memory::SwapablePtr<ADP::Stream_XObject_PostScript>> postScripts;
  std::vector<FormPtrADP> forms;
  for (const auto& entry : resources->XObject.items1)
    if (!entry.second.IsEmpty() && Goes(entry.second, going))
      images.push_back(entry.second);
  for (const auto& entry : resources->XObject.items2)
    if (!entry.second.IsEmpty() && Goes(entry.second, going))
      postScripts.push_back(entry.second);
  std::unordered_set<COS::ObjNo> seen;
  for (const auto& entry : resources->XObject.items3)
    if (!entry.second.IsEmpty() && FormGoesWhole(entry.second, going, seen, 0))
      forms.push_back(entry.second);
  DeleteXObjectsRecursively(core, images, postScripts, forms);
}

// A new direct rectangle holding box's four numbers (kinds kept).
ADP::Memory::SwapablePtr<ADP::Rectangle> CopyRectangle(const ADP::Memory::SwapablePtr<ADP::Rectangle>& box) {
  return ADP::Memory::SwapablePtr<ADP::Rectangle>(new ADP::Rectangle(box->left, box->bottom, box->right, box->top));
}

} // namespace DocumentPagesDetail

Page::Ptr Document::AddPage(uint32_t pageNo) {
  using namespace DocumentPagesDetail;
  m_core->RequirePermission(PageEditPermissions);
  Core::PagesADP& pages = m_core->GetPages();
  const size_t count = pages.size();
  if (pageNo == 0 || pageNo > count + 1)
    MUZ_THROW(ERR_OUT_OF_RANGE, pageNo);
  // Pages found by a scan of a damaged file get a tree first.
  m_core->EnsurePageTree();

  PagePtr page(new ADP::Dictionary_Page());
  page->Resources.New();
  page->MediaBox =
      ADP::Memory::SwapablePtr<ADP::Rectangle>(new ADP::Rectangle(0.0, 0.0, m_defaultPageWidth, m_defaultPageHeight));
  page->CropBox =
      ADP::Memory::SwapablePtr<ADP::Rectangle>(new ADP::Rectangle(0.0, 0.0, m_defaultPageWidth, m_defaultPageHeight));
  page->Rotate = ADP::Memory::SwapablePtr<ADP::Integer>(new ADP::Integer(0));
  page->Contents_Stream.New();
  ADP::Document& document = m_core->GetDocument();
  document.AddNewObject(page->Contents_Stream);
  document.AddNewObject(page);

  // Its place: under the root when the document has no page (a damaged
  // file), else next to a neighbour.
  NodePtr parent;
  size_t position = 0;
  if (count == 0) {
    ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> catalog = m_core->GetCatalog();
    if (!catalog || !catalog->Pages)
      MUZ_THROW(ERR_INCONSISTENCY);
    parent = catalog->Pages;
    position = parent->Kids.size();
  } else {
    // Before all kids of the first page's node, after all kids of the last
    // page's, else just before the page now at pageNo.
    const bool first = pageNo == 1, append = pageNo == count + 1;
    const PagePtr& neighbour = append ? pages[count - 1] : pages[pageNo - 1];
    parent = HolderOf(*m_core, neighbour);
    if (!parent)
      RaiseNotListed(neighbour);
    position = first ? 0 : append ? parent->Kids.size() : static_cast<size_t>(FindKid(parent, neighbour));
  }

  parent.MarkModified();
  parent->Kids.insert(parent->Kids.begin() + static_cast<std::ptrdiff_t>(position), PageItem(page));
  pages.insert(pages.begin() + static_cast<std::ptrdiff_t>(pageNo - 1), page);
  page->Parent = parent;
  UpdatePageTreeCounts(m_core, 1, parent, NodePtr());
  return std::make_shared<Page>(m_core, page);
}

void Document::DeletePage(uint32_t pageNo, bool deleteContents) {
  using namespace DocumentPagesDetail;
  ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> catalog = m_core->GetCatalog();
  if (!catalog)
    MUZ_THROW(ERR_INCONSISTENCY);
  m_core->RequirePermission(PageEditPermissions);
  Core::PagesADP& pages = m_core->GetPages();
  if (pageNo == 0 || pageNo > pages.size())
    MUZ_THROW(ERR_OUT_OF_RANGE, pageNo);
  if (pages.size() == 1)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  // Pages found by a scan of a damaged file get a tree first.
  m_core->EnsurePageTree();

  // The page's annotations go with it, first to last. Its widgets belong to
  // the form's fields and stay where they are; the form is not changed.
  for (const std::shared_ptr<Annotation>& annotation : GetPage(pageNo)->GetRootAnnotations())
    annotation->Delete();

  // Checked once the annotations are gone: the caller's undo step is the way
  // back from a damaged page.
  PagePtr page = pages[pageNo - 1];
  if (!page)
    MUZ_THROW(ERR_INCONSISTENCY);
  if (!page->Parent)
    MUZ_THROW(ERR_PDF_STRUCTURE);

  // Outline items pointing at the page, judged while it still has its number.
  if (catalog->Outlines) {
    std::unordered_set<const void*> seen;
    Outline root(catalog->Outlines, m_core);
    CleanOutline(root, catalog->Outlines, pageNo, 0, seen);
  }

  NodePtr parent = HolderOf(*m_core, page);
  if (parent) {
    parent.MarkModified();
    parent->Kids.erase(parent->Kids.begin() + static_cast<std::ptrdiff_t>(FindKid(parent, page)));
    UpdatePageTreeCounts(m_core, -1, parent, NodePtr());
    DeleteEmptyNodes(parent);
  }
  pages.erase(pages.begin() + static_cast<std::ptrdiff_t>(pageNo - 1));

  ADP::Document& document = m_core->GetDocument();
  if (deleteContents) {
    if (m_core->ContentExists(page))
      m_core->GetContent(page)->MarkDeleted();
    DeleteContents(m_core, page);
    // A signed file keeps its signed revision: the deletion goes into an
    // update section instead of a rewrite, which would drop the revision
    // the signatures cover.
    if (!IsSigned(*m_core))
      document.SetFullSave();
  }
  if (page.IsIndirect())
    document.DeleteObject(page);
}

void Document::MovePage(uint32_t from, uint32_t to) {
  using namespace DocumentPagesDetail;
  m_core->RequirePermission(PageEditPermissions);
  Core::PagesADP& pages = m_core->GetPages();
  const size_t count = pages.size();
  if (from == 0 || from > count)
    MUZ_THROW(ERR_OUT_OF_RANGE, from);
  if (to == 0 || to > count)
    MUZ_THROW(ERR_OUT_OF_RANGE, to);
  if (from == to)
    return;
  // Pages found by a scan of a damaged file get a tree first.
  m_core->EnsurePageTree();
  PagePtr page = pages[from - 1];
  if (!page)
    MUZ_THROW(ERR_INCONSISTENCY);
  if (!page->Parent)
    MUZ_THROW(ERR_PDF_STRUCTURE);
  NodePtr oldParent = HolderOf(*m_core, page);
  if (!oldParent)
    RaiseNotListed(page);

  // The neighbours the page will sit between, checked before any change.
  PagePtr prev, next;
  if (to == 1)
    next = pages[0];
  else if (to == count)
    prev = pages[count - 1];
  else if (from < to)
    prev = pages[to - 1], next = pages[to];
  else
    prev = pages[to - 2], next = pages[to - 1];
  NodePtr nextHolder = next ? HolderOf(*m_core, next) : NodePtr();
  NodePtr prevHolder = prev ? HolderOf(*m_core, prev) : NodePtr();
  if (next && !nextHolder)
    RaiseNotListed(next);
  if (prev && !prevHolder)
    RaiseNotListed(prev);

  // The inherited values at the old place, in case the page changes node.
  const ADP::Memory::SwapablePtr<ADP::Dictionary_Resource> resources =
      page->Resources ? ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>() : GetInheritedResources(oldParent);
  const ADP::Memory::SwapablePtr<ADP::Rectangle> mediaBox =
      page->MediaBox ? ADP::Memory::SwapablePtr<ADP::Rectangle>() : GetInheritedMediaBox(oldParent);
  const ADP::Memory::SwapablePtr<ADP::Rectangle> cropBox =
      page->CropBox ? ADP::Memory::SwapablePtr<ADP::Rectangle>() : GetInheritedCropBox(oldParent);
  const ADP::Memory::SwapablePtr<ADP::Integer> rotate =
      page->Rotate ? ADP::Memory::SwapablePtr<ADP::Integer>() : GetInheritedRotate(oldParent);

  oldParent.MarkModified();
  oldParent->Kids.erase(oldParent->Kids.begin() + static_cast<std::ptrdiff_t>(FindKid(oldParent, page)));

  NodePtr newParent;
  // First: before every kid of the first page's node; last: after every kid
  // of the last page's node; else next to the neighbour in its node.
  if (next && (to == 1 || nextHolder == oldParent)) {
    newParent = nextHolder;
    newParent.MarkModified();
    const size_t at = to == 1 ? 0 : static_cast<size_t>(FindKid(newParent, next));
    newParent->Kids.insert(newParent->Kids.begin() + static_cast<std::ptrdiff_t>(at), PageItem(page));
  } else {
    newParent = prevHolder;
    newParent.MarkModified();
    const size_t at = to == count ? newParent->Kids.size() : static_cast<size_t>(FindKid(newParent, prev) + 1);
    newParent->Kids.insert(newParent->Kids.begin() + static_cast<std::ptrdiff_t>(at), PageItem(page));
  }

  if (newParent != oldParent) {
    page.MarkModified();
    page->Parent = newParent;
    // Only the nodes strictly below the lowest common ancestor change count.
    NodePtr ancestor;
    std::unordered_set<const void*> oldChain;
    for (NodePtr n = oldParent; n && oldChain.size() <= Core::MaxPageTreeDepth; n = NodePtr(n->Parent))
      if (!oldChain.insert(n.GetRef()).second)
        break;
    std::unordered_set<const void*> newSeen;
    for (NodePtr n = newParent; n && newSeen.insert(n.GetRef()).second; n = NodePtr(n->Parent))
      if (oldChain.count(n.GetRef())) {
        ancestor = n;
        break;
      }
    if (!ancestor)
      MUZ_THROW(ERR_INCONSISTENCY);
    UpdatePageTreeCounts(m_core, -1, oldParent, ancestor);
    UpdatePageTreeCounts(m_core, 1, newParent, ancestor);
    DeleteEmptyNodes(oldParent);
  }

  pages.erase(pages.begin() + static_cast<std::ptrdiff_t>(from - 1));
  pages.insert(pages.begin() + static_cast<std::ptrdiff_t>(to - 1), page);

  if (newParent != oldParent) {
    // What the page inherited at its old place becomes its own.
    if (!page->Resources && resources)
      page->Resources = CopyResources(resources);
    if (!page->MediaBox)
      page->MediaBox = CopyRectangle(mediaBox);
    if (!page->CropBox)
      page->CropBox = CopyRectangle(cropBox ? cropBox : page->MediaBox);
    if (!page->Rotate)
      page->Rotate = ADP::Memory::SwapablePtr<ADP::Integer>(new ADP::Integer(rotate ? rotate->value : 0));
  }
}

void Document::DeleteEmptyNodes(const ADP::Memory::SwapablePtr<ADP::Dictionary_PageTreeNode>& node) {
  using namespace DocumentPagesDetail;
  if (!node)
    MUZ_THROW(ERR_WRONG_PARAM);
  NodePtr current = node;
  for (size_t depth = 0; depth <= Core::MaxPageTreeDepth; ++depth) {
    if (!current->Kids.empty())
      return;
    NodePtr parent = current->Parent;
    if (!parent)
      MUZ_THROW(ERR_INCONSISTENCY);
    const int64_t position = FindKid(parent, current);
    if (position < 0) {
      // A node its parent does not list (a damaged tree): nothing refers to
      // it from above, so the walk ends here.
      ADP::Warn("DeleteEmptyNodes: page tree node not among its parent's kids");
      return;
    }
    parent.MarkModified();
    parent->Kids.erase(parent->Kids.begin() + static_cast<std::ptrdiff_t>(position));
    if (current.IsIndirect())
      m_core->GetDocument().DeleteObject(current);
    current = parent;
  }
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
