// Viewer preferences, page layout and page mode of DAL::Document.
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_ViewerPreferences.h"
#include "pdf/dal/Document.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace DocumentViewerPreferencesDetail {

typedef ADP::Dictionary_ViewerPreferences Prefs;
typedef ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> CatalogPtr;

CatalogPtr CatalogOf(const Core::Ptr& core) {
  CatalogPtr catalog = core->GetCatalog();
  if (catalog.IsEmpty())
    MUZ_THROW(ERR_INCONSISTENCY);
  return catalog;
}

// The member's value, or its default when the dictionary is absent.
template <class Value> Value Get(const Core::Ptr& core, Value Prefs::*member) {
  const CatalogPtr catalog = CatalogOf(core);
  const ADP::Memory::SwapablePtr<Prefs> prefs = catalog->ViewerPreferences;
  if (prefs.IsEmpty()) {
    static const Prefs defaults;
    return defaults.*member;
  }
  return (*prefs).*member;
}

// Marks what holds the dictionary (itself when indirect, else the catalog;
// the catalog when it has to be made) and returns it for the change.
ADP::Memory::SwapablePtr<Prefs> PrepareChange(CatalogPtr catalog) {
  ADP::Memory::SwapablePtr<Prefs> prefs = catalog->ViewerPreferences;
  if (prefs.IsEmpty()) {
    catalog.MarkModified();
    catalog->ViewerPreferences.New();
    return catalog->ViewerPreferences;
  }
  if (prefs.IsIndirect())
    prefs.MarkModified();
  else
    catalog.MarkModified();
  return prefs;
}

template <class Value> void Set(const Core::Ptr& core, Value Prefs::*member, const Value& value) {
  const CatalogPtr catalog = CatalogOf(core);
  if (Get(core, member) == value)
    return;
  ADP::Memory::SwapablePtr<Prefs> prefs = PrepareChange(catalog);
  (*prefs).*member = value;
}

} // namespace DocumentViewerPreferencesDetail

#define DOCINFO_VIEWER_PREFERENCE(Type, Member)                                                                        \
  Type Document::Get##Member() const {                                                                                 \
    return DocumentViewerPreferencesDetail::Get(m_core, &ADP::Dictionary_ViewerPreferences::Member);                   \
  }                                                                                                                    \
  void Document::Set##Member(Type value) {                                                                             \
    DocumentViewerPreferencesDetail::Set(m_core, &ADP::Dictionary_ViewerPreferences::Member, value);                   \
  }

DOCINFO_VIEWER_PREFERENCE(bool, HideToolbar)
DOCINFO_VIEWER_PREFERENCE(bool, HideMenubar)
DOCINFO_VIEWER_PREFERENCE(bool, HideWindowUI)
DOCINFO_VIEWER_PREFERENCE(bool, FitWindow)
DOCINFO_VIEWER_PREFERENCE(bool, CenterWindow)
DOCINFO_VIEWER_PREFERENCE(bool, DisplayDocTitle)
DOCINFO_VIEWER_PREFERENCE(enum ADP::Dictionary_ViewerPreferences::Direction, Direction)
DOCINFO_VIEWER_PREFERENCE(ADP::Dictionary_ViewerPreferences::Boundary, ViewArea)
DOCINFO_VIEWER_PREFERENCE(ADP::Dictionary_ViewerPreferences::Boundary, ViewClip)
DOCINFO_VIEWER_PREFERENCE(ADP::Dictionary_ViewerPreferences::Boundary, PrintArea)
DOCINFO_VIEWER_PREFERENCE(ADP::Dictionary_ViewerPreferences::Boundary, PrintClip)
DOCINFO_VIEWER_PREFERENCE(enum ADP::Dictionary_ViewerPreferences::PrintScaling, PrintScaling)
DOCINFO_VIEWER_PREFERENCE(enum ADP::Dictionary_ViewerPreferences::Duplex, Duplex)
DOCINFO_VIEWER_PREFERENCE(enum ADP::Dictionary_ViewerPreferences::PickTrayByPDFSize, PickTrayByPDFSize)

#undef DOCINFO_VIEWER_PREFERENCE

enum ADP::Dictionary_ViewerPreferences::NonFullScreenPageMode Document::GetNonFullScreenPageMode() const {
  using namespace DocumentViewerPreferencesDetail;
  if (CatalogOf(m_core)->PageMode != ADP::Dictionary_Catalog::PageMode::FullScreen)
    return ADP::Dictionary_ViewerPreferences::NonFullScreenPageMode::UseNone;
  return Get(m_core, &Prefs::NonFullScreenPageMode);
}

void Document::SetNonFullScreenPageMode(enum ADP::Dictionary_ViewerPreferences::NonFullScreenPageMode value) {
  using namespace DocumentViewerPreferencesDetail;
  if (CatalogOf(m_core)->PageMode != ADP::Dictionary_Catalog::PageMode::FullScreen)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  Set(m_core, &Prefs::NonFullScreenPageMode, value);
}

void Document::GetPrintPageRange(std::vector<uint32_t>& range) const {
  range.clear();
  range = DocumentViewerPreferencesDetail::Get(m_core, &ADP::Dictionary_ViewerPreferences::PrintPageRange);
}

void Document::SetPrintPageRange(const std::vector<uint32_t>& range) {
  if (range.size() % 2 != 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  const struct ADP::Dictionary_ViewerPreferences::PrintPageRange pages(range);
  DocumentViewerPreferencesDetail::Set(m_core, &ADP::Dictionary_ViewerPreferences::PrintPageRange, pages);
}

uint32_t Document::GetNumCopies() const {
  return DocumentViewerPreferencesDetail::Get(m_core, &ADP::Dictionary_ViewerPreferences::NumCopies);
}

void Document::SetNumCopies(uint32_t copies) {
  if (copies == 0 || copies > 5)
    MUZ_THROW(ERR_OUT_OF_RANGE, static_cast<uint64_t>(copies));
  DocumentViewerPreferencesDetail::Set(m_core, &ADP::Dictionary_ViewerPreferences::NumCopies,
                                       static_cast<uint8_t>(copies));
}

enum ADP::Dictionary_Catalog::PageLayout Document::GetPageLayout() const {
  return DocumentViewerPreferencesDetail::CatalogOf(m_core)->PageLayout;
}

void Document::SetPageLayout(enum ADP::Dictionary_Catalog::PageLayout value) {
  DocumentViewerPreferencesDetail::CatalogPtr catalog = DocumentViewerPreferencesDetail::CatalogOf(m_core);
  if (catalog->PageLayout == value)
    return;
  catalog.MarkModified();
  catalog->PageLayout = value;
}

enum ADP::Dictionary_Catalog::PageMode Document::GetPageMode() const {
  return DocumentViewerPreferencesDetail::CatalogOf(m_core)->PageMode;
}

void Document::SetPageMode(enum ADP::Dictionary_Catalog::PageMode value) {
  DocumentViewerPreferencesDetail::CatalogPtr catalog = DocumentViewerPreferencesDetail::CatalogOf(m_core);
  if (catalog->PageMode == value)
    return;
  catalog.MarkModified();
  catalog->PageMode = value;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
