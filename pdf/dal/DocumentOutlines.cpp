// Outlines and the open action of DAL::Document.
#include "pdf/Raise.h"
#include "pdf/adp/Destination.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_Outline.h"
#include "pdf/adp/Name.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/GoToAction.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace DocumentOutlinesDetail {

typedef ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> CatalogPtr;

// Never returns an empty pointer: a document without a catalog raises ERR_INCONSISTENCY.
CatalogPtr CatalogOf(const Core::Ptr& core) {
  CatalogPtr catalog = core->GetCatalog();
  if (catalog.IsEmpty())
    MUZ_THROW(ERR_INCONSISTENCY);
  return catalog;
}

// For operations that need an existing outline root; without one they fail with
// ERR_OBJ_NOT_SUPPORTED_OPERATION. The result refers to the catalog's own dictionary.
Outline RootOf(const Core::Ptr& core) {
  const CatalogPtr catalog = CatalogOf(core);
  if (catalog->Outlines.IsEmpty())
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  return Outline(catalog->Outlines, core);
}

} // namespace DocumentOutlinesDetail

// A document without outlines gives an empty list here, whereas GetOutline raises an error for it.
void Document::GetOutlines(std::vector<Outline::Ptr>& outlines) const {
  outlines.clear();
  const auto catalog = DocumentOutlinesDetail::CatalogOf(m_core);
  if (catalog->Outlines.IsEmpty())
    return;
  Outline(catalog->Outlines, m_core).GetKids(outlines);
}

Outline::Ptr Document::GetOutline(size_t index) const { return DocumentOutlinesDetail::RootOf(m_core).GetKid(index); }

void Document::RemoveOutline(size_t index) {
  Outline root = DocumentOutlinesDetail::RootOf(m_core);
  root.RemoveKid(index);
  // The root goes with its last item. After that GetOutline, RemoveOutline and the open state
  // calls raise an error until InsertOutline makes a new root.
  if (root.GetKidsNum() != 0)
    return;
  DocumentOutlinesDetail::CatalogPtr catalog = DocumentOutlinesDetail::CatalogOf(m_core);
  catalog.MarkModified();
  // The object is deleted before the catalog's entry is cleared, since that entry is the handle
  // passed to DeleteObject.
  if (catalog->Outlines.IsIndirect())
    m_core->GetDocument().DeleteObject(catalog->Outlines);
  catalog->Outlines = ADP::Memory::SwapablePtr<ADP::Dictionary_Outline>();
}

// The one operation here that creates the root on demand, so it also works on a document that has
// no outlines.
Outline::Ptr Document::InsertOutline(size_t index, const std::wstring& title, Destination::Ptr destination) {
  DocumentOutlinesDetail::CatalogPtr catalog = DocumentOutlinesDetail::CatalogOf(m_core);
  if (catalog->Outlines.IsEmpty()) {
    // The root has only default members; the index and the destination are
    // checked by the insertion itself.
    catalog.MarkModified();
    ADP::Memory::SwapablePtr<ADP::Dictionary_Outline> root;
    root.New();
    catalog->Outlines = root;
    m_core->GetDocument().AddNewObject(root);
  }
  return Outline(catalog->Outlines, m_core).InsertKid(index, title, destination);
}

bool Document::IsOutlinesOpen() const { return DocumentOutlinesDetail::RootOf(m_core).IsOpen(); }

void Document::SetOutlinesOpen(bool open) { DocumentOutlinesDetail::RootOf(m_core).SetOpen(open); }

// The open action is stored either as a destination or as an action, and the destination is looked
// at first. An empty result means that there is neither, or that the action is of a known kind
// other than GoTo.
Destination::ConstPtr Document::GetOpenDestination() const {
  const auto catalog = DocumentOutlinesDetail::CatalogOf(m_core);
  if (!catalog->OpenAction_Destination.IsEmpty())
    return std::make_shared<Destination>(false, catalog->OpenAction_Destination, m_core);
  if (catalog->OpenAction_Action.IsEmpty())
    return Destination::ConstPtr();
  const Action::Ptr action = Action::Create(catalog->OpenAction_Action, m_core);
  const int32_t kind = action->GetType();
  if (kind == Action::GoTo)
    return std::static_pointer_cast<GoToAction>(action)->GetDestination();
  // Relies on the order of the enumerators: a kind counts as known only if its value lies from
  // RemoteGoTo to Other.
  if (kind >= Action::RemoteGoTo && kind <= Action::Other)
    return Destination::ConstPtr();
  // A kind this build does not know: the action model and this switch
  // disagree, which no file can cause.
  MUZ_THROW(ERR_INCONSISTENCY, std::to_string(kind));
}

// Accepts explicit destinations only; a null or named one is refused before the catalog is marked.
void Document::SetOpenDestination(Destination::ConstPtr destination) {
  if (!destination || destination->IsNamed())
    MUZ_THROW(ERR_WRONG_PARAM);
  DocumentOutlinesDetail::CatalogPtr catalog = DocumentOutlinesDetail::CatalogOf(m_core);
  catalog.MarkModified();
  catalog->OpenAction_Destination = destination->MakeADPObjectD();
  // Only one of the two forms may remain, so setting the destination drops the action.
  catalog->OpenAction_Action = ADP::Memory::SwapablePtr<ADP::Dictionary_Action>();
}

void Document::SetOpenAction(Action::ConstPtr action) {
  if (!action)
    MUZ_THROW(ERR_WRONG_PARAM);
  DocumentOutlinesDetail::CatalogPtr catalog = DocumentOutlinesDetail::CatalogOf(m_core);
  catalog.MarkModified();
  catalog->OpenAction_Action = action->MakeADPObject();
  // Clearing this is what makes the new action count: GetOpenDestination would otherwise go on
  // returning the old destination, which it checks first.
  catalog->OpenAction_Destination = ADP::Memory::SwapablePtr<ADP::Destination>();
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
