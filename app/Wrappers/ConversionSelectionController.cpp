#include "app/Wrappers/ConversionSelectionController.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "app/Views/MainDocView.h"
#include "app/Wrappers/ConversionDocument.h"
#include "engine/Document.h"
#include "engine/page/Page.h"

namespace Brevanteclor {
namespace Vyk {

void ConversionSelectionController::Apply(quint32 first, quint32 last, bool select) {
  ConversionDocument* document = m_view ? m_view->GetDocument() : nullptr;
  WRT::Document* engine = document ? document->GetEngineDocument() : nullptr;
  if (!engine)
    return;
  try {
    engine->Lock();
    try {
      ConversionDocument::NativeAccess access(document);
      last = std::min<quint32>(last, engine->GetPagesNum());
      for (quint32 n = std::max<quint32>(1, first); n <= last; ++n) {
        if (select)
          engine->GetPage(n)->Select();
        else
          engine->GetPage(n)->ClearSelections();
      }
    } catch (...) {
      engine->Unlock();
      throw;
    }
    engine->Unlock();
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    ErrorMessageDialog::Exec(errors, nullptr);
  }
  emit document->CanDeselectLastChanged(!m_order.isEmpty());
  emit m_view->ConversionSelectionChanged(m_view);
}

void ConversionSelectionController::SelectAll() {
  m_calls << "SelectAll";
  ConversionDocument* document = m_view ? m_view->GetDocument() : nullptr;
  if (!document)
    return;
  const quint32 count = document->GetPageCount();
  for (quint32 n = 1; n <= count && n <= 100000; ++n)
    if (!m_order.contains(n))
      m_order << n;
  Apply(1, count, true);
}

void ConversionSelectionController::SelectCurrentPage() {
  m_calls << "SelectCurrentPage";
  if (!m_view || m_view->GetCurrentPageNo() < 1)
    return;
  const quint32 page = static_cast<quint32>(m_view->GetCurrentPageNo());
  m_order.removeAll(page);
  m_order << page;
  Apply(page, page, true);
}

void ConversionSelectionController::DeselectAll() {
  m_calls << "DeselectAll";
  if (!m_view || !m_view->GetDocument())
    return;
  m_order.clear();
  Apply(1, m_view->GetDocument()->GetPageCount(), false);
}

void ConversionSelectionController::DeselectLast() {
  m_calls << "DeselectLast";
  if (!m_view || m_order.isEmpty())
    return;
  const quint32 page = m_order.takeLast();
  Apply(page, page, false);
}

} // namespace Vyk
} // namespace Brevanteclor
