/*
 * Puts a live QListWidget over a list box field on the page and keeps the two in step. The field
 * is the source: UpdateProperties and UpdateState fill the rows and the selection from it with the
 * list's signals blocked, while a change by the user goes out as SelectionChanged. Focus decides
 * who draws: the event filter on the list calls ActivateWidget and DeactivateWidget, which swap
 * between the list's rows and the rendered looks in the background item. Colours and font are read
 * from the field and given to the list and its delegate.
 */
#include "app/AcroForms/ListFormFieldMainViewItem.h"
#include "app/Views/MainDocViewPageItem.h"

#include "app/AcroForms/AcroFormFieldBackgroundItem.h"
#include "app/AcroForms/FormsGraphicsProxyWidget.h"
#include "app/AcroForms/ListWidgetItemDelegate.h"
#include "app/Common/DebugMessages.h"
#include "app/Common/UIHelpers.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"

#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QSignalBlocker>
#include <QStringList>
#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

// The parameter is moved into m_field after the base has its copy, so m_background has to be built
// from m_field, which is declared before it; the parameter itself is null by then.
ListFormFieldMainViewItem::ListFormFieldMainViewItem(QVector<QImage>& images, ListBoxAcroFormPtr field,
                                                     BasicPageItem* pageItem, QObject* parent)
    : MainViewAcroFormFieldItem(images, field, pageItem, parent), m_field(std::move(field)), m_list(new ListWidget),
      m_proxy(new FormsGraphicsProxyWidget(FormFieldsLayerOf(pageItem))),
      m_background(new AcroFormFieldBackgroundItem(m_field, m_field->IsFlagSet(AcroFormField::Required),
                                                   FormFieldsLayerOf(pageItem))) {
  QGraphicsItem* const layer = FormFieldsLayerOf(pageItem);
  // Under the list: the field's looks show while the list draws nothing.
  m_background->stackBefore(m_proxy);
  m_background->setCursor(Qt::ArrowCursor);
  m_proxy->SetPainted(false);
  // The rows in the field's colours, the selection in the form lists' blue.
  m_delegate = new ListWidgetItemDelegate(UIScaled(1), Qt::transparent, Qt::black,
                                          ListWidgetItemDelegate::FormSelectionColor(), Qt::black, m_list);
  // setItemDelegate takes no ownership; the list frees the delegate because it is its QObject
  // parent.
  m_list->setItemDelegate(m_delegate);
  m_list->setStyleSheet(QString("QListWidget{border: %1px solid transparent;}").arg(UIScaled(1)));
  UpdateProperties();
  m_list->installEventFilter(this);
  m_proxy->setWidget(m_list);
  connect(m_list, &QListWidget::itemSelectionChanged, this, &ListFormFieldMainViewItem::OnCurrentItemChanged);
  // On a main view page the page item passes the request on with its page number. Otherwise
  // nothing is connected here and the controller's WireNewItem listens to the item directly, so
  // one change gives one request.
  if (MainDocViewPageItem* page = MainViewPageItemOf(layer))
    connect(this, &ListFormFieldMainViewItem::SelectionChanged, page,
            &MainDocViewPageItem::OnListBoxFormFieldSelectionChangeRequested);
  UpdateGeometry();
  UpdateWidgetFont();
  UpdateWidgetTextColor();
  UpdateWidgetBackgroundColor();
  UpdateState();
}

ListFormFieldMainViewItem::~ListFormFieldMainViewItem() {
  VYK_DEBUG << "~ListFormFieldMainViewItem";
  // The proxy owns the embedded list, so m_list and the delegate go with it. m_proxy is a
  // QPointer: if the proxy is already gone, this deletes null.
  delete m_proxy;
  delete m_background;
}

QGraphicsProxyWidget* ListFormFieldMainViewItem::GetProxy() const { return m_proxy; }

bool ListFormFieldMainViewItem::IsListPainted() const { return m_proxy && m_proxy->IsPainted() && !m_list->unfocused; }

void ListFormFieldMainViewItem::ListWidget::focusInEvent(QFocusEvent* event) {
  QListWidget::focusInEvent(event);
  unfocused = false;
  viewport()->update();
}

void ListFormFieldMainViewItem::ListWidget::focusOutEvent(QFocusEvent* event) {
  QListWidget::focusOutEvent(event);
  unfocused = true;
  viewport()->update();
}

void ListFormFieldMainViewItem::ListWidget::paintEvent(QPaintEvent* event) {
  if (!unfocused) {
    QListWidget::paintEvent(event);
    return;
  }
  // Source mode: the field's image under the editor shows through.
  QPainter painter(viewport());
  // Source replaces the pixels, alpha included. With the default SourceOver, filling with a
  // transparent colour would leave the viewport as it was.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(viewport()->rect(), Qt::transparent);
}

void ListFormFieldMainViewItem::SetImages(QVector<QImage>& images) { m_background->SetImages(images); }

void ListFormFieldMainViewItem::RerenderImages() { m_background->Invalidate(); }

void ListFormFieldMainViewItem::UpdateProperties() {
  QVector<QPair<QString, QString>> options;
  m_field->GetOptions(options);
  {
    // Rows made again are no choice of the user's.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    // Option texts are plain text, never markup.
    for (const auto& option : options)
      m_list->addItem(option.second);
    m_list->setSelectionMode(m_field->GetFlag(ListBoxAcroForm::MultiSelect) ? QAbstractItemView::ExtendedSelection
                                                                            : QAbstractItemView::SingleSelection);
  }
  // clear() took the selection away with the rows, so it is set again from the field.
  UpdateState();
}

void ListFormFieldMainViewItem::UpdateTextColor() {
  RerenderImages();
  UpdateWidgetTextColor();
}

void ListFormFieldMainViewItem::UpdateBackgroundColor() {
  RerenderImages();
  UpdateWidgetBackgroundColor();
}

void ListFormFieldMainViewItem::UpdateFont() {
  RerenderImages();
  UpdateWidgetFont();
}

void ListFormFieldMainViewItem::SetSelectionColor(const QColor& color) {
  m_delegate->SetSelectionBackgroundColor(color);
  m_list->viewport()->update();
}

void ListFormFieldMainViewItem::SetWidgetFont(const QFont& font) { m_list->setFont(font); }

void ListFormFieldMainViewItem::UpdateWidgetFont() {
  VYK_DEBUG << "===================FONT SIZE IS: " << m_field->GetFontSize();
  try {
    SetWidgetFont(WidgetFont(*m_field));
  } catch (const KOB::Errors& errors) {
    // The list keeps the font it has and still takes choices.
    VYK_LOG << __PRETTY_FUNCTION__ << ":" << ErrorsToQString(errors);
  }
}

void ListFormFieldMainViewItem::UpdateWidgetTextColor() {
  try {
    const QColor text = m_field->GetTextColor();
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::HighlightedText, text);
    m_list->setPalette(palette);
    m_delegate->SetTextColor(text);
    m_delegate->SetSelectedTextColor(text);
    m_list->viewport()->update();
  } catch (const KOB::Errors& errors) {
    VYK_LOG << __PRETTY_FUNCTION__ << ":" << ErrorsToQString(errors);
  }
}

void ListFormFieldMainViewItem::UpdateWidgetBackgroundColor() {
  try {
    const QColor back = m_field->GetBackgroundColor();
    m_delegate->SetBackgroundColor(back);
    m_list->viewport()->update();
    // A fully transparent colour goes to the delegate only: the rows then have no fill of their
    // own, and the palette's Base stays as it is.
    if (back.alpha() == 0)
      return;
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Base, back);
    m_list->setPalette(palette);
  } catch (const KOB::Errors& errors) {
    VYK_LOG << __PRETTY_FUNCTION__ << ":" << ErrorsToQString(errors);
  }
}

void ListFormFieldMainViewItem::UpdateGeometry() {
  const QRectF rect = m_field->GetBoundingRect();
  // The rows run along the field's text: on a turned page the list is laid
  // out upright and turned about the field's centre.
  const int turn = m_field->GetShownTurn();
  const bool sideways = turn == 90 || turn == 270;
  // The size before the turn, at least 1 by 1. Example: a field 50 wide and 200 high at turn 90
  // gives a list 200 by 50. With the field's corner at (10, 10) the centre is (35, 110), so the
  // proxy sits at (-65, 85), and the turn about its own (100, 25) lays it over x 10 to 60 and y 10
  // to 210.
  const QSizeF size(std::max(1, qRound(sideways ? rect.height() : rect.width())),
                    std::max(1, qRound(sideways ? rect.width() : rect.height())));
  m_list->setFixedSize(size.toSize());
  m_proxy->setMinimumSize(size);
  m_proxy->setMaximumSize(size);
  m_proxy->resize(size);
  m_proxy->setTransformOriginPoint(size.width() / 2, size.height() / 2);
  m_proxy->setRotation(turn);
  m_proxy->setPos(rect.center() - QPointF(size.width() / 2, size.height() / 2));
  m_background->SetGeometry(rect);
}

QVector<int> ListFormFieldMainViewItem::GetShownSelection() const {
  QVector<int> rows;
  for (int row = 0; row < m_list->count(); ++row)
    if (m_list->item(row)->isSelected())
      rows << row;
  return rows;
}

QString ListFormFieldMainViewItem::GetShownValue() const {
  QStringList rows;
  for (int row : GetShownSelection())
    rows << m_list->item(row)->text();
  return rows.join(QLatin1Char('\n'));
}

QVector<QRectF> ListFormFieldMainViewItem::GetRowRects() const {
  QVector<QRectF> rows;
  const QRect shown = m_list->viewport()->rect();
  const QPointF origin(m_list->viewport()->pos());
  for (int row = 0; row < m_list->count(); ++row) {
    // visualItemRect is in viewport coordinates and also places rows that are scrolled out, so it
    // is cut to the viewport and then moved by the viewport's place in the list. An entry is added
    // for each row, empty or not, so index n stays option n.
    const QRect at = m_list->visualItemRect(m_list->item(row)).intersected(shown);
    // Through the proxy's turn, where the page shows the row.
    rows << (at.isEmpty() || !m_proxy ? QRectF() : m_proxy->mapRectToParent(QRectF(at).translated(origin)));
  }
  return rows;
}

void ListFormFieldMainViewItem::UpdateState() {
  RerenderImages();
  const QVector<int> selection = m_field->GetSelection();
  const QSignalBlocker blocker(m_list);
  m_list->clearSelection();
  // Indices the list has no row for are skipped, and the first usable one in the library's order
  // becomes the current row. Example: {7, 2, 0} in a MultiSelect list of five rows selects rows 2
  // and 0 and makes 2 current. NoUpdate moves the current row without touching the selection just
  // set.
  int first = -1;
  for (int row : selection) {
    if (row < 0 || row >= m_list->count())
      continue;
    m_list->item(row)->setSelected(true);
    if (first < 0)
      first = row;
  }
  // The keys step on from the selected row; the list keeps its scroll.
  if (first >= 0)
    m_list->setCurrentRow(first, QItemSelectionModel::NoUpdate);
}

// Giving up the active state does not move the keyboard focus. Taking it focuses the proxy, and
// the FocusIn that reaches the list runs ActivateWidget through the event filter.
void ListFormFieldMainViewItem::SetActive(bool active) {
  SetActiveFlag(active);
  m_background->SetState(active ? AcroFormFieldBackgroundItem::Active : AcroFormFieldBackgroundItem::Normal);
  if (!active)
    return;
  emit SetScrollingEnabledRequest(false);
  m_proxy->setFocus(Qt::TabFocusReason);
}

void ListFormFieldMainViewItem::SetWidgetEnabled(bool enabled) {
  // A disabled proxy disables the list in it: no click or key reaches it,
  // and the field's looks stay shown with their selection.
  m_background->setEnabled(enabled);
  m_proxy->setEnabled(enabled);
}

// The rows already show the new choice while the field still holds the old one. If the change is
// refused, the item's UpdateState puts the rows back.
void ListFormFieldMainViewItem::OnCurrentItemChanged() {
  VYK_DEBUG << "ON ITEM ACTIVATED";
  for (int row = 0; row < m_list->count(); ++row)
    VYK_DEBUG << m_list->item(row)->text();
  // Every change the user makes is handed on, whatever the field's
  // CommitOnSelChange says.
  emit SelectionChanged(m_field, GetShownSelection());
}

// On FocusIn this runs from the event filter, before the list's own focusInEvent clears unfocused.
// IsListPainted needs both that flag and the proxy's, so it turns true only after the two steps.
void ListFormFieldMainViewItem::ActivateWidget() {
  // In use, the list draws its rows over the looks.
  m_proxy->SetPainted(true);
  m_background->SetImagesHidden(true);
  emit RequestForFocus();
  emit SetScrollingEnabledRequest(false);
  emit SetWheelEnabledRequest(true);
  m_background->SetState(AcroFormFieldBackgroundItem::Active);
  m_background->setAcceptHoverEvents(false);
  emit FormFieldActivated(this);
}

void ListFormFieldMainViewItem::DeactivateWidget() {
  emit SetScrollingEnabledRequest(true);
  emit SetWheelEnabledRequest(false);
  m_background->SetState(AcroFormFieldBackgroundItem::Normal);
  m_background->setAcceptHoverEvents(true);
  m_background->SetImagesHidden(false);
  m_proxy->SetPainted(false);
}

bool ListFormFieldMainViewItem::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_list && event->type() == QEvent::FocusIn)
    ActivateWidget();
  if (watched == m_list && event->type() == QEvent::FocusOut)
    DeactivateWidget();
  if (watched == m_list && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Plain Tab is taken from the list and asks for the next field; returning true keeps the list
    // from using it as well. Tab with a modifier goes on to the list.
    if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
      emit NextFieldRequested();
      return true;
    }
  }
  return AcroFormFieldItem::eventFilter(watched, event);
}

} // namespace Vyk
} // namespace Brevanteclor
