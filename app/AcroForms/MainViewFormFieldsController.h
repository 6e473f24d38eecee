#pragma once
// The form fields of the main document view: one item per visible field of
// each page (in the page's field order, built once per page and redrawn
// afterwards), the keyboard traversal between them (Tab: forward only, page
// by page, at most one round of the pages, under the plain selection tool),
// and the items' requests turned into undoable commands on the view's stack. Push buttons act here: a reset
// is an undoable command, a submission goes through the document's
// SubmitAction (asked first, naming the host; a worker thread; Cancel), page
// and web actions through the application's action carrier, and every other
// kind (launch, script, none) shows "The action is not supported.".
#include "app/AcroForms/AcroFormFieldItem.h"
#include "app/AcroForms/CheckBoxAcroForm.h"
#include "app/AcroForms/ComboBoxSelection.h"
#include "app/AcroForms/FormFieldsController.h"
#include "app/AcroForms/ListBoxAcroForm.h"
#include "app/AcroForms/PushButtonAcroForm.h"
#include "app/AcroForms/RadioButtonAcroForm.h"
#include "app/AcroForms/SignatureAcroForm.h"
#include "app/AcroForms/TextAcroForm.h"
#include "app/Model/PDF/SubmitAction.h"
#include "app/Views/RenderingJob.h"
#include "app/Wrappers/ImageVector.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVector>
#include <functional>

class QGraphicsItem;

namespace Brevanteclor {
namespace Vyk {

class BasicPageItem;
class ComboBoxAcroForm;
typedef std::shared_ptr<ComboBoxAcroForm> ComboBoxAcroFormPtr;
class MainDocView;
class PDFDigitalSignaturesPanel;
class PdfDocument;

class UndoCommand;

class MainViewFormFieldsController : public FormFieldsController {
  Q_OBJECT
public:
  // The graphics item of page pageNo (from 1) that holds its field items, in
  // page space (points, origin at the top left, y downwards); null when the
  // page has none. The view removes a page's items (RemovePageItems) before
  // that item goes away.
  typedef std::function<QGraphicsItem*(quint32 pageNo)> LayerProvider;

  // document: the view's document (null: the one the view names).
  MainViewFormFieldsController(MainDocView* view, PdfDocument* document, QObject* parent = nullptr);
  ~MainViewFormFieldsController() override;

  void SetLayerProvider(LayerProvider provider) { m_layers = std::move(provider); }
  // The parent of the boxes push buttons show (null: none).
  void SetMainWindow(QWidget* window) { mainWindow = window; }

  // The application's field objects of a page, in the page's order (every
  // field, visible or not); none for a page that cannot be read.
  static QVector<AcroFormPtr> GetPageFields(PdfDocument* document, quint32 pageNo);
  // A field gets an item only when its rectangle has an area.
  static bool IsVisible(const AcroFormPtr& field);
  // Some page has a visible field (pages with items are not read again).
  bool HasVisibleFields(PdfDocument* document) const;

  // Builds the items of a page the first time; afterwards they show their
  // fields again. False when the page has no layer or cannot be read.
  bool InsertAndRepaintFormFields(quint32 pageNo);
  // Whether the looks the rendering thread sent for a page belong to the
  // job the page still waits for and show the fields as they are now.
  bool AreLooksCurrent(quint32 pageNo) const;
  // The job the page waits for, if it drew its fields' looks.
  RenderingJobPtr PendingLooksJob(quint32 pageNo) const;
  // The job's looks show the fields as they are now (reads the page).
  bool LooksMatchPage(quint32 pageNo, const RenderingJobPtr& job) const;
  // The same once the page is first drawn, with the page's field layer.
  // looks: the fields' looks the rendering thread drew with the page (three
  // a field, in the page's field order); null or of another count: each
  // item draws its own when it is first shown.
  void InsertFormFields(quint32 pageNo, QGraphicsItem* layer, const QVector<QVector<QImage>>* looks = nullptr);
  // The page was drawn at another size or zoom: its items show the looks
  // drawn with it, else draw theirs again (their widgets keep what is
  // typed in them).
  void RerenderFormFields(quint32 pageNo, const QVector<QVector<QImage>>* looks = nullptr);
  // Drops the items of a page (its graphics item is going away).
  void RemovePageItems(quint32 pageNo);
  void RemoveAllItems();
  QVector<AcroFormFieldItem*> GetItems(quint32 pageNo) const { return m_items.value(pageNo); }
  bool HasItems(quint32 pageNo) const { return m_items.contains(pageNo); }
  // The pages whose items are made, ascending.
  QList<quint32> GetPagesWithItems() const { return m_items.keys(); }
  bool HasPage(quint32 pageNo) const { return HasItems(pageNo); }
  // The wrapped fields of a page, in the page's order (with an item or not);
  // empty for a page without items yet.
  QVector<AcroFormPtr> GetFields(quint32 pageNo) const { return m_fields.value(pageNo); }
  // The item of field (any page); null when it has none.
  AcroFormFieldItem* FindItem(const AcroFormPtr& field) const;
  int GetItemCount() const;
  AcroFormFieldItem* GetCurrentItem() const { return currentItem; }
  MainDocView* GetView() const { return view; }
  // The items showing field (every page for 0) show its value again.
  void UpdateFieldItems(quint32 pageNo, const AcroFormPtr& field);
  void RefreshAllItems();
  void UpdateFieldItem(quint32 pageNo, const AcroFormPtr& field) { UpdateFieldItems(pageNo, field); }
  void RefreshAll() { RefreshAllItems(); }
  void RemoveAll() { RemoveAllItems(); }
  // The submission running for a push button, if any.
  Model::PDF::SubmitAction* GetRunningSubmission() const { return runningAction; }

public slots:
  // The looks of a page's fields drawn by the rendering thread, ahead of
  // the page's picture: the first delivery makes the page's items, later
  // ones give them their looks at the new size, once the library lock is
  // free. Looks no longer current are dropped and the items draw their own.
  void InsertAndRepaintFormFields(quint32 pageNo, Brevanteclor::Vyk::ImageVector images);
  // Keyboard traversal to the next field.
  void SelectNextFormFieldItem();
  // Makes item the current one (after the user went into it).
  void SelectNextFormFieldItem(Brevanteclor::Vyk::AcroFormFieldItem* item);

  // The page items' requests (page pageNo from 1): each becomes one command
  // on the view's undo stack.
  void OnTextBoxFormFieldTextChangeRequested(quint32 pageNo, Brevanteclor::Vyk::TextAcroFormPtr field, QString text);
  void OnListBoxFormFieldTextChangeRequested(quint32 pageNo, Brevanteclor::Vyk::ListBoxAcroFormPtr field,
                                             QVector<int> selection);
  void OnComboBoxFormFieldSelectionChangeRequested(quint32 pageNo, Brevanteclor::Vyk::ComboBoxAcroFormPtr field,
                                                   Brevanteclor::Vyk::ComboBoxSelection selection);
  void OnCheckBoxFormFieldStateChangeRequested(quint32 pageNo, Brevanteclor::Vyk::CheckBoxAcroFormPtr field);
  void OnRadioButtonFormFieldChangeRequested(quint32 pageNo, Brevanteclor::Vyk::RadioButtonAcroFormPtr field);
  void OnPushButtonClickRequested(Brevanteclor::Vyk::PushButtonAcroFormPtr button);
  // An unsigned field starts the signing road (asked first, then saved); a
  // signed one only became the current field.
  void OnSignatureClicked(Brevanteclor::Vyk::SignatureAcroFormPtr field);
  void OnActionExecutionTerminated();
  // A card pressed in the signatures panel: its field's item becomes the
  // current one (the pages' items are made as far as needed); an empty
  // field leaves the current item.
  void OnDigitalSignatureFormFieldCardClicked(Brevanteclor::Vyk::SignatureAcroFormPtr signature);

public:
  // The signatures panel bound to this view: its card presses select their
  // fields, and a signature field made current selects its card. One panel
  // at a time; Disconnect drops it.
  void ConnectDigitalSignaturesPanel(PDFDigitalSignaturesPanel* panel);
  void DisconnectDigitalSignaturesPanel();

signals:
  void FormFieldsInserted(quint32 pageNo);
  // The items of a page (0: of every page) show their fields' values again:
  // those of field, or all of them when it is null.
  void FieldItemsUpdated(quint32 pageNo, Brevanteclor::Vyk::AcroFormPtr field);
  // Another item is the current one, or none.
  void CurrentItemChanged();
  // A field was signed and the document saved with it.
  void DocumentSigned(Brevanteclor::Vyk::SignatureAcroFormPtr field);

private:
  PdfDocument* GetPdfDocument() const;
  AcroFormFieldItem* CreateItem(const AcroFormPtr& field, BasicPageItem* pageItem);

protected:
  AcroFormFieldItem* InsertListBoxAcroFormViewItem(QVector<QImage>& images, ListBoxAcroFormPtr field,
                                                   BasicPageItem* pageItem) override;
  AcroFormFieldItem* InsertComboBoxAcroFormViewItem(QVector<QImage>& images, std::shared_ptr<ComboBoxAcroForm> field,
                                                    BasicPageItem* pageItem) override;
  AcroFormFieldItem* InsertTextAcroFormViewItem(QVector<QImage>& images, TextAcroFormPtr field,
                                                BasicPageItem* pageItem) override;
  AcroFormFieldItem* InsertRadioButtonAcroFormViewItem(QVector<QImage>& images, RadioButtonAcroFormPtr field,
                                                       BasicPageItem* pageItem) override;
  AcroFormFieldItem* InsertCheckBoxAcroFormViewItem(QVector<QImage>& images, CheckBoxAcroFormPtr field,
                                                    BasicPageItem* pageItem) override;
  AcroFormFieldItem* InsertPushButtonAcroFormViewItem(QVector<QImage>& images, PushButtonAcroFormPtr field,
                                                      BasicPageItem* pageItem) override;
  AcroFormFieldItem* InsertSignatureAcroFormViewItem(QVector<QImage>& images, SignatureAcroFormPtr field,
                                                     BasicPageItem* pageItem) override;
  // The kinds' requests go out through the page item (the items connect
  // them when made) and so do its requests for the view. An item whose
  // layer lies on no page item (a bare scene) asks this controller itself,
  // with its field's page number.
  void WireNewItem(AcroFormFieldItem* item, BasicPageItem* pageItem) override;

private:
  void MakeCurrent(AcroFormFieldItem* item);
  void Reveal(AcroFormFieldItem* item);
  // Tab's last step: the item gets the keyboard, is brought into view and
  // made current (a signature's card shown with it).
  void StepToFieldItem(AcroFormFieldItem* item, Qt::FocusReason reason);
  // The document's page count when Tab may walk its fields (the selection
  // tool, a document with fields shown), else 0.
  quint32 FieldWalkPageCount() const;
  void BringSignaturesPanelForward();
  // Pushes a command; a refused one leaves the field's items as the field is.
  void Execute(UndoCommand* command, quint32 pageNo, const AcroFormPtr& field);

  QPointer<MainDocView> view;
  PdfDocument* m_document;
  QPointer<QWidget> mainWindow;
  LayerProvider m_layers;
  QMap<quint32, QVector<AcroFormFieldItem*>> m_items;
  // The page item each page's layer lies on (none for a bare layer); it
  // keeps the page's field items among its children.
  QMap<quint32, QPointer<BasicPageItem>> m_pages;
  QMap<quint32, QVector<AcroFormPtr>> m_fields;
  // Per page, the index in m_fields of each item's field.
  QMap<quint32, QVector<int>> m_itemFieldIndices;
  AcroFormFieldItem* currentItem = nullptr;
  quint32 currentPageNo = 1;
  int nextItemIndex = 0;
  QPointer<Model::PDF::SubmitAction> runningAction;
  QPointer<PDFDigitalSignaturesPanel> m_signaturesPanel;
  QMetaObject::Connection m_cardConnection;
  // A card press is being handled: the field it selects does not select
  // its card again.
  bool handlingCardClick = false;
};

} // namespace Vyk
} // namespace Brevanteclor
