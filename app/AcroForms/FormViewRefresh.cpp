#include "app/AcroForms/FormViewRefresh.h"

#include "app/Views/MainDocView.h"
#include "app/Wrappers/PdfDocument.h"

namespace Brevanteclor {
namespace Vyk {

void FormViewRefresh::Field(MainDocView* view, PdfDocument* document, int pageNo, const AcroFormPtr& field) {
  if (!field)
    return;
  // A widget whose page is not known (0) is looked for on every page.
  const quint32 page = pageNo > 0 ? static_cast<quint32>(pageNo) : 0;
  if (document && page > 0)
    document->AddContentChangedPage(page);
  if (view)
    view->UpdateFormFieldItem(page, field);
}

void FormViewRefresh::Reveal(MainDocView* view, int pageNo, const AcroFormPtr& field) {
  if (!view || !field || pageNo < 1)
    return;
  view->RevealFormField(static_cast<quint32>(pageNo), field->GetBoundingRect().center());
}

void FormViewRefresh::All(MainDocView* view, PdfDocument* document) {
  if (document) {
    const quint32 pages = document->GetPageCount();
    for (quint32 n = 1; n <= pages; ++n)
      document->AddContentChangedPage(n);
  }
  if (view)
    view->RefreshFormFieldItems();
}

} // namespace Vyk
} // namespace Brevanteclor
