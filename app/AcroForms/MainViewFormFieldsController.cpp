#include "app/AcroForms/MainViewFormFieldsController.h"

#include "app/AcroForms/ComboBoxFormFieldMainViewItem.h"
#include "app/AcroForms/ComboBoxSelectionChangeCommand.h"
#include "app/AcroForms/TextBoxTextChangeCommand.h"
#include "app/AcroForms/TextEditFormFieldMainViewItem.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Views/MainDocView.h"
#include "app/Views/UndoStack.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPage.h"
#include "pdf/dal/Page.h"

#include <QTransform>

namespace Brevanteclor {
namespace Vyk {

MainViewFormFieldsController::MainViewFormFieldsController(MainDocView* view, PdfDocument* document, QObject* parent)
    : QObject(parent), m_view(view), m_document(document) {
  qRegisterMetaType<TextAcroFormPtr>("Vyk::TextAcroFormPtr");
  qRegisterMetaType<ComboBoxAcroFormPtr>("Vyk::ComboBoxAcroFormPtr");
  qRegisterMetaType<ComboBoxSelection>("Vyk::ComboBoxSelection");
}

MainViewFormFieldsController::~MainViewFormFieldsController() { RemoveAll(); }

void MainViewFormFieldsController::RemoveAll() {
  for (PageFields& page : m_pages)
    for (const auto& entry : page.items)
      delete entry.second;
  m_pages.clear();
}

void MainViewFormFieldsController::InsertFormFields(quint32 pageNo, QGraphicsItem* layer) {
  if (!m_document || !layer || m_pages.contains(pageNo) || pageNo < 1 || pageNo > m_document->GetPageCount())
    return;
  PageFields& entry = m_pages[pageNo];
  try {
    const std::shared_ptr<PdfPage> page = m_document->GetPdfPage(pageNo);
    if (!page)
      return;
    const PdfPage::UserSpaceMatrix m = page->GetUserSpaceMatrix();
    const QTransform userToPage(m.a, m.b, m.c, m.d, m.e, m.f);
    const int rotation = page->GetRotation();
    ConversionDocument::NativeAccess access(m_document);
    for (const auto& field : page->GetNativePage()->EnumerateFormFields()) {
      try {
        AcroFormPtr wrapped = AcroFormField::Create(field, int(pageNo), userToPage);
        wrapped->SetPageRotation(rotation);
        entry.fields.push_back(wrapped);
      } catch (const KOB::Errors& errors) {
        VYK_LOG << "A form field of page" << QString::number(pageNo) << "cannot be read:" << ErrorsToQString(errors);
      }
    }
  } catch (const KOB::Errors& errors) {
    VYK_LOG << "The form fields of page" << QString::number(pageNo) << "cannot be read:" << ErrorsToQString(errors);
    return;
  }
  for (const AcroFormPtr& field : entry.fields) {
    const QRectF rect = field->GetBoundingRect();
    // Only fields with an area get a live item.
    if (!(rect.width() > 0) || !(rect.height() > 0))
      continue;
    if (auto text = std::dynamic_pointer_cast<TextAcroForm>(field)) {
      auto* item = new TextEditFormFieldMainViewItem(text, layer);
      connect(item, &TextEditFormFieldMainViewItem::TextChanged, this,
              [this, pageNo](TextAcroFormPtr changed, QString value) {
                OnTextBoxFormFieldTextChangeRequested(pageNo, changed, value);
              });
      entry.items.append(qMakePair(field, static_cast<QObject*>(item)));
    } else if (auto combo = std::dynamic_pointer_cast<ComboBoxAcroForm>(field)) {
      auto* item = new ComboBoxFormFieldMainViewItem(combo, layer);
      connect(item, &ComboBoxFormFieldMainViewItem::SelectionChanged, this,
              [this, pageNo](ComboBoxAcroFormPtr changed, ComboBoxSelection selection) {
                OnComboBoxFormFieldSelectionChangeRequested(pageNo, changed, selection);
              });
      connect(item, &ComboBoxFormFieldMainViewItem::RequestForFocus, this,
              &MainViewFormFieldsController::RequestForFocus);
      connect(item, &ComboBoxFormFieldMainViewItem::SetScrollingEnabledRequest, this,
              &MainViewFormFieldsController::SetScrollingEnabledRequest);
      entry.items.append(qMakePair(field, static_cast<QObject*>(item)));
    }
  }
  emit FormFieldsInserted(pageNo);
}

QVector<AcroFormPtr> MainViewFormFieldsController::GetFields(quint32 pageNo) const {
  return m_pages.value(pageNo).fields;
}

int MainViewFormFieldsController::GetItemCount() const {
  int count = 0;
  for (const PageFields& page : m_pages)
    count += page.items.size();
  return count;
}

QObject* MainViewFormFieldsController::FindItem(const AcroFormPtr& field) const {
  if (!field)
    return nullptr;
  const auto search = [&field](const PageFields& page) -> QObject* {
    for (const auto& entry : page.items)
      if (*entry.first == *field)
        return entry.second;
    return nullptr;
  };
  const quint32 pageNo = quint32(std::max(0, field->GetPageNo()));
  if (m_pages.contains(pageNo))
    if (QObject* item = search(m_pages[pageNo]))
      return item;
  for (const PageFields& page : m_pages)
    if (QObject* item = search(page))
      return item;
  return nullptr;
}

void MainViewFormFieldsController::UpdateItem(QObject* item) {
  if (auto* text = qobject_cast<TextEditFormFieldMainViewItem*>(item))
    text->UpdateState();
  else if (auto* combo = qobject_cast<ComboBoxFormFieldMainViewItem*>(item))
    combo->UpdateState();
}

void MainViewFormFieldsController::UpdateFieldItem(quint32 pageNo, const AcroFormPtr& field) {
  Q_UNUSED(pageNo);
  UpdateItem(FindItem(field));
}

void MainViewFormFieldsController::RefreshAll() {
  for (const PageFields& page : m_pages)
    for (const auto& entry : page.items)
      UpdateItem(entry.second);
}

void MainViewFormFieldsController::OnTextBoxFormFieldTextChangeRequested(quint32 pageNo, TextAcroFormPtr field,
                                                                         QString text) {
  if (!m_view || !field || !m_view->GetUndoStack())
    return;
  if (!m_view->GetUndoStack()->Push(new TextBoxTextChangeCommand(m_view, int(pageNo), field, text)))
    UpdateItem(FindItem(field));
}

void MainViewFormFieldsController::OnComboBoxFormFieldSelectionChangeRequested(quint32 pageNo,
                                                                               ComboBoxAcroFormPtr field,
                                                                               ComboBoxSelection selection) {
  if (!m_view || !field || !m_view->GetUndoStack())
    return;
  if (!m_view->GetUndoStack()->Push(new ComboBoxSelectionChangeCommand(m_view, int(pageNo), field, selection)))
    UpdateItem(FindItem(field));
}

} // namespace Vyk
} // namespace Brevanteclor
