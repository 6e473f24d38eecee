// The catalog's metadata stream of DAL::Document, as opaque bytes.
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Stream_Metadata.h"
#include "pdf/dal/Document.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

void Document::GetMetadata(std::string& xml) const {
  xml.clear();
  const auto catalog = m_core->GetCatalog();
  if (catalog.IsEmpty())
    MUZ_THROW(ERR_INCONSISTENCY);
  const ADP::Memory::SwapablePtr<ADP::Stream_Metadata> metadata = catalog->Metadata;
  // No metadata is not an error: xml stays empty, just as for a stream without data.
  if (metadata.IsEmpty())
    return;
  xml = metadata->GetData();
}

void Document::SetMetadata(const std::string& xml) {
  std::string current;
  // Also checks the catalog, which is why it is used untested below. Equal bytes end the call with
  // nothing marked modified.
  GetMetadata(current);
  if (current == xml)
    return;
  ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> catalog = m_core->GetCatalog();
  ADP::Memory::SwapablePtr<ADP::Stream_Metadata> metadata = catalog->Metadata;
  if (!xml.empty()) {
    // A PDF stream has to be an indirect object, so a missing or direct one is replaced by a new
    // object. An existing indirect stream is refilled in place and the catalog stays unmarked.
    if (metadata.IsEmpty() || metadata.IsDirect()) {
      metadata = ADP::Memory::SwapablePtr<ADP::Stream_Metadata>();
      metadata.New();
      m_core->GetDocument().AddNewObject(metadata);
      catalog.MarkModified();
      catalog->Metadata = metadata;
    } else {
      metadata.MarkModified();
    }
    metadata->SetData(xml);
    return;
  }
  // Deleted while the handle still refers to it; the catalog's entry is cleared afterwards.
  if (!metadata.IsEmpty() && metadata.IsIndirect())
    m_core->GetDocument().DeleteObject(metadata);
  catalog.MarkModified();
  catalog->Metadata = ADP::Memory::SwapablePtr<ADP::Stream_Metadata>();
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
