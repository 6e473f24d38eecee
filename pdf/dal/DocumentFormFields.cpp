// The signed signature fields of DAL::Document, page by page.
#include "common/ProgressReporter.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/FormFields.h"

#include <unordered_set>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

std::vector<ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field>>
Document::GetSignedSignatureFields(KOB::ProgressMonitor* monitor) const {
  std::vector<FormFieldPtr> result;
  std::unordered_set<const void*> listed;
  const Core::PagesADP pages = m_core->GetPages();
  KOB::ProgressReporter reporter(pages.size() == 1 ? nullptr : monitor, 0, static_cast<int64_t>(pages.size()));
  for (const auto& page : pages) {
    if (!page.IsEmpty() && !page->Annots.IsEmpty()) {
      for (const auto& item : *page->Annots) {
        FormFieldPtr field = item.First;
        if (field.IsEmpty())
          continue;
        if (GetFieldDictKind(field) == FormWidgetOnly && !field->Parent.IsEmpty())
          field = field->Parent;
        if (IsSignatureField(field) && FieldHasValue(field) && listed.insert(field.GetRef()).second)
          result.push_back(field);
      }
    }
    ++reporter;
  }
  return result;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
