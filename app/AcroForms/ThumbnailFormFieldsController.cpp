#include "app/AcroForms/ThumbnailFormFieldsController.h"

#include "app/AcroForms/AcroFormFieldBackgroundItem.h"
#include "app/AcroForms/CheckBoxAcroForm.h"
#include "app/AcroForms/CheckBoxFormFieldThumbnailViewItem.h"
#include "app/AcroForms/ComboBoxAcroForm.h"
#include "app/AcroForms/ComboBoxFormFieldThumbnailViewItem.h"
#include "app/AcroForms/ListBoxAcroForm.h"
#include "app/AcroForms/ListFormFieldThumbnailViewItem.h"
#include "app/AcroForms/PushButtonAcroForm.h"
#include "app/AcroForms/PushButtonFormFieldThumbnailViewItem.h"
#include "app/AcroForms/RadioButtonAcroForm.h"
#include "app/AcroForms/RadioButtonFormFieldThumbnailViewItem.h"
#include "app/AcroForms/SignatureAcroForm.h"
#include "app/AcroForms/SignatureFormFieldThumbnailViewItem.h"
#include "app/AcroForms/TextAcroForm.h"
#include "app/AcroForms/TextEditFormFieldThumbnailViewItem.h"
#include "app/Common/DebugMessages.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/PreviewPanel/ThumbnailPageItem.h"
#include "app/PreviewPanel/ThumbnailViewArea.h"
#include "app/Views/LayerItem.h"
#include "app/Wrappers/DocumentFreeWorks.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPage.h"

#include <QTransform>

namespace Brevanteclor {
namespace Vyk {

ThumbnailFormFieldsController::ThumbnailFormFieldsController(ThumbnailViewArea* view)
    : FormFieldsController(nullptr), m_view(view),
      m_document(view ? qobject_cast<PdfDocument*>(view->GetDocument()) : nullptr) {}

ThumbnailFormFieldsController::~ThumbnailFormFieldsController() {
  // The layers belong to their thumbnails, which may be gone by now.
  for (const QVector<AcroFormFieldItem*>& items : m_items)
    qDeleteAll(items);
}

void ThumbnailFormFieldsController::Reset(PdfDocument* document) {
  for (const QVector<AcroFormFieldItem*>& items : m_items)
    qDeleteAll(items);
  m_items.clear();
  for (LayerItem* layer : m_layers)
    if (auto* cell = dynamic_cast<ThumbnailPageItem*>(layer->parentItem()))
      if (cell->GetLayerItem() == layer)
        cell->SetFormFieldsLayer(nullptr);
  qDeleteAll(m_layers);
  m_layers.clear();
  if (m_view)
    for (auto it = m_looksComing.cbegin(); it != m_looksComing.cend(); ++it)
      if (it.key() >= 1 && it.key() <= quint32(m_view->GetCells().size()))
        m_view->GetCells()[int(it.key()) - 1]->SetLooksWaiting(false);
  m_looksComing.clear();
  m_document = document;
}

void ThumbnailFormFieldsController::PlaceLayer(quint32 pageNumber) {
  LayerItem* layer = m_layers.value(pageNumber);
  if (!layer || !m_view || pageNumber < 1 || pageNumber > quint32(m_view->GetCells().size()))
    return;
  const ThumbnailPageItem* cell = m_view->GetCells()[int(pageNumber) - 1];
  const QSizeF page = cell->GetPageSize();
  const QRectF picture = cell->GetPictureRect();
  // Page space (points as shown) onto the cell's picture.
  layer->setPos(picture.topLeft());
  layer->setScale(page.width() > 0 ? picture.width() / page.width() : 1.0);
  layer->SetBoundingRect(QRectF(QPointF(0, 0), page));
  // Turned about the picture's centre with the cell's picture; the item's
  // own transform comes after its scale, so the centre is in scaled units.
  const QPointF centre(picture.width() / 2, picture.height() / 2);
  layer->setTransform(QTransform().translate(centre.x(), centre.y()).rotate(cell->GetRotation()).translate(-centre.x(), -centre.y()));
}

void ThumbnailFormFieldsController::InsertAndRepaintFormFields(quint32 pageNumber, ImageVector images) {
  // A page's fields are read under the library lock, which a page being
  // drawn holds: the strip waits for it rather than the window.
  if (!m_view || !m_document || pageNumber < 1 || pageNumber > quint32(m_view->GetCells().size()))
    return;
  // The looks come ahead of their picture, so the cell still waits for the
  // job that drew them; it may have its picture by the time the lock is free.
  RenderingJobPtr job;
  if (!images.isEmpty()) {
    job = m_view->GetCells()[int(pageNumber) - 1]->GetPendingJob();
    // The picture may come before the lock is free: it must not then ask for
    // the items without looks, which would throw these away, and until they
    // are placed the items show the looks at hand stretched rather than draw
    // new ones on the window's thread.
    ++m_looksComing[pageNumber];
    m_view->GetCells()[int(pageNumber) - 1]->SetLooksWaiting(true);
  }
  m_document->GetFreeWorks()->Add(this, [this, pageNumber, images, job]() {
    if (!images.isEmpty() && m_looksComing.contains(pageNumber) && --m_looksComing[pageNumber] <= 0) {
      m_looksComing.remove(pageNumber);
      if (m_view && pageNumber <= quint32(m_view->GetCells().size()))
        m_view->GetCells()[int(pageNumber) - 1]->SetLooksWaiting(false);
    }
    InsertOrRepaint(pageNumber, images.isEmpty() || !AreLooksCurrent(pageNumber, job) ? ImageVector() : images);
  });
}

void ThumbnailFormFieldsController::InsertOrRepaint(quint32 pageNumber, ImageVector images) {
  if (!m_view || !m_document || pageNumber < 1 || pageNumber > quint32(m_view->GetCells().size()))
    return;
  ThumbnailPageItem* cell = m_view->GetCells()[int(pageNumber) - 1];
  if (m_items.contains(pageNumber)) {
    // The items draw themselves at their new size, from the field's present
    // value: looks sent now could show a value from before a later edit.
    PlaceLayer(pageNumber);
    cell->StampFormFieldsRenderRecord(InteractionMode());
    cell->UpdateFormFieldItemsGeometry();
    cell->RerenderFormFieldItems();
    return;
  }
  auto* layer = new LayerItem(cell);
  cell->SetFormFieldsLayer(layer);
  m_layers.insert(pageNumber, layer);
  PlaceLayer(pageNumber);
  QVector<AcroFormFieldItem*> items;
  try {
    const PdfPagePtr page = m_document->GetPdfPage(pageNumber);
    const quint32 count = page ? page->GetNumberOfFormFields() : 0;
    for (quint32 i = 0; i < count; ++i) {
      const AcroFormPtr field = page->GetFormField(i);
      if (!field)
        continue;
      const QRectF rect = field->GetBoundingRect();
      if (!(rect.width() > 0) || !(rect.height() > 0))
        continue;
      // A short delivery gives the rest no images: they draw themselves.
      QVector<QImage> none;
      QVector<QImage>& looks = int(i) < images.size() ? images[int(i)] : none;
      if (AcroFormFieldItem* item = InsertParticularAcroFormViewItem(looks, field, cell)) {
        items.push_back(item);
      }
    }
  } catch (const KOB::Errors& errors) {
    // The fields read so far keep their items; the page is not asked again.
    VYK_LOG << "Form fields of thumbnail" << QString::number(pageNumber) << "not read:" << ErrorsToQString(errors);
  }
  m_items.insert(pageNumber, items);
  cell->StampFormFieldsRenderRecord(InteractionMode());
}

bool ThumbnailFormFieldsController::AreLooksCurrent(quint32 pageNumber, const RenderingJobPtr& job) const {
  if (!job || !job->GetRenderFormFields() || !job->AreFormFieldImagesDrawn())
    return false;
  // Looks drawn before an edit made meanwhile would show the old value.
  try {
    const PdfPagePtr page = m_document->GetPdfPage(pageNumber);
    return page && page->GetChangeCount() == job->GetFormFieldImagesChangeCount();
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    return false;
  }
}

void ThumbnailFormFieldsController::RerenderFormFields(quint32 pageNumber, AcroFormPtr field) {
  for (auto it = m_items.begin(); it != m_items.end(); ++it)
    if (pageNumber == 0 || it.key() == pageNumber)
      for (AcroFormFieldItem* item : it.value())
        if (!field || (item->GetAcroForm() && *item->GetAcroForm() == *field))
          item->RerenderImages();
}

AcroFormFieldItem* ThumbnailFormFieldsController::InsertListBoxAcroFormViewItem(QVector<QImage>& images,
                                                                                std::shared_ptr<ListBoxAcroForm> field,
                                                                                BasicPageItem* pageItem) {
  auto* item = new ListFormFieldThumbnailViewItem(images, std::move(field), pageItem, nullptr);
  item->SetImages(images);
  return item;
}

AcroFormFieldItem* ThumbnailFormFieldsController::InsertComboBoxAcroFormViewItem(
    QVector<QImage>& images, std::shared_ptr<ComboBoxAcroForm> field, BasicPageItem* pageItem) {
  return new ComboBoxFormFieldThumbnailViewItem(images, std::move(field), pageItem, nullptr);
}

AcroFormFieldItem* ThumbnailFormFieldsController::InsertTextAcroFormViewItem(QVector<QImage>& images,
                                                                             std::shared_ptr<TextAcroForm> field,
                                                                             BasicPageItem* pageItem) {
  VYK_DEBUG << "=================INSERT ACRO FORM";
  return new TextEditFormFieldThumbnailViewItem(images, std::move(field), pageItem, nullptr);
}

AcroFormFieldItem* ThumbnailFormFieldsController::InsertRadioButtonAcroFormViewItem(
    QVector<QImage>& images, std::shared_ptr<RadioButtonAcroForm> field, BasicPageItem* pageItem) {
  return new RadioButtonFormFieldThumbnailViewItem(images, std::move(field), pageItem, nullptr);
}

AcroFormFieldItem* ThumbnailFormFieldsController::InsertCheckBoxAcroFormViewItem(
    QVector<QImage>& images, std::shared_ptr<CheckBoxAcroForm> field, BasicPageItem* pageItem) {
  return new CheckBoxFormFieldThumbnailViewItem(images, std::move(field), pageItem, nullptr);
}

AcroFormFieldItem* ThumbnailFormFieldsController::InsertPushButtonAcroFormViewItem(
    QVector<QImage>& images, std::shared_ptr<PushButtonAcroForm> field, BasicPageItem* pageItem) {
  return new PushButtonFormFieldThumbnailViewItem(images, std::move(field), pageItem, nullptr);
}

AcroFormFieldItem* ThumbnailFormFieldsController::InsertSignatureAcroFormViewItem(
    QVector<QImage>& images, std::shared_ptr<SignatureAcroForm> field, BasicPageItem* pageItem) {
  return new SignatureFormFieldThumbnailViewItem(images, std::move(field), pageItem, nullptr);
}

} // namespace Vyk
} // namespace Brevanteclor
