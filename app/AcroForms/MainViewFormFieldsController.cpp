/*
 * Builds and keeps the live form field items of the pages, turns what the user does in them into
 * undo commands or actions, and walks the fields on Tab. m_items, m_fields, m_pages and
 * m_itemFieldIndices share the page number as key; InsertFormFields fills them and RemovePageItems
 * empties them. Edits go through Execute to the view's undo stack, and a refused one ends in
 * UpdateFieldItems, which shows the field's value again. Looks drawn by the renderer are used only
 * while they match the page. currentPageNo and nextItemIndex hold where the next Tab goes.
 */
#include "app/AcroForms/MainViewFormFieldsController.h"
#include "app/Common/DebugMessages.h"
#include "app/Views/BasicPageItem.h"
#include "app/Views/MainDocViewOverlay.h"
#include "app/Wrappers/ViewDestination.h"

#include "app/AcroForms/AcroFormFlagMaps.h"
#include "app/AcroForms/CheckBoxChangeStateCommand.h"
#include "app/AcroForms/CheckBoxFormFieldMainViewItem.h"
#include "app/AcroForms/ComboBoxFormFieldMainViewItem.h"
#include "app/AcroForms/ComboBoxSelectionChangeCommand.h"
#include "app/AcroForms/FormViewRefresh.h"
#include "app/AcroForms/ListBoxSelectionChangeCommand.h"
#include "app/AcroForms/ListFormFieldMainViewItem.h"
#include "app/AcroForms/MakeAcroFormField.h"
#include "app/AcroForms/PushButtonFormFieldMainViewItem.h"
#include "app/AcroForms/RadioButtonChangeStateCommand.h"
#include "app/AcroForms/RadioButtonFormFieldMainViewItem.h"
#include "app/AcroForms/ResetFormFieldsCommand.h"
#include "app/AcroForms/SignatureFormFieldMainViewItem.h"
#include "app/AcroForms/SignatureSigning.h"
#include "app/AcroForms/TextBoxTextChangeCommand.h"
#include "app/AcroForms/TextEditFormFieldMainViewItem.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Dialogs/InfoMessageDialog.h"
#include "app/Main/Renderer.h"
#include "app/Model/PDF/ResetAction.h"
#include "app/Model/PDF/SubmitAction.h"
#include "app/SidePanels/ConversionPanels.h"
#include "app/SidePanels/PDFDigitalSignaturesPanel.h"
#include "app/SidePanels/RightSidePanels.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/MainDocView.h"
#include "app/Views/MainDocViewPageItem.h"
#include "app/Views/UndoStack.h"
#include "app/Wrappers/Actions/ActionExecuter.h"
#include "app/Wrappers/Actions/PDFAction.h"
#include "app/Wrappers/DocumentFreeWorks.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPage.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/SubmitFormAction.h"

#include <QFileInfo>
#include <QImage>
#include <QTimer>
#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

MainViewFormFieldsController::MainViewFormFieldsController(MainDocView* view, PdfDocument* document, QObject* parent)
    : FormFieldsController(parent), view(view), m_document(document) {
  // The connection below is queued: the images are copied into an event and the slot runs from
  // this object's event loop, not inside the renderer's emit. Queued arguments need a registered
  // type, so ImageVector is registered before the connect.
  qRegisterMetaType<ImageVector>("Brevanteclor::Vyk::ImageVector");
  if (PdfDocument* pdf = GetPdfDocument())
    if (Renderer* renderer = pdf->GetRenderer())
      connect(renderer, &Renderer::FormFieldsRendered4MainDocView, this,
              qOverload<quint32, ImageVector>(&MainViewFormFieldsController::InsertAndRepaintFormFields),
              Qt::QueuedConnection);
  qRegisterMetaType<TextAcroFormPtr>("Vyk::TextAcroFormPtr");
  qRegisterMetaType<ComboBoxAcroFormPtr>("Vyk::ComboBoxAcroFormPtr");
  qRegisterMetaType<CheckBoxAcroFormPtr>("CheckBoxAcroFormPtr");
  qRegisterMetaType<RadioButtonAcroFormPtr>("RadioButtonAcroFormPtr");
  qRegisterMetaType<ComboBoxSelection>("Vyk::ComboBoxSelection");
}

MainViewFormFieldsController::~MainViewFormFieldsController() {
  RemoveAllItems();
  // A submission still running ends with its document; it is not ours to end.
  if (runningAction)
    runningAction->disconnect(this);
}

// The document given at construction wins. Without one the view's is used, and a document that is
// not a PDF comes out as null, so the result has to be tested.
PdfDocument* MainViewFormFieldsController::GetPdfDocument() const {
  if (m_document)
    return m_document;
  return view ? dynamic_cast<PdfDocument*>(view->GetDocument()) : nullptr;
}

// Makes new wrappers on each call, so two wrappers of one field are different objects: the code
// below compares fields with *a == *b and not by pointer. The order is the library's, and places
// in this vector are what the rendered looks and m_itemFieldIndices refer to. Pages count from 1;
// a number out of range gives an empty list.
QVector<AcroFormPtr> MainViewFormFieldsController::GetPageFields(PdfDocument* document, quint32 pageNo) {
  QVector<AcroFormPtr> fields;
  if (!document || !document->GetDALDocument() || pageNo < 1 || pageNo > document->GetPageCount())
    return fields;
  try {
    const auto page = std::dynamic_pointer_cast<PdfPage>(document->GetPage(pageNo));
    if (!page)
      return fields;
    std::vector<MUZ::DAL::FormField::Ptr> native;
    {
      ConversionDocument::NativeAccess access(document);
      native = page->GetNativePage()->EnumerateFormFields();
    }
    for (const auto& field : native)
      if (AcroFormPtr wrapper = MakeAcroFormField(field, document, page))
        fields.push_back(wrapper);
  } catch (const KOB::Errors& errors) {
    VYK_LOG << "Form fields of page" << QString::number(pageNo) << "not read:" << ErrorsToQString(errors);
    // A page that fails halfway counts as one without fields, rather than showing part of them.
    fields.clear();
  }
  return fields;
}

// A page that has been laid out answers from its items, which exist for visible fields only. The
// others are read from the document, up to the first visible field found, so a long document
// without fields has each page not yet laid out read here.
bool MainViewFormFieldsController::HasVisibleFields(PdfDocument* document) const {
  if (!document)
    return false;
  const quint32 pages = document->GetPageCount();
  for (quint32 pageNo = 1; pageNo <= pages; ++pageNo) {
    auto items = m_items.constFind(pageNo);
    if (items != m_items.constEnd()) {
      if (!items->isEmpty())
        return true;
      continue;
    }
    for (const AcroFormPtr& field : GetPageFields(document, pageNo))
      if (IsVisible(field))
        return true;
  }
  return false;
}

bool MainViewFormFieldsController::IsVisible(const AcroFormPtr& field) {
  if (!field)
    return false;
  const QRectF rect = field->GetBoundingRect();
  return rect.width() > 0 && rect.height() > 0;
}

AcroFormFieldItem* MainViewFormFieldsController::CreateItem(const AcroFormPtr& field, BasicPageItem* pageItem) {
  // The items draw their fields themselves, at the size they are shown.
  QVector<QImage> none;
  return InsertParticularAcroFormViewItem(none, field, pageItem);
}

AcroFormFieldItem* MainViewFormFieldsController::InsertTextAcroFormViewItem(QVector<QImage>& images,
                                                                            TextAcroFormPtr field,
                                                                            BasicPageItem* pageItem) {
  auto* text = new TextEditFormFieldMainViewItem(images, std::move(field), pageItem, this);
  return text;
}

AcroFormFieldItem* MainViewFormFieldsController::InsertCheckBoxAcroFormViewItem(QVector<QImage>& images,
                                                                                CheckBoxAcroFormPtr field,
                                                                                BasicPageItem* pageItem) {
  auto* box = new CheckBoxFormFieldMainViewItem(images, std::move(field), pageItem, this);
  return box;
}

AcroFormFieldItem* MainViewFormFieldsController::InsertRadioButtonAcroFormViewItem(QVector<QImage>& images,
                                                                                   RadioButtonAcroFormPtr field,
                                                                                   BasicPageItem* pageItem) {
  auto* radio = new RadioButtonFormFieldMainViewItem(images, std::move(field), pageItem, this);
  return radio;
}

AcroFormFieldItem* MainViewFormFieldsController::InsertPushButtonAcroFormViewItem(QVector<QImage>& images,
                                                                                  PushButtonAcroFormPtr field,
                                                                                  BasicPageItem* pageItem) {
  auto* button = new PushButtonFormFieldMainViewItem(images, std::move(field), pageItem, this);
  return button;
}

AcroFormFieldItem* MainViewFormFieldsController::InsertComboBoxAcroFormViewItem(QVector<QImage>& images,
                                                                                std::shared_ptr<ComboBoxAcroForm> field,
                                                                                BasicPageItem* pageItem) {
  auto* combo = new ComboBoxFormFieldMainViewItem(images, std::move(field), pageItem, this);
  return combo;
}

AcroFormFieldItem* MainViewFormFieldsController::InsertListBoxAcroFormViewItem(QVector<QImage>& images,
                                                                               ListBoxAcroFormPtr field,
                                                                               BasicPageItem* pageItem) {
  auto* list = new ListFormFieldMainViewItem(images, std::move(field), pageItem, this);
  return list;
}

AcroFormFieldItem* MainViewFormFieldsController::InsertSignatureAcroFormViewItem(QVector<QImage>& images,
                                                                                 SignatureAcroFormPtr field,
                                                                                 BasicPageItem* pageItem) {
  return new SignatureFormFieldMainViewItem(images, std::move(field), pageItem, this);
}

void MainViewFormFieldsController::WireNewItem(AcroFormFieldItem* item, BasicPageItem* pageItem) {
  // Queued, because the request can come from inside the item's own event handling (a list emits
  // it in its event filter); the walk starts once that has returned.
  connect(item, &AcroFormFieldItem::NextFieldRequested, this,
          qOverload<>(&MainViewFormFieldsController::SelectNextFormFieldItem), Qt::QueuedConnection);
  // A main view page item passes its items' requests on with the page number. Connecting them here
  // as well would handle each change twice.
  if (qobject_cast<MainDocViewPageItem*>(pageItem))
    return;
  // A bare scene: nothing lies between the item and this controller.
  const auto page = [](const AcroFormPtr& field) { return quint32(std::max(0, field ? field->GetPageNo() : 0)); };
  // page(f) gives 0 for a missing field or a negative page number, and UpdateFieldItems takes 0 as
  // all pages.
  if (auto* text = qobject_cast<TextEditFormFieldMainViewItem*>(item))
    connect(text, &TextEditFormFieldMainViewItem::TextChanged, this,
            [this, page](TextAcroFormPtr f, QString t) { OnTextBoxFormFieldTextChangeRequested(page(f), f, t); });
  else if (auto* box = qobject_cast<CheckBoxFormFieldMainViewItem*>(item))
    connect(box, &CheckBoxFormFieldMainViewItem::ChangeStateRequested, this,
            [this, page](CheckBoxAcroFormPtr f) { OnCheckBoxFormFieldStateChangeRequested(page(f), f); });
  else if (auto* radio = qobject_cast<RadioButtonFormFieldMainViewItem*>(item))
    connect(radio, &RadioButtonFormFieldMainViewItem::ChangeStateRequested, this,
            [this, page](RadioButtonAcroFormPtr f) { OnRadioButtonFormFieldChangeRequested(page(f), f); });
  else if (auto* button = qobject_cast<PushButtonFormFieldMainViewItem*>(item))
    connect(button, &PushButtonFormFieldMainViewItem::Clicked, this,
            &MainViewFormFieldsController::OnPushButtonClickRequested);
  else if (auto* combo = qobject_cast<ComboBoxFormFieldMainViewItem*>(item))
    connect(combo, &ComboBoxFormFieldMainViewItem::SelectionChanged, this,
            [this, page](ComboBoxAcroFormPtr f, ComboBoxSelection c) {
              OnComboBoxFormFieldSelectionChangeRequested(page(f), f, c);
            });
  else if (auto* list = qobject_cast<ListFormFieldMainViewItem*>(item))
    connect(list, &ListFormFieldMainViewItem::SelectionChanged, this,
            [this, page](ListBoxAcroFormPtr f, QVector<int> rows) {
              OnListBoxFormFieldTextChangeRequested(page(f), f, rows);
            });
  else if (auto* signature = qobject_cast<SignatureFormFieldMainViewItem*>(item))
    // The road's boxes are shown once the click has ended.
    connect(signature, &SignatureFormFieldMainViewItem::Clicked, this, [this](SignatureAcroFormPtr field) {
      QTimer::singleShot(0, this, [this, field]() { OnSignatureClicked(field); });
    });
}

void MainViewFormFieldsController::InsertAndRepaintFormFields(quint32 pageNo, ImageVector images) {
  // The looks come while their page is still being drawn, under the lock
  // that reading the page's fields needs: they are shown once it is free,
  // if the job they came with was the one the page waited for.
  PdfDocument* document = GetPdfDocument();
  if (!document)
    return;
  // The job is taken now, while the page still waits for it. By the time the queued work runs the
  // page may have another pending job, and these images have to be judged by the one that drew
  // them.
  const RenderingJobPtr job = PendingLooksJob(pageNo);
  // Until then the page's picture may come and be painted: its items keep
  // the looks they have, stretched, rather than drawing their own.
  const auto waiting = [this](quint32 page, bool on) {
    // Looked up on each call and not kept, because the page's layer may be gone when the queued
    // work runs.
    QGraphicsItem* layer = m_layers ? m_layers(page) : nullptr;
    if (BasicPageItem* item = layer ? BasicPageItem::PageItemOf(layer) : nullptr)
      item->SetLooksWaiting(on);
  };
  if (job && !images.isEmpty())
    waiting(pageNo, true);
  document->GetFreeWorks()->Add(this, [this, pageNo, images, job, waiting]() {
    waiting(pageNo, false);
    QGraphicsItem* layer = m_layers ? m_layers(pageNo) : nullptr;
    if (!layer)
      return;
    // Null looks make the items draw themselves. That happens for an empty vector, when the page
    // waited for no such job, and for a page edited since the drawing.
    const QVector<QVector<QImage>>* looks = images.isEmpty() || !LooksMatchPage(pageNo, job) ? nullptr : &images;
    if (m_items.contains(pageNo))
      RerenderFormFields(pageNo, looks);
    else
      InsertFormFields(pageNo, layer, looks);
  });
}

RenderingJobPtr MainViewFormFieldsController::PendingLooksJob(quint32 pageNo) const {
  QGraphicsItem* layer = m_layers ? m_layers(pageNo) : nullptr;
  const BasicPageItem* page = layer ? BasicPageItem::PageItemOf(layer) : nullptr;
  if (!page)
    return RenderingJobPtr();
  // The looks come ahead of their picture, so the page still waits for the
  // job that drew them; another job queued since (a new zoom) drops them.
  const RenderingJobPtr& job = page->GetPendingJob();
  return job && job->GetRenderFormFields() && job->AreFormFieldImagesDrawn() ? job : RenderingJobPtr();
}

bool MainViewFormFieldsController::AreLooksCurrent(quint32 pageNo) const {
  return LooksMatchPage(pageNo, PendingLooksJob(pageNo));
}

bool MainViewFormFieldsController::LooksMatchPage(quint32 pageNo, const RenderingJobPtr& job) const {
  PdfDocument* document = GetPdfDocument();
  if (!job || !document)
    return false;
  // Looks drawn before an edit made meanwhile would show the old value.
  try {
    const auto pdfPage = std::dynamic_pointer_cast<PdfPage>(document->GetPage(pageNo));
    // Example: the job drew the fields at change count 7 and an edit has since made it 8; the
    // counts differ and the looks are dropped. A page that cannot be read counts as a mismatch
    // too.
    return pdfPage && pdfPage->GetChangeCount() == job->GetFormFieldImagesChangeCount();
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    return false;
  }
}

// Makes sure the page has its items: an existing set is refreshed, a missing one is built if the
// page has a layer. True means the page has an entry in m_items, which is an empty one for a page
// without visible fields, so a caller that needs an item still has to look into it.
bool MainViewFormFieldsController::InsertAndRepaintFormFields(quint32 pageNo) {
  auto existing = m_items.constFind(pageNo);
  if (existing != m_items.constEnd()) {
    if (BasicPageItem* page = m_pages.value(pageNo)) {
      page->RefreshFormFieldItems();
      return true;
    }
    for (AcroFormFieldItem* item : *existing)
      item->UpdateState();
    return true;
  }
  QGraphicsItem* layer = m_layers ? m_layers(pageNo) : nullptr;
  if (!layer)
    return false;
  InsertFormFields(pageNo, layer);
  return m_items.contains(pageNo);
}

void MainViewFormFieldsController::InsertFormFields(quint32 pageNo, QGraphicsItem* layer,
                                                    const QVector<QVector<QImage>>* looks) {
  PdfDocument* document = GetPdfDocument();
  // A page already in m_items is left alone: building it again would replace its list, and the
  // maps would lose track of the first items.
  if (!layer || !document || m_items.contains(pageNo) || pageNo < 1 || pageNo > document->GetPageCount())
    return;
  const QVector<AcroFormPtr> fields = GetPageFields(document, pageNo);
  // looks holds one entry per field, invisible ones included. With another count the places can no
  // longer be matched, so all the looks are dropped.
  if (looks && looks->size() != fields.size())
    looks = nullptr;
  QVector<AcroFormFieldItem*> items;
  QVector<int> indices;
  BasicPageItem* page = BasicPageItem::PageItemOf(layer);
  // Example: of fields 0, 1 and 2 the middle one has no width. items then holds those for 0 and 2,
  // indices is {0, 2}, and the second item takes looks[2], not looks[1].
  for (int i = 0; i < fields.size(); ++i)
    if (IsVisible(fields[i]))
      if (AcroFormFieldItem* item = CreateItem(fields[i], page)) {
        if (looks) {
          QVector<QImage> shown = (*looks)[i];
          item->SetImages(shown);
        }
        items.push_back(item);
        indices.push_back(i);
      }
  // The entries are made even when the page has no items. That marks it as laid out, and
  // HasVisibleFields does not read it again. m_pages is filled only for a layer on a page item;
  // where it has no entry, the methods below go through the items themselves.
  m_fields.insert(pageNo, fields);
  m_items.insert(pageNo, items);
  if (page)
    m_pages.insert(pageNo, page);
  m_itemFieldIndices.insert(pageNo, indices);
  emit FormFieldsInserted(pageNo);
}

AcroFormFieldItem* MainViewFormFieldsController::FindItem(const AcroFormPtr& field) const {
  if (!field)
    return nullptr;
  // The field's own page first: its page item knows what lies on it.
  const quint32 pageNo = quint32(std::max(0, field->GetPageNo()));
  // Example: keys 1, 2 and 3 and a field on page 3 give the order 3, 1, 2. A page without items is
  // not put in front, since removeAll then returns 0.
  QList<quint32> order = m_items.keys();
  if (order.removeAll(pageNo))
    order.prepend(pageNo);
  for (quint32 n : order) {
    if (const BasicPageItem* page = m_pages.value(n)) {
      if (AcroFormFieldItem* item = page->FindChildItem(field))
        return item;
      continue;
    }
    // Layers that are not on a page item (a scene without a view).
    for (AcroFormFieldItem* item : m_items[n])
      if (item->GetAcroForm() && *item->GetAcroForm() == *field)
        return item;
  }
  return nullptr;
}

int MainViewFormFieldsController::GetItemCount() const {
  int count = 0;
  for (const QVector<AcroFormFieldItem*>& items : m_items)
    count += items.size();
  return count;
}

void MainViewFormFieldsController::RemovePageItems(quint32 pageNo) {
  // The four maps forget the page before an item is deleted, and currentItem is cleared before the
  // signal goes out, so a slot that asks the controller finds no item that is about to go.
  const QVector<AcroFormFieldItem*> items = m_items.take(pageNo);
  m_pages.remove(pageNo);
  m_fields.remove(pageNo);
  m_itemFieldIndices.remove(pageNo);
  for (AcroFormFieldItem* item : items) {
    if (item == currentItem) {
      currentItem = nullptr;
      emit CurrentItemChanged();
    }
    delete item;
  }
}

void MainViewFormFieldsController::RemoveAllItems() {
  // keys() is a copy, so the map can shrink inside the loop.
  for (quint32 pageNo : m_items.keys())
    RemovePageItems(pageNo);
}

// Page 0 means the field's items on all pages, as for a check box or radio group spread over
// several. The signal goes out even when no item was found.
void MainViewFormFieldsController::UpdateFieldItems(quint32 pageNo, const AcroFormPtr& field) {
  if (!field)
    return;
  for (auto it = m_items.constBegin(); it != m_items.constEnd(); ++it) {
    if (pageNo != 0 && it.key() != pageNo)
      continue;
    if (BasicPageItem* page = m_pages.value(it.key())) {
      page->UpdateFormFieldItem(field);
      continue;
    }
    for (AcroFormFieldItem* item : it.value())
      if (item->GetAcroForm() && *item->GetAcroForm() == *field)
        item->UpdateState();
  }
  emit FieldItemsUpdated(pageNo, field);
}

void MainViewFormFieldsController::RerenderFormFields(quint32 pageNo, const QVector<QVector<QImage>>* looks) {
  const QVector<AcroFormFieldItem*> items = m_items.value(pageNo);
  const QVector<int> indices = m_itemFieldIndices.value(pageNo);
  // The looks are matched by the place in m_fields and not by the item's own, so both the field
  // count and the index list have to fit.
  if (looks && (looks->size() != m_fields.value(pageNo).size() || indices.size() != items.size()))
    looks = nullptr;
  // Without looks every item draws its own: the page item asks them all.
  BasicPageItem* page = m_pages.value(pageNo);
  if (!looks && page) {
    page->RerenderFormFieldItems();
    return;
  }
  // An entry that is empty or whose first image is null gives nothing to show, and that item draws
  // itself.
  for (int i = 0; i < items.size(); ++i)
    if (looks && indices[i] < looks->size() && !(*looks)[indices[i]].value(0).isNull()) {
      QVector<QImage> shown = (*looks)[indices[i]];
      items[i]->SetImages(shown);
    } else {
      items[i]->RerenderImages();
    }
}

void MainViewFormFieldsController::RefreshAllItems() {
  for (auto it = m_items.constBegin(); it != m_items.constEnd(); ++it) {
    if (BasicPageItem* page = m_pages.value(it.key())) {
      page->RefreshFormFieldItems();
      continue;
    }
    for (AcroFormFieldItem* item : it.value())
      item->UpdateState();
  }
  emit FieldItemsUpdated(0, nullptr);
}

// Null leaves no field current. The old item is switched off before the new one is switched on,
// and currentItem is already the new item when SetActive runs: for a list that call moves the
// keyboard focus and emits signals, whose slots may ask for the current item.
void MainViewFormFieldsController::MakeCurrent(AcroFormFieldItem* item) {
  if (currentItem) {
    currentItem->SetActive(false);
    currentItem->SetActiveFlag(false);
  }
  currentItem = item;
  if (item) {
    item->SetActiveFlag(true);
    item->SetActive(true);
  }
  if (item && m_signaturesPanel && !handlingCardClick)
    if (auto signature = std::dynamic_pointer_cast<SignatureAcroForm>(item->GetAcroForm()))
      m_signaturesPanel->SelectSignatureCard(signature);
  emit CurrentItemChanged();
}

// At most one panel is connected: the earlier one is let go first, and null does only that.
void MainViewFormFieldsController::ConnectDigitalSignaturesPanel(PDFDigitalSignaturesPanel* panel) {
  DisconnectDigitalSignaturesPanel();
  if (!panel)
    return;
  m_signaturesPanel = panel;
  m_cardConnection = connect(panel, &PDFDigitalSignaturesPanel::CardPressed, this,
                             &MainViewFormFieldsController::OnDigitalSignatureFormFieldCardClicked);
}

void MainViewFormFieldsController::DisconnectDigitalSignaturesPanel() {
  disconnect(m_cardConnection);
  m_cardConnection = QMetaObject::Connection();
  m_signaturesPanel = nullptr;
}

// Finds the field's item by going through the pages from the first, building items where a page
// has visible fields and none are built yet. handlingCardClick is set for the whole search,
// because making the item current would otherwise select the card in the panel again and toggle
// the details that the press has toggled already.
void MainViewFormFieldsController::OnDigitalSignatureFormFieldCardClicked(SignatureAcroFormPtr signature) {
  PdfDocument* document = GetPdfDocument();
  if (!document)
    return;
  handlingCardClick = true;
  if (!signature) {
    MakeCurrent(nullptr);
  } else {
    const quint32 pages = document->GetPageCount();
    bool found = false;
    for (quint32 pageNo = 1; pageNo <= pages && !found; ++pageNo) {
      if (!m_items.contains(pageNo)) {
        bool visible = false;
        for (const AcroFormPtr& field : GetPageFields(document, pageNo))
          visible = visible || IsVisible(field);
        if (!visible || !InsertAndRepaintFormFields(pageNo))
          continue;
      }
      for (AcroFormFieldItem* item : m_items.value(pageNo))
        if (item->GetAcroForm() && *item->GetAcroForm() == *signature) {
          SelectNextFormFieldItem(item);
          found = true;
          break;
        }
    }
  }
  handlingCardClick = false;
}

void MainViewFormFieldsController::Reveal(AcroFormFieldItem* item) {
  if (!view || !item || !item->GetAcroForm())
    return;
  // Only the view moves: the tool stays the one the user is filling the
  // form with.
  const QPointF centre = item->GetAcroForm()->GetBoundingRect().center();
  view->ScrollToPagePosition(static_cast<quint32>(item->GetPageNo()), -1, centre.x(), centre.y());
}

void MainViewFormFieldsController::BringSignaturesPanelForward() {
  // The panel lives in the window's right-hand stack; a panel shown on its
  // own has nothing to come in front of.
  for (QObject* up = m_signaturesPanel ? m_signaturesPanel->parent() : nullptr; up; up = up->parent()) {
    if (auto* right = qobject_cast<RightSidePanels*>(up)) {
      right->ActivatePDFDigitalSignaturesPanel();
      return;
    }
    if (auto* panels = qobject_cast<ConversionPanels*>(up)) {
      panels->ActivatePDFDigitalSignaturesPanel();
      return;
    }
  }
}

void MainViewFormFieldsController::SelectNextFormFieldItem(AcroFormFieldItem* item) {
  if (!item) {
    // Leaving a signature field for none: its card is no longer the page's.
    if (m_signaturesPanel && qobject_cast<SignatureFormFieldMainViewItem*>(currentItem))
      m_signaturesPanel->SelectSignatureCard(SignatureAcroFormPtr());
    return;
  }
  const quint32 pageNo = static_cast<quint32>(item->GetPageNo());
  const QVector<AcroFormFieldItem*> items = m_items.value(pageNo);
  const int index = items.indexOf(item);
  // An item the maps do not know leaves the current field and the walk's position as they are.
  if (index < 0)
    return;
  currentPageNo = pageNo;
  // Tab goes on after this item. For the last of three items this gives 3, one past the end, which
  // the walk takes as a reason to go to the next page.
  nextItemIndex = index + 1;
  if (currentItem != item)
    MakeCurrent(item);
  auto* signature = qobject_cast<SignatureFormFieldMainViewItem*>(item);
  if (!signature || !m_signaturesPanel)
    return;
  const auto field = std::dynamic_pointer_cast<SignatureAcroForm>(item->GetAcroForm());
  // Bringing the panel forward and scrolling run other code, in which the item may be deleted or
  // the panel let go, so both are tested before they are used again.
  QPointer<AcroFormFieldItem> guard(item);
  BringSignaturesPanelForward();
  Reveal(item);
  if (!guard || !m_signaturesPanel)
    return;
  item->SetActive(true);
  m_signaturesPanel->SelectSignatureCard(field);
  // A card pressed in the panel unfolds or folds itself; the page's field
  // does it for the card.
  if (!handlingCardClick)
    m_signaturesPanel->ToggleSignatureCardDetails(field);
}

// 0 means there is nothing to walk. The tool is tested before the fields, because HasVisibleFields
// may have to read the pages. A result above 0 also tells the caller that view is set and that
// some page has a visible field.
quint32 MainViewFormFieldsController::FieldWalkPageCount() const {
  if (!view)
    return 0;
  // Only the plain selection tool takes input in the fields; under any
  // other tool (the hand, a selection sub-tool) Tab walks nothing.
  const InteractionMode mode = view->GetInteractionMode();
  if (!(mode.mode == 1 && mode.selectionKind == 0))
    return 0;
  PdfDocument* document = GetPdfDocument();
  if (!document)
    return 0;
  const quint32 pages = document->GetPageCount();
  return pages != 0 && HasVisibleFields(document) ? pages : 0;
}

void MainViewFormFieldsController::SelectNextFormFieldItem() {
  // Example: two fields, both on page 2 of 3, the second made current by
  // SelectNextFormFieldItem(item). The walk starts at page 2, place 2, finds nothing there or on
  // pages 3 and 1, and then takes place 0 on page 2. That is four steps, which is why the loop
  // runs pages + 1 times.
  const quint32 pages = FieldWalkPageCount();
  if (pages == 0)
    return;
  if (currentPageNo < 1 || currentPageNo > pages) {
    currentPageNo = 1;
    nextItemIndex = 0;
  }
  // One round of the pages at most, plus the start page's earlier fields.
  for (quint32 step = 0; step <= pages; ++step) {
    const quint32 pageNo = currentPageNo;
    // Pages are laid out when the walk reaches them. One that has no layer gives an empty list and
    // is passed over.
    if (!m_items.contains(pageNo))
      InsertAndRepaintFormFields(pageNo);
    const QVector<AcroFormFieldItem*> items = m_items.value(pageNo);
    if (nextItemIndex >= 0 && nextItemIndex < items.size()) {
      AcroFormFieldItem* next = items[nextItemIndex++];
      // The position moves on before the field is entered. After the last field of page 3 of 3 it
      // is page 1, place 0.
      if (nextItemIndex >= items.size()) {
        nextItemIndex = 0;
        currentPageNo = pageNo >= pages ? 1 : pageNo + 1;
      }
      StepToFieldItem(next, Qt::TabFocusReason);
      return;
    }
    nextItemIndex = 0;
    currentPageNo = pageNo >= pages ? 1 : pageNo + 1;
  }
}

void MainViewFormFieldsController::StepToFieldItem(AcroFormFieldItem* item, Qt::FocusReason reason) {
  // Needs a view, which the walk has made sure of (FieldWalkPageCount is 0 without one). The view
  // takes the keyboard first: an item in a scene gets keys only while its view has the focus, and
  // MakeCurrent then hands the focus to the item.
  view->setFocus(reason);
  Reveal(item);
  MakeCurrent(item);
  if (m_signaturesPanel) {
    if (qobject_cast<SignatureFormFieldMainViewItem*>(item))
      BringSignaturesPanelForward();
    else
      m_signaturesPanel->SelectSignatureCard(SignatureAcroFormPtr());
  }
}

// Takes over the command: it is deleted here when there is no undo stack, and otherwise handed to
// Push and not used again. When Push returns false the items go back to the field's value; on
// success the refresh is left to the command. pageNo says where items are put back, 0 for all
// pages.
void MainViewFormFieldsController::Execute(UndoCommand* command, quint32 pageNo, const AcroFormPtr& field) {
  UndoStack* stack = view ? view->GetUndoStack() : nullptr;
  if (!stack) {
    delete command;
    VYK_LOG << "Error, cannot perform editing actions on non pdf document";
    UpdateFieldItems(pageNo, field);
    return;
  }
  // A refused change (a signed document kept, a failure) leaves the item
  // showing what the field holds.
  if (!stack->Push(command))
    UpdateFieldItems(pageNo, field);
}

void MainViewFormFieldsController::OnTextBoxFormFieldTextChangeRequested(quint32 pageNo, TextAcroFormPtr field,
                                                                         QString text) {
  if (!field)
    return;
  Execute(new TextBoxTextChangeCommand(view, int(pageNo), field, text), pageNo, field);
}

void MainViewFormFieldsController::OnListBoxFormFieldTextChangeRequested(quint32 pageNo, ListBoxAcroFormPtr field,
                                                                         QVector<int> selection) {
  // selection is the whole new selection and not the row that changed; an empty vector means that
  // no row is selected.
  if (!field)
    return;
  Execute(new ListBoxSelectionChangeCommand(view, int(pageNo), field, selection), pageNo, field);
}

void MainViewFormFieldsController::OnComboBoxFormFieldSelectionChangeRequested(quint32 pageNo,
                                                                               ComboBoxAcroFormPtr field,
                                                                               ComboBoxSelection selection) {
  if (!field)
    return;
  Execute(new ComboBoxSelectionChangeCommand(view, int(pageNo), field, selection), pageNo, field);
}

void MainViewFormFieldsController::OnCheckBoxFormFieldStateChangeRequested(quint32 pageNo, CheckBoxAcroFormPtr field) {
  if (!field || field->IsReadOnly())
    return;
  // The group's other widgets may lie on other pages: all are shown again.
  Execute(new CheckBoxChangeStateCommand(view, int(pageNo), field, field->GetFieldsSameGroup()), 0, field);
}

void MainViewFormFieldsController::OnRadioButtonFormFieldChangeRequested(quint32 pageNo, RadioButtonAcroFormPtr field) {
  if (!field || field->IsReadOnly())
    return;
  // A button that is on stays on when its field forbids turning all off.
  if (field->IsRadioFlagSet(RadioButtonAcroForm::NoToggleToOff) && field->IsChecked())
    return;
  Execute(new RadioButtonChangeStateCommand(view, int(pageNo), field, field->GetFieldsSameGroup()), 0, field);
}

void MainViewFormFieldsController::OnPushButtonClickRequested(PushButtonAcroFormPtr button) {
  if (!button)
    return;
  // The kinds are tried in turn. A reset changes field values and so becomes an undo command; a
  // submission runs on by itself as runningAction; the other kinds are read into steps and run
  // from here.
  PdfDocument* document = GetPdfDocument();
  // The button's action in the wrapper of its kind; none (or a kind without
  // one, logged there) is not supported.
  const PDFActionPtr wrapped = button->GetAction();
  if (!wrapped) {
    InfoMessageDialog::Exec(tr("The action is not supported."), nullptr);
    return;
  }
  if (const auto reset = std::dynamic_pointer_cast<Model::PDF::ResetAction>(wrapped)) {
    Execute(new ResetFormFieldsCommand(view, button, reset), 0, button);
    return;
  }
  if (std::dynamic_pointer_cast<Model::PDF::SubmitAction>(wrapped)) {
    const auto submit = std::dynamic_pointer_cast<MUZ::DAL::SubmitFormAction>(wrapped->GetDALAction());
    // The wrapper's kind alone is not enough: the library action in it has to be a submit action
    // as well, and the document has to be there to own the new object.
    if (!document || !submit) {
      InfoMessageDialog::Exec(tr("The action is not supported."), nullptr);
      return;
    }
    // One submission at a time: a second click while one runs does nothing.
    if (runningAction && runningAction->IsRunning())
      return;
    if (runningAction)
      runningAction->deleteLater();
    // The submission outlives this click (its progress, its answer): it is
    // kept by the controller, not by the wrapper asked for here.
    runningAction = new Model::PDF::SubmitAction(submit, document, document);
    // Connected before ExecuteAction, so that a submission which ends at once is still noticed.
    connect(runningAction.data(), &Model::PDF::SubmitAction::ActionExecutionTerminated, this,
            &MainViewFormFieldsController::OnActionExecutionTerminated);
    Model::PDF::SubmitAction::Host host;
    host.parent = mainWindow;
    host.view = view;
    // The progress shows over this view only; the rest of the window stays usable.
    QPointer<MainDocView> guarded = view;
    if (guarded && guarded->GetOverlay())
      host.embed = [guarded](QWidget* dialog) {
        if (guarded && guarded->GetOverlay())
          guarded->GetOverlay()->ShowDialog(dialog);
      };
    runningAction->ExecuteAction(host);
    return;
  }
  // Go-to, remote go-to, launch, URI and rendition actions (with what
  // follows them through /Next) run as the view runs its other actions: a
  // rendition asks, then hands its media to the desktop as a screen does.
  PDFAction::Host host;
  host.dialogParent = mainWindow;
  // The callbacks may run after the view has closed; through the QPointer they then do nothing.
  QPointer<MainDocView> guarded = view;
  host.goToPage = [guarded](quint32 pageNo) {
    if (guarded)
      guarded->RevealFormField(pageNo, QPointF());
  };
  // Only a document tab is given the full destination; another view is sent to its page alone.
  host.goToDestination = [guarded](const ViewDestination& destination) {
    if (auto* tab = qobject_cast<DocumentTabView*>(guarded.data()))
      tab->GoToDestination(destination);
    else if (guarded)
      guarded->RevealFormField(destination.pageNo, QPointF());
  };
  std::vector<PDFAction::Step> steps;
  if (document) {
    // The steps are read under native access and run after it is released, so that it is not held
    // while they open a dialog or move to another page. Without a document steps stays empty.
    PdfDocument::NativeAccess access(document);
    steps = PDFAction::ReadSteps(wrapped->GetDALAction(), document);
  }
  if (guarded)
    guarded->GetActionExecuter()->Execute(steps, host);
  else
    PDFAction::Run(steps, host);
}

void MainViewFormFieldsController::OnSignatureClicked(SignatureAcroFormPtr field) {
  // In a bare scene this comes from a zero timer after the click, so the item is looked up again
  // by its field and may be missing. One already shown as signed is not signed twice.
  auto* item = dynamic_cast<SignatureFormFieldMainViewItem*>(FindItem(field));
  PdfDocument* document = GetPdfDocument();
  if (!item || item->IsShownSigned() || !document || !view)
    return;
  UndoStack* stack = view->GetUndoStack();
  // Read before the signing, which itself changes the document.
  const bool modified = stack && !stack->IsClean();
  // The road asks, runs the signing dialog and saves; the item may go with
  // its page meanwhile.
  QPointer<SignatureFormFieldMainViewItem> guard(item);
  // Saved as the view saves: a file that cannot be written asks for another
  // name instead of failing.
  QPointer<DocumentTabView> tab = qobject_cast<DocumentTabView*>(view.data());
  std::function<bool()> save;
  if (tab)
    save = [tab]() { return tab && tab->Save(); };
  const SignatureSigning::Outcome outcome = SignatureSigning::Run(mainWindow, document, modified, field, save);
  if (outcome == SignatureSigning::NotSigned)
    return;
  if (outcome == SignatureSigning::SignedAndSaved && stack)
    stack->SetClean();
  // Not saved (another name refused, or the save failed): the signature
  // stays in the document, which now counts as changed, so closing asks to
  // save it.
  if (outcome == SignatureSigning::SignedNotSaved && stack)
    stack->MarkUnrecordedChange();
  if (guard) {
    // The signature carries no picture of its own: its image is empty.
    VYK_DEBUG << "SIG IMAGE SIZE IS: " << QImage().size();
    guard->SetSigned();
  }
  // Both signed outcomes redraw the field; only a saved one is announced with DocumentSigned.
  FormViewRefresh::Field(view, document, field->GetPageNo(), field);
  if (outcome == SignatureSigning::SignedAndSaved)
    emit DocumentSigned(field);
}

void MainViewFormFieldsController::OnActionExecutionTerminated() {
  // The signal comes from inside the action: it goes once control is back.
  if (runningAction) {
    // Disconnected so that a later signal of the ending action cannot come back here. With
    // runningAction empty, the next click can start a new submission.
    runningAction->disconnect(this);
    runningAction->deleteLater();
  }
  runningAction.clear();
}

} // namespace Vyk
} // namespace Brevanteclor
