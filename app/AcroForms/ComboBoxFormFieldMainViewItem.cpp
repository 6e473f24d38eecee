#include "app/AcroForms/ComboBoxFormFieldMainViewItem.h"
#include "app/Common/DebugMessages.h"
#include "app/Views/MainDocViewPageItem.h"

#include "app/AcroForms/AcroFormFieldMainViewComboBoxBackgroundItem.h"
#include "app/AcroForms/FormsGraphicsProxyWidget.h"
#include "app/AcroForms/ListWidgetItemDelegate.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/UIHelpers.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGraphicsProxyWidget>
#include <QPalette>
#include <QSignalBlocker>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <string>

namespace Brevanteclor {
namespace Vyk {

ComboBoxFormFieldMainViewItem::ComboBoxFormFieldMainViewItem(QVector<QImage>& images, ComboBoxAcroFormPtr field,
                                                             BasicPageItem* pageItem, QObject* parent)
    : MainViewAcroFormFieldItem(images, field, pageItem, parent), m_field(std::move(field)),
      m_layer(FormFieldsLayerOf(pageItem)) {
  m_editable = m_field->GetFlag(ComboBoxAcroForm::Edit);
  textEdit = new ComboBoxItem::FrontComboBoxTextEditWidget(m_editable, nullptr);
  arrowButton = new ComboBoxItem::ComboBoxArrowButton(nullptr);
  listWidget = new ComboBoxItem::ListWidget(nullptr);
  listProxy = new FormsGraphicsProxyWidget(m_layer);
  textProxy = new FormsGraphicsProxyWidget(m_layer);
  arrowProxy = new FormsGraphicsProxyWidget(m_layer);
  listProxy->setWidget(listWidget);
  textProxy->setWidget(textEdit);
  arrowProxy->setWidget(arrowButton);
  // Made after the proxies with the same parent, the look lies over the text
  // part and the button; it takes no mouse buttons, so clicks reach them.
  backgroundItem =
      new AcroFormFieldMainViewComboBoxBackgroundItem(m_field, m_field->IsFlagSet(AcroFormField::Required), m_layer);
  listProxy->setZValue(2);
  // The rows in the field's colours, the selection in the form lists' blue.
  listDelegate =
      new ListWidgetItemDelegate(UIScaled(1), m_field->GetBackgroundColor(), m_field->GetTextColor(),
                                 ListWidgetItemDelegate::FormSelectionColor(), m_field->GetTextColor(), listWidget);
  listWidget->setItemDelegate(listDelegate);
  listProxy->hide();
  UpdateWidgetFont();
  // The frame's sheet goes first: a sheet set later polishes the text part
  // afresh and would take its text colour back.
  textEdit->setStyleSheet(TextPartStyleSheet());
  UpdateWidgetTextColor();
  UpdateProperties();
  UpdateGeometry();

  if (MainDocViewPageItem* page = MainViewPageItemOf(m_layer))
    connect(this, &ComboBoxFormFieldMainViewItem::SelectionChanged, page,
            &MainDocViewPageItem::OnComboBoxFormFieldSelectionChangeRequested);
  connect(textEdit, &ComboBoxItem::FrontComboBoxTextEditWidget::Activated, this,
          &ComboBoxFormFieldMainViewItem::ComboEditFieldPressed);
  connect(arrowButton, &ComboBoxItem::ComboBoxArrowButton::Pressed, this,
          &ComboBoxFormFieldMainViewItem::ExpandCollapseListView);
  connect(arrowButton, &ComboBoxItem::ComboBoxArrowButton::Released, this,
          &ComboBoxFormFieldMainViewItem::ComboButtonReleased);
  connect(textEdit, &ComboBoxItem::FrontComboBoxTextEditWidget::Released, this,
          &ComboBoxFormFieldMainViewItem::ComboButtonReleased);
  connect(arrowButton, &ComboBoxItem::ComboBoxArrowButton::Deactivated, this,
          &ComboBoxFormFieldMainViewItem::ComboButtonDeactivated, Qt::QueuedConnection);
  connect(textEdit, &ComboBoxItem::FrontComboBoxTextEditWidget::Deactivated, this,
          &ComboBoxFormFieldMainViewItem::ComboDeactivated, Qt::QueuedConnection);
  connect(static_cast<FormsGraphicsProxyWidget*>(listProxy.data()), &FormsGraphicsProxyWidget::Deactivated, this,
          &ComboBoxFormFieldMainViewItem::ListDeactivated, Qt::QueuedConnection);
  connect(listWidget, &QListWidget::itemClicked, this, &ComboBoxFormFieldMainViewItem::OnItemClicked);
  connect(listWidget, &ComboBoxItem::ListWidget::ConfirmSelection, this, &ComboBoxFormFieldMainViewItem::OnItemClicked);
  connect(textEdit, &ComboBoxItem::FrontComboBoxTextEditWidget::SelectionUp, this,
          &ComboBoxFormFieldMainViewItem::OnSelectionUp);
  connect(textEdit, &ComboBoxItem::FrontComboBoxTextEditWidget::SelectionDown, this,
          &ComboBoxFormFieldMainViewItem::OnSelectionDown);
  connect(textEdit, &ComboBoxItem::FrontComboBoxTextEditWidget::EditedCompleted, this,
          &ComboBoxFormFieldMainViewItem::OnEditingFinished);
  connect(listWidget, &ComboBoxItem::ListWidget::Activated, textEdit,
          &ComboBoxItem::FrontComboBoxTextEditWidget::ShowContent);
  connect(listWidget, &ComboBoxItem::ListWidget::Deactivated, textEdit,
          &ComboBoxItem::FrontComboBoxTextEditWidget::HideContent);
}

ComboBoxFormFieldMainViewItem::~ComboBoxFormFieldMainViewItem() {
  VYK_DEBUG << "~ComboBoxFormFieldMainViewItem";
  delete listProxy;
  delete textProxy;
  delete arrowProxy;
  delete backgroundItem;
}

void ComboBoxFormFieldMainViewItem::SetImages(QVector<QImage>& images) { backgroundItem->SetImages(images); }

void ComboBoxFormFieldMainViewItem::RerenderImages() { backgroundItem->Invalidate(); }

void ComboBoxFormFieldMainViewItem::ShowEditing(bool editing) {
  // The look only: the text part shows its text while it or the open list
  // has the focus.
  backgroundItem->SetState(editing ? AcroFormFieldBackgroundItem::Active : AcroFormFieldBackgroundItem::Normal);
}

int ComboBoxFormFieldMainViewItem::RowHeight() const {
  const QRect x = QFontMetrics(listWidget->font()).boundingRect("X");
  return x.bottom() - x.top() + 1 + UIScaled(5);
}

void ComboBoxFormFieldMainViewItem::FitListHeight() {
  // The open list is tall enough for every option, inside its border; only
  // a height past what a widget can have is cut (the list then scrolls).
  const qint64 row = std::max(RowHeight(), 1);
  const qint64 rows = std::max<qint64>(1, m_options.size());
  const qint64 frame = 2 * UIScaled(1);
  const qint64 shown = std::min<qint64>(rows, (QWIDGETSIZE_MAX - frame) / row);
  listWidget->setFixedHeight(static_cast<int>(shown * row + frame));
}

void ComboBoxFormFieldMainViewItem::UpdateProperties() {
  m_options.clear();
  m_field->GetOptions(m_options);
  {
    const QSignalBlocker blocker(listWidget);
    listWidget->clear();
    for (const auto& option : m_options)
      listWidget->addItem(option.second);
  }
  FitListHeight();
  listProxy->hide();
  SetEditable(m_field->GetFlag(ComboBoxAcroForm::Edit));
  ShowSelection(m_field->GetSelection());
  RerenderImages();
}

void ComboBoxFormFieldMainViewItem::UpdateTextColor() {
  RerenderImages();
  UpdateWidgetTextColor();
}

void ComboBoxFormFieldMainViewItem::UpdateBackgroundColor() {
  RerenderImages();
  UpdateWidgetBackgroundColor();
}

void ComboBoxFormFieldMainViewItem::UpdateFont() {
  RerenderImages();
  UpdateWidgetFont();
}

void ComboBoxFormFieldMainViewItem::ComboButtonReleased() {
  ShowEditing(true);
  interactionInProgress = false;
}

void ComboBoxFormFieldMainViewItem::ComboButtonDeactivated() {
  if (!listProxy->isVisible())
    ShowEditing(false);
}

void ComboBoxFormFieldMainViewItem::SetEditable(bool editable) {
  m_editable = editable;
  textEdit->setReadOnly(!m_editable);
  textEdit->setCursor(m_editable ? Qt::IBeamCursor : Qt::ArrowCursor);
}

void ComboBoxFormFieldMainViewItem::SetWidgetFont(const QFont& font) {
  textEdit->setFont(font);
  listWidget->setFont(font);
  arrowButton->setFont(font);
}

void ComboBoxFormFieldMainViewItem::UpdateWidgetFont() {
  try {
    SetWidgetFont(WidgetFont(*m_field));
  } catch (const KOB::Errors& errors) {
    // The widgets keep the font they have and still take choices.
    VYK_LOG << __PRETTY_FUNCTION__ << ":" << ErrorsToQString(errors);
  }
  // The rows' height follows the font.
  FitListHeight();
}

void ComboBoxFormFieldMainViewItem::UpdateWidgetTextColor() {
  try {
    const QColor text = m_field->GetTextColor();
    QPalette palette = textEdit->palette();
    palette.setColor(QPalette::Text, text);
    textEdit->setPalette(palette);
    palette = listWidget->palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::HighlightedText, text);
    listWidget->setPalette(palette);
    listDelegate->SetTextColor(text);
    listDelegate->SetSelectedTextColor(text);
    listWidget->viewport()->update();
  } catch (const KOB::Errors& errors) {
    VYK_LOG << __PRETTY_FUNCTION__ << ":" << ErrorsToQString(errors);
  }
}

void ComboBoxFormFieldMainViewItem::UpdateWidgetBackgroundColor() {
  try {
    const QColor back = m_field->GetBackgroundColor();
    listDelegate->SetBackgroundColor(back);
    listWidget->viewport()->update();
    // A field without a background colour keeps the plain frame: its
    // transparent colour would read as black.
    textEdit->setStyleSheet(back.alpha() == 0
                                ? TextPartStyleSheet()
                                : QString("QLineEdit{border: %1px solid transparent;background: rgb(%2, %3, %4);}")
                                      .arg(UIScaled(1))
                                      .arg(back.red())
                                      .arg(back.green())
                                      .arg(back.blue()));
    // A new style sheet polishes the text part afresh: its text colour is
    // given again.
    QPalette palette = textEdit->palette();
    palette.setColor(QPalette::Text, m_field->GetTextColor());
    textEdit->setPalette(palette);
  } catch (const KOB::Errors& errors) {
    VYK_LOG << __PRETTY_FUNCTION__ << ":" << ErrorsToQString(errors);
  }
}

void ComboBoxFormFieldMainViewItem::UpdateGeometry() {
  const QRectF rect = m_field->GetBoundingRect();
  backgroundItem->SetGeometry(rect);
  const int rotation = m_field->GetShownTurn();
  const bool sideways = rotation == 90 || rotation == 270;
  // The widgets are laid out along the field's text, in the page's upright
  // frame, and turned with the page about their own centres: the text part
  // covers the field, the button its last a units, the list opens under it.
  const qreal x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
  const int rw = static_cast<int>(RoundHalfAwayFromZero(w));
  const int rh = static_cast<int>(RoundHalfAwayFromZero(h));
  const qreal a = UIScaledF(18);
  const int A = static_cast<int>(a);
  const qreal w1 = rw + 1;
  const int lw = std::max(sideways ? rh : rw, 1);
  listWidget->setFixedWidth(lw);
  FitListHeight();
  const int lh = listWidget->minimumHeight();

  QSize textSize(rw, rh), buttonSize(A, rh);
  QPointF textAt(x, y), buttonAt(x + w - a, y), listAt(x, y + h);
  switch (rotation) {
  case 90:
  case 270:
    textSize = QSize(rh, rw);
    buttonSize = QSize(A, rw);
    textAt = QPointF(x + w1 / 2 - rh / 2.0, y + rh / 2.0 - w1 / 2);
    buttonAt = QPointF(x + w1 / 2 - A / 2, y + rh / 2.0 - rw / 2 + (rotation == 90 ? 1 : -1) * (h - a) / 2);
    listAt = rotation == 90 ? QPointF(x + w / 2 - lw / 2 - w1 / 2 - lh / 2, y + h / 2 - lh / 2)
                            : QPointF(x + w / 2 - lw / 2 + w1 / 2 + lh / 2, y + h / 2 - lh / 2);
    break;
  case 180:
    buttonAt = QPointF(x, y);
    listAt = QPointF(x + w / 2 - lw / 2, y + h / 2 - lh / 2 - rh / 2.0 - lh / 2);
    break;
  default: break;
  }
  const auto place = [rotation](QGraphicsProxyWidget* proxy, const QPointF& at) {
    // A hidden widget tells its proxy of a new size only when shown: the
    // proxy takes it now, so that it turns about the right centre.
    const QSizeF size = proxy->widget()->minimumSize();
    proxy->setMinimumSize(size);
    proxy->setMaximumSize(size);
    proxy->resize(size);
    proxy->setPos(at);
    proxy->setTransformOriginPoint(size.width() / 2, size.height() / 2);
    proxy->setRotation(rotation);
  };
  textEdit->setFixedSize(std::max(textSize.width(), 1), std::max(textSize.height(), 1));
  place(textProxy, textAt);
  arrowButton->setFixedSize(std::max(buttonSize.width(), 1), std::max(buttonSize.height(), 1));
  place(arrowProxy, buttonAt);
  place(listProxy, listAt);
  listProxy->hide();
  VYK_DEBUG << "DROP DOWN SIZE IS: " << listWidget->size();
}

QString ComboBoxFormFieldMainViewItem::TextPartStyleSheet() {
  return QString("QLineEdit{border: %1px solid transparent;}").arg(UIScaled(1));
}

void ComboBoxFormFieldMainViewItem::SetWidgetEnabled(bool enabled) {
  m_enabled = enabled;
  backgroundItem->setEnabled(enabled);
  textProxy->setEnabled(enabled);
  arrowProxy->setEnabled(enabled);
  listProxy->setEnabled(enabled);
}

QString ComboBoxFormFieldMainViewItem::ShownText(const ComboBoxSelection& selection) const {
  switch (selection.type) {
  case ComboBoxSelection::Index:
    return selection.index >= 0 && selection.index < m_options.size() ? m_options[selection.index].second : QString();
  case ComboBoxSelection::Text: return selection.text;
  case ComboBoxSelection::None: return QString();
  default:
    throw KOB::Errors(GetErrorName(ERR_INCONSISTENCY), __PRETTY_FUNCTION__, __LINE__, std::to_wstring(selection.type));
  }
}

void ComboBoxFormFieldMainViewItem::ShowSelection(const ComboBoxSelection& selection) {
  const QString text = ShownText(selection);
  if (selection.type == ComboBoxSelection::Index && selection.index >= 0 && selection.index < listWidget->count()) {
    listWidget->setCurrentRow(selection.index);
    currentIndex = selection.index;
  } else {
    listWidget->clearSelection();
    listWidget->setCurrentRow(-1);
    listWidget->clearFocus();
    currentIndex = -1;
  }
  textEdit->setText(text);
}

QString ComboBoxFormFieldMainViewItem::GetShownValue() const { return textEdit->text(); }

void ComboBoxFormFieldMainViewItem::UpdateState() {
  RerenderImages();
  ShowSelection(m_field->GetSelection());
}

void ComboBoxFormFieldMainViewItem::SetActive(bool active) {
  m_active = active;
  ShowEditing(active);
  if (active) {
    emit SetScrollingEnabledRequest(false);
    textEdit->setFocus(Qt::TabFocusReason);
  }
}

bool ComboBoxFormFieldMainViewItem::IsListOpen() const { return listProxy->isVisible(); }

void ComboBoxFormFieldMainViewItem::Request(const ComboBoxSelection& selection) {
  // Every request goes out: the edit command refuses what the field does not
  // take (a read-only field, typed text without the Edit flag).
  emit SelectionChanged(m_field, selection);
}

void ComboBoxFormFieldMainViewItem::ExpandCollapseListView() {
  VYK_DEBUG << "========EXPAND COLLAPSE";
  // A press on the button makes the field the current one too, as one on
  // its text does.
  emit FormFieldActivated(this);
  interactionInProgress = true;
  ShowEditing(true);
  if (listProxy->isVisible()) {
    VYK_DEBUG << "SET VISIBLE FALSE";
    listProxy->hide();
    return;
  }
  VYK_DEBUG << "REQUEST FOR FOCUS:";
  emit RequestForFocus();
  emit SetScrollingEnabledRequest(false);
  VYK_DEBUG << "SET VISIBLE TRUE";
  listProxy->show();
  listProxy->setFocus(Qt::OtherFocusReason);
  listWidget->setFocus(Qt::OtherFocusReason);
  // A list taking the focus makes its first row current; with no option
  // chosen none may be, or Down and a typed letter would start past the
  // first row.
  if (currentIndex < 0)
    listWidget->setCurrentIndex(QModelIndex());
}

void ComboBoxFormFieldMainViewItem::ComboEditFieldPressed(bool editable) {
  emit FormFieldActivated(this);
  interactionInProgress = true;
  if (!editable) {
    ExpandCollapseListView();
    return;
  }
  emit RequestForFocus();
  emit SetScrollingEnabledRequest(false);
  ShowEditing(true);
}

void ComboBoxFormFieldMainViewItem::OnItemClicked(QListWidgetItem* item) {
  interactionInProgress = true;
  // No current row (Return in a list without one) is row -1: no value.
  const int row = item ? listWidget->row(item) : -1;
  textEdit->setFocus(Qt::OtherFocusReason);
  QCoreApplication::processEvents();
  interactionInProgress = false;
  const ComboBoxSelection current = m_field->GetSelection();
  if (current.type == ComboBoxSelection::Index && current.index == row)
    return;
  ComboBoxSelection selection;
  selection.type = ComboBoxSelection::Index;
  selection.index = row;
  VYK_DEBUG << "EMIT TEXT CHANGED";
  Request(selection);
}

void ComboBoxFormFieldMainViewItem::OnEditingFinished(QString text) {
  ComboBoxSelection selection;
  selection.type = ComboBoxSelection::Text;
  selection.text = text;
  Request(selection);
  ShowEditing(false);
}

void ComboBoxFormFieldMainViewItem::StepSelection(int step) {
  const int i = currentIndex + step;
  if (i < 0 || i >= listWidget->count())
    return;
  currentIndex = i;
  ComboBoxSelection selection;
  selection.type = ComboBoxSelection::Index;
  selection.index = i;
  Request(selection);
}

void ComboBoxFormFieldMainViewItem::OnSelectionUp() {
  // Up takes the next option (the one below in the list); from no option,
  // the first. Neither key wraps.
  StepSelection(+1);
  VYK_DEBUG << "On selection Up";
}

void ComboBoxFormFieldMainViewItem::OnSelectionDown() {
  // Down takes the previous option; from no option, nothing.
  StepSelection(-1);
  VYK_DEBUG << "On selection Down";
}

void ComboBoxFormFieldMainViewItem::CommitOnFocusLoss() {
  if (interactionInProgress)
    return;
  if (m_field->GetFlag(ComboBoxAcroForm::Edit)) {
    // Typed text goes in as text, also when it reads as an option; only a
    // change is sent.
    const QString typed = textEdit->text();
    if (typed != lastCommittedText && typed != ShownText(m_field->GetSelection())) {
      lastCommittedText = typed;
      ComboBoxSelection selection;
      selection.type = ComboBoxSelection::Text;
      selection.text = typed;
      Request(selection);
    }
  }
  emit SetScrollingEnabledRequest(true);
  ShowEditing(false);
}

void ComboBoxFormFieldMainViewItem::ComboDeactivated() { CommitOnFocusLoss(); }

void ComboBoxFormFieldMainViewItem::ListDeactivated() {
  VYK_DEBUG << "LIST DEACTIVATED SET VISIBLE FALSE";
  listProxy->hide();
  // A list closed without a choice keeps what was typed: it is committed as
  // when the text part loses the focus.
  CommitOnFocusLoss();
}

} // namespace Vyk
} // namespace Brevanteclor
