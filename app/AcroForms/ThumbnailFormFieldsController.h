#pragma once
// The form fields of the page thumbnails: on a page's first delivery of
// looks (from the rendering thread, ahead of the picture; a page without
// fields once its picture has come), one item per field with an area shows
// the field's look over the picture, in the page's field order; later
// deliveries (another size) and changed values only give the items new
// looks. The thumbnails' page pictures leave those fields out, so that each
// is drawn once.
#include "app/AcroForms/FormFieldsController.h"
#include "app/Views/RenderingJob.h"
#include "app/Wrappers/ImageVector.h"

#include <QMap>
#include <QPointer>
#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class BasicPageItem;

class LayerItem;
class PdfDocument;
class ThumbnailViewArea;

class ThumbnailFormFieldsController : public FormFieldsController {
  Q_OBJECT
public:
  // The strip's own controller, over the strip's document.
  explicit ThumbnailFormFieldsController(ThumbnailViewArea* view);
  ~ThumbnailFormFieldsController() override;

  // Drops every item (before the thumbnails go) and takes the document
  // whose fields the next deliveries show.
  void Reset(PdfDocument* document);
  bool IsInserted(quint32 pageNumber) const { return m_items.contains(pageNumber); }
  // A job's looks came for the page and wait for the library lock: their
  // delivery inserts the page's items.
  bool AreLooksComing(quint32 pageNumber) const { return m_looksComing.contains(pageNumber); }
  QVector<AcroFormFieldItem*> GetItems(quint32 pageNumber) const { return m_items.value(pageNumber); }

public slots:
  // The looks the rendering thread drew for a thumbnail (one entry per field
  // of the page), ahead of its picture; empty: the items draw their own.
  // Looks drawn before a change the page has seen since are not shown.
  void InsertAndRepaintFormFields(quint32 pageNumber, Vyk::ImageVector images);
  // The fields of a page (0: every page) changed their value: field's
  // items, or every item when it is null.
  void RerenderFormFields(quint32 pageNumber, Brevanteclor::Vyk::AcroFormPtr field = nullptr);

protected:
  AcroFormFieldItem* InsertListBoxAcroFormViewItem(QVector<QImage>& images, std::shared_ptr<ListBoxAcroForm> field,
                                                   BasicPageItem* pageItem) override;
  AcroFormFieldItem* InsertComboBoxAcroFormViewItem(QVector<QImage>& images, std::shared_ptr<ComboBoxAcroForm> field,
                                                    BasicPageItem* pageItem) override;
  AcroFormFieldItem* InsertTextAcroFormViewItem(QVector<QImage>& images, std::shared_ptr<TextAcroForm> field,
                                                BasicPageItem* pageItem) override;
  AcroFormFieldItem* InsertRadioButtonAcroFormViewItem(QVector<QImage>& images,
                                                       std::shared_ptr<RadioButtonAcroForm> field,
                                                       BasicPageItem* pageItem) override;
  AcroFormFieldItem* InsertCheckBoxAcroFormViewItem(QVector<QImage>& images, std::shared_ptr<CheckBoxAcroForm> field,
                                                    BasicPageItem* pageItem) override;
  AcroFormFieldItem* InsertPushButtonAcroFormViewItem(QVector<QImage>& images,
                                                      std::shared_ptr<PushButtonAcroForm> field,
                                                      BasicPageItem* pageItem) override;
  AcroFormFieldItem* InsertSignatureAcroFormViewItem(QVector<QImage>& images, std::shared_ptr<SignatureAcroForm> field,
                                                     BasicPageItem* pageItem) override;

private:
  // Places a page's field layer over its thumbnail's picture again.
  void PlaceLayer(quint32 pageNumber);
  // The thumbnail's job on its way (taken when its looks came) drew the
  // fields' looks at the page's present state.
  bool AreLooksCurrent(quint32 pageNumber, const RenderingJobPtr& job) const;
  // InsertAndRepaintFormFields once the library lock is free.
  void InsertOrRepaint(quint32 pageNumber, Brevanteclor::Vyk::ImageVector images);

  ThumbnailViewArea* m_view;
  QPointer<PdfDocument> m_document;
  QMap<quint32, QVector<AcroFormFieldItem*>> m_items;
  QMap<quint32, LayerItem*> m_layers;
  // Pages whose looks wait for the lock, with the deliveries waiting.
  QMap<quint32, int> m_looksComing;
};

} // namespace Vyk
} // namespace Brevanteclor
