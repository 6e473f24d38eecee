#pragma once
// The form-filling side of one main document view: it makes the live items
// of a page's text and combo box fields once the page is first drawn (in the
// page item's field layer, whose coordinates are page points), turns their
// change requests into undoable commands on the view's stack, and shows the
// fields' values again after a change, an undo or a reset. Items go before
// the page items they live on.
#include "app/AcroForms/AcroFormField.h"
#include "app/AcroForms/ComboBoxAcroForm.h"
#include "app/AcroForms/TextAcroForm.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QVector>

class QGraphicsItem;

namespace Brevanteclor {
namespace Vyk {

class ComboBoxFormFieldMainViewItem;
class MainDocView;
class PdfDocument;
class TextEditFormFieldMainViewItem;

class MainViewFormFieldsController : public QObject {
  Q_OBJECT
public:
  MainViewFormFieldsController(MainDocView* view, PdfDocument* document, QObject* parent = nullptr);
  ~MainViewFormFieldsController() override;

  // Makes the items of the page's fields over layer, the first time only;
  // fields that cannot be read are logged and left out.
  void InsertFormFields(quint32 pageNo, QGraphicsItem* layer);
  bool HasPage(quint32 pageNo) const { return m_pages.contains(pageNo); }
  // The wrapped fields of a page, in the page's order (those with an item and
  // those without); empty for a page not inserted yet.
  QVector<AcroFormPtr> GetFields(quint32 pageNo) const;
  // The item of field: a TextEditFormFieldMainViewItem or a
  // ComboBoxFormFieldMainViewItem; null when it has none.
  QObject* FindItem(const AcroFormPtr& field) const;
  int GetItemCount() const;
  // Shows field's value again (page 0: looked for on every page).
  void UpdateFieldItem(quint32 pageNo, const AcroFormPtr& field);
  void RefreshAll();
  // Drops every item (the page items are about to go).
  void RemoveAll();

public slots:
  void OnTextBoxFormFieldTextChangeRequested(quint32 pageNo, Brevanteclor::Vyk::TextAcroFormPtr field, QString text);
  void OnComboBoxFormFieldSelectionChangeRequested(quint32 pageNo, Brevanteclor::Vyk::ComboBoxAcroFormPtr field,
                                                   Brevanteclor::Vyk::ComboBoxSelection selection);

signals:
  void FormFieldsInserted(quint32 pageNo);
  void RequestForFocus();
  void SetScrollingEnabledRequest(bool enabled);

private:
  struct PageFields {
    QVector<AcroFormPtr> fields;
    // Each live item with its field.
    QVector<QPair<AcroFormPtr, QObject*>> items;
  };
  static void UpdateItem(QObject* item);

  MainDocView* m_view;
  PdfDocument* m_document;
  QMap<quint32, PageFields> m_pages;
};

} // namespace Vyk
} // namespace Brevanteclor
