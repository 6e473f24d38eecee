// The registries a PdfDocument keeps for its editing commands: annotation
// groups by name and the pages whose content form changes touched.
#include "app/AcroForms/AcroFormField.h"
#include "app/Common/LogStream.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPage.h"

namespace Brevanteclor {
namespace Vyk {

void PdfDocument::AddToAnnotationGroup(const QString& name, const std::shared_ptr<Annotation>& annotation) {
  ReadPendingAnnotationGroups();
  auto group = m_annotationGroups.find(name);
  if (group == m_annotationGroups.end()) {
    m_annotationGroups.insert(name, QVector<std::shared_ptr<Annotation>>{annotation});
    return;
  }
  QVector<std::shared_ptr<Annotation>> grown = group.value();
  grown.append(annotation);
  group.value() = grown;
}

void PdfDocument::ClearContentChangedPages() { m_contentChangedPages.clear(); }

bool PdfDocument::HasVisibleFormField() {
  for (quint32 pageNo = 1; pageNo <= GetPageCount(); ++pageNo) {
    const std::shared_ptr<PdfPage> page = GetPdfPage(pageNo);
    const quint32 count = page->GetNumberOfFormFields();
    for (quint32 i = 0; i < count; ++i) {
      const std::shared_ptr<AcroFormField> field = page->GetFormField(i);
      if (!field)
        continue;
      const QRectF box = field->GetBoundingRect();
      if (box.width() > 0 && box.height() > 0)
        return true;
    }
  }
  return false;
}

void PdfDocument::UpdateContentChangedPages() {
  const QVector<quint32> pages = GetContentChangedPages();
  const quint32 count = GetPageCount();
  for (const quint32 pageNo : pages) {
    if (pageNo < 1 || pageNo > count) {
      VYK_LOG << "Page number out of range" << QString::number(pageNo);
      continue;
    }
    // Building the page reads its content anew from the library document.
    GetPdfPage(pageNo);
  }
}

} // namespace Vyk
} // namespace Brevanteclor
