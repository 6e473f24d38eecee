// The widgets an engine PDF page shows: the entries of its /Annots that the
// typed model holds as form-field dictionaries.
#include "engine/pdf/Page.h"

#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"

namespace Brevanteclor {
namespace WRT {
namespace PDF {

void Page::GetWidgetFieldsADP(std::vector<FieldADP>& widgets) const {
  widgets.clear();
  if (!m_page || !m_page->Annots)
    return;
  for (const auto& item : *m_page->Annots)
    if (item.first)
      widgets.push_back(item.first);
}

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
