#include "app/AcroForms/TextEditFormFieldMainViewItem.h"

#include "app/AcroForms/AcroFormFieldMainViewTextBoxBackgroundItem.h"
#include "app/AcroForms/FileSelectItemIndicator.h"
#include "app/AcroForms/FormsGraphicsProxyWidget.h"
#include "app/Common/ErrorTexts.h"
#include "app/Dialogs/FileDialogHelper.h"
#include "app/Common/LogStream.h"
#include "app/Common/UIHelpers.h"
#include "app/Views/MainDocViewPageItem.h"

#include <QEvent>
#include <QFont>
#include <QGraphicsProxyWidget>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextDocument>
#include <algorithm>
#include <limits>

namespace Brevanteclor {
namespace Vyk {

namespace {
const char kFieldLineEditRgbSheet[] =
    "QLineEdit{border: %1px solid transparent;background: rgb(%2, %3, %4);color: rgb(%5, %6, %7);}";
const char kFieldTextEditRgbSheet[] =
    "QTextEdit{border: %1px solid transparent;background: rgb(%2, %3, %4);color: rgb(%5, %6, %7);}";
// Qt knows the top margin as margin-top: a top-margin rule is refused with a
// warning on the terminal.
const char kFieldLineEditRgbaSheet[] =
    "QLineEdit{margin-top: 0px;border: %1px solid transparent;background: rgba(%2, %3, %4, %5);color: rgba(%6, %7, %8, "
    "%9);}";
const char kFieldTextEditRgbaSheet[] =
    "QTextEdit{border: %1px solid transparent;background: rgba(%2, %3, %4, %5);color: rgba(%6, %7, %8, %9);}";
} // namespace

TextEditFormFieldMainViewItem::TextEditFormFieldMainViewItem(QVector<QImage>& images, TextAcroFormPtr field,
                                                             BasicPageItem* pageItem, QObject* parent)
    : MainViewAcroFormFieldItem(images, field, pageItem, parent), m_field(std::move(field)),
      m_layer(FormFieldsLayerOf(pageItem)),
      m_background(new AcroFormFieldMainViewTextBoxBackgroundItem(m_field, m_field->IsFlagSet(AcroFormField::Required),
                                                                  FormFieldsLayerOf(pageItem), this)) {
  UpdateProperties();
  // Until the editor is made, the appearance takes the first press.
  m_background->SetEditHost(true);
  connect(m_background, &AcroFormFieldBackgroundItem::EditPressed, this,
          &TextEditFormFieldMainViewItem::OnEditPressed);
  if (MainDocViewPageItem* page = MainViewPageItemOf(m_layer))
    connect(this, &TextEditFormFieldMainViewItem::TextChanged, page,
            &MainDocViewPageItem::OnTextBoxFormFieldTextChangeRequested);
  UpdateGeometry();
}

AcroFormFieldBackgroundItem* TextEditFormFieldMainViewItem::GetBackgroundItem() const { return m_background; }

bool TextEditFormFieldMainViewItem::ShowsFileSelectIndicator() const {
  const auto* mark = m_background->GetFileSelectIndicator();
  return mark && mark->isVisible();
}

void TextEditFormFieldMainViewItem::UpdateProperties() {
  m_readOnly = m_field->IsReadOnly();
  m_password = m_field->IsTextFlagSet(TextAcroForm::Password);
  m_text = m_field->GetText();
  // A password is edited on one line whatever Multiline says, so it keeps
  // the mark a single-line field has.
  const bool singleLine =
      m_field->IsTextFlagSet(TextAcroForm::Password) || !m_field->IsTextFlagSet(TextAcroForm::Multiline);
  m_background->SetFileSelectIndicatorVisible(singleLine && m_field->IsTextFlagSet(TextAcroForm::FileSelect));
  // A field whose Multiline flag changed gets the other editor; the one it
  // had goes with its proxy (its text was the field's or is asked for first).
  if (HasEditor() && singleLine != (m_lineEdit != nullptr))
    SwapEditor();
  if (m_lineEdit)
    m_lineEdit->setEchoMode(m_password ? QLineEdit::Password : QLineEdit::Normal);
  if (m_textEdit) {
    m_doNotScroll = m_field->IsTextFlagSet(TextAcroForm::DoNotScroll);
    const Qt::ScrollBarPolicy policy = m_doNotScroll ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    m_textEdit->setVerticalScrollBarPolicy(policy);
    m_textEdit->setHorizontalScrollBarPolicy(policy);
  }
  if (HasEditor()) {
    if (m_textEdit)
      KeepWithinBox();
    SetWidgetEnabled(m_enabled);
  }
}

void TextEditFormFieldMainViewItem::SwapEditor() {
  QWidget* old = GetEditor();
  const bool shown = m_editorShown, focused = old->hasFocus();
  // What was typed is not lost with the editor: it is asked for as a leave would.
  old->removeEventFilter(this);
  Commit();
  m_lineEdit = nullptr;
  m_textEdit = nullptr;
  delete m_proxy;
  m_background->SetEditHost(true);
  MakeEditor();
  ShowEditor(shown);
  if (focused) {
    m_proxy->setFocus(Qt::OtherFocusReason);
    GetEditor()->setFocus(Qt::OtherFocusReason);
  }
}

TextEditFormFieldMainViewItem::~TextEditFormFieldMainViewItem() {
  delete m_proxy;
  delete m_background;
}

void TextEditFormFieldMainViewItem::EnsureEditor() const {
  if (!HasEditor())
    const_cast<TextEditFormFieldMainViewItem*>(this)->MakeEditor();
}

void TextEditFormFieldMainViewItem::MakeEditor() {
  m_proxy = new FormsGraphicsProxyWidget(m_layer);
  // The editor lies over the appearance; clicks reach the editor.
  m_background->stackBefore(m_proxy);
  m_background->SetEditHost(false);
  const bool password = m_field->IsTextFlagSet(TextAcroForm::Password);
  if (!password && m_field->IsTextFlagSet(TextAcroForm::Multiline)) {
    m_textEdit = new TextEditFormField::TextEdit;
    // A field's value is plain text: pasted formatting is dropped.
    m_textEdit->setAcceptRichText(false);
    m_textEdit->document()->setDocumentMargin(1);
    m_textEdit->setStyleSheet(QString("QTextEdit{border: %1px solid transparent;}").arg(UIScaled(1)));
    m_doNotScroll = m_field->IsTextFlagSet(TextAcroForm::DoNotScroll);
    if (m_doNotScroll) {
      m_textEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      m_textEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    connect(m_textEdit, &QTextEdit::textChanged, this, &TextEditFormFieldMainViewItem::KeepWithinBox);
    m_textEdit->installEventFilter(this);
    m_proxy->setWidget(m_textEdit);
  } else {
    m_lineEdit = new TextEditFormField::LineEdit;
    m_lineEdit->setStyleSheet(
        QString("QLineEdit{border: %1px solid transparent;padding: 1px 18px 1px 3px;}").arg(UIScaled(1)));
    if (password) {
      m_lineEdit->setEchoMode(QLineEdit::Password);
      m_lineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    }
    connect(m_lineEdit, &QLineEdit::returnPressed, this, &TextEditFormFieldMainViewItem::Commit);
    m_lineEdit->installEventFilter(this);
    m_proxy->setWidget(m_lineEdit);
  }
  SetWidgetEnabled(m_enabled);
  SizeEditor();
  UpdateWidgetFont();
  UpdateWidgetTextColor();
  UpdateWidgetBackgroundColor();
  UpdateState();
  ShowEditor(false);
}

void TextEditFormFieldMainViewItem::UpdateTextColor() {
  RerenderImages();
  UpdateWidgetTextColor();
}

void TextEditFormFieldMainViewItem::UpdateBackgroundColor() {
  RerenderImages();
  UpdateWidgetBackgroundColor();
}

void TextEditFormFieldMainViewItem::UpdateFont() {
  RerenderImages();
  UpdateWidgetFont();
}

void TextEditFormFieldMainViewItem::UpdateWidgetFont() {
  QWidget* editor = m_lineEdit ? static_cast<QWidget*>(m_lineEdit) : m_textEdit;
  if (!editor)
    return;
  try {
    editor->setFont(WidgetFont(*m_field));
  } catch (const KOB::Errors& errors) {
    // The editor keeps the font it has; the field still takes input.
    VYK_LOG << __PRETTY_FUNCTION__ << ":" << ErrorsToQString(errors);
  }
}

QString TextEditFormFieldMainViewItem::EditorStyleSheet(bool withAlpha) const {
  const QColor text = m_field->GetTextColor(), back = m_field->GetBackgroundColor();
  if (!withAlpha)
    return QString(m_lineEdit ? kFieldLineEditRgbSheet : kFieldTextEditRgbSheet)
        .arg(UIScaled(1))
        .arg(back.red())
        .arg(back.green())
        .arg(back.blue())
        .arg(text.red())
        .arg(text.green())
        .arg(text.blue());
  return QString(m_lineEdit ? kFieldLineEditRgbaSheet : kFieldTextEditRgbaSheet)
      .arg(m_lineEdit ? UIScaled(0) : UIScaled(1))
      .arg(back.red())
      .arg(back.green())
      .arg(back.blue())
      .arg(back.alpha())
      .arg(text.red())
      .arg(text.green())
      .arg(text.blue())
      .arg(text.alpha());
}

void TextEditFormFieldMainViewItem::UpdateWidgetTextColor() {
  QWidget* editor = m_lineEdit ? static_cast<QWidget*>(m_lineEdit) : m_textEdit;
  if (!editor)
    return;
  try {
    editor->setStyleSheet(EditorStyleSheet(false));
  } catch (const KOB::Errors& errors) {
    VYK_LOG << __PRETTY_FUNCTION__ << ":" << ErrorsToQString(errors);
  }
}

void TextEditFormFieldMainViewItem::UpdateWidgetBackgroundColor() {
  QWidget* editor = m_lineEdit ? static_cast<QWidget*>(m_lineEdit) : m_textEdit;
  if (!editor)
    return;
  try {
    editor->setStyleSheet(EditorStyleSheet(true));
  } catch (const KOB::Errors& errors) {
    VYK_LOG << __PRETTY_FUNCTION__ << ":" << ErrorsToQString(errors);
  }
}

void TextEditFormFieldMainViewItem::OnEditPressed(QPointF pos) {
  EnsureEditor();
  m_proxy->setFocus(Qt::MouseFocusReason);
  GetEditor()->setFocus(Qt::MouseFocusReason);
  // The press that made the editor places its cursor, as it would have.
  // The editor may be turned with the page: the press is taken into its frame.
  const QPoint at = m_proxy->mapFromItem(m_background, pos).toPoint();
  if (m_lineEdit) {
    m_lineEdit->setCursorPosition(m_lineEdit->cursorPositionAt(at));
  } else {
    const QPoint inViewport = m_textEdit->viewport()->mapFrom(m_textEdit, at);
    m_textEdit->setTextCursor(m_textEdit->cursorForPosition(inViewport));
  }
}

QLineEdit* TextEditFormFieldMainViewItem::GetLineEdit() const {
  EnsureEditor();
  return m_lineEdit;
}

QTextEdit* TextEditFormFieldMainViewItem::GetTextEdit() const {
  EnsureEditor();
  return m_textEdit;
}

bool TextEditFormFieldMainViewItem::IsEditorShown() const { return m_editorShown; }

void TextEditFormFieldMainViewItem::ShowEditor(bool shown) {
  m_editorShown = shown;
  m_background->SetImagesHidden(shown);
  // Shown is in use, as when it took the keyboard.
  if (m_lineEdit && m_lineEdit->paintTransparent == shown) {
    m_lineEdit->paintTransparent = !shown;
    m_lineEdit->update();
  }
  if (m_textEdit && m_textEdit->paintTransparent == shown) {
    m_textEdit->paintTransparent = !shown;
    m_textEdit->viewport()->update();
  }
  if (m_proxy)
    m_proxy->SetPainted(shown);
}

QWidget* TextEditFormFieldMainViewItem::GetEditor() const {
  EnsureEditor();
  return m_lineEdit ? static_cast<QWidget*>(m_lineEdit) : m_textEdit;
}

QString TextEditFormFieldMainViewItem::GetShownValue() const {
  // A password is shown masked, so it is reported masked too (from the flag
  // as last read: asking the field takes the document's lock, which a page
  // being drawn holds).
  if (m_password)
    return QString(GetEditorText().size(), QLatin1Char('*'));
  return GetEditorText();
}

QString TextEditFormFieldMainViewItem::GetEditorText() const {
  if (m_lineEdit)
    return m_lineEdit->text();
  if (m_textEdit)
    return m_textEdit->toPlainText();
  // As last read: asking the field waits for a page being drawn.
  return m_text;
}

void TextEditFormFieldMainViewItem::UpdateGeometry() {
  m_background->SetGeometry(m_field->GetBoundingRect());
  if (HasEditor())
    SizeEditor();
}

void TextEditFormFieldMainViewItem::SizeEditor() {
  const QRectF rect = m_field->GetBoundingRect();
  // The text runs as the field's look shows it: on a quarter-turned page
  // (less the widget's own turn) the editor is laid out upright, transposed,
  // and turned about its centre so that it covers the field.
  const int turn = m_field->GetShownTurn();
  const bool sideways = turn == 90 || turn == 270;
  const QSize size(std::max(1, qRound(sideways ? rect.height() : rect.width())),
                   std::max(1, qRound(sideways ? rect.width() : rect.height())));
  GetEditor()->setFixedSize(size);
  // The proxy otherwise keeps the style's minimum editor height, which shows
  // as a grey band below a field only a few points high.
  m_proxy->setMinimumSize(size);
  m_proxy->setMaximumSize(size);
  m_proxy->resize(size);
  m_proxy->setTransformOriginPoint(size.width() / 2.0, size.height() / 2.0);
  m_proxy->setRotation(turn);
  m_proxy->setPos(turn == 0 ? rect.topLeft() : rect.center() - QPointF(size.width() / 2.0, size.height() / 2.0));
}

void TextEditFormFieldMainViewItem::UpdateState() {
  m_text = m_field->GetText();
  if (m_lineEdit) {
    m_lineEdit->setText(m_text);
  } else if (m_textEdit) {
    const QSignalBlocker blocker(m_textEdit);
    m_textEdit->setPlainText(m_text);
    // A stored text that overflows already is kept; only typing is held.
    m_fitting = m_textEdit->toPlainText();
    m_fittingKnown = false;
  }
  RerenderImages();
}

void TextEditFormFieldMainViewItem::SetImages(QVector<QImage>& images) { m_background->SetImages(images); }

void TextEditFormFieldMainViewItem::RerenderImages() { m_background->Invalidate(); }

void TextEditFormFieldMainViewItem::SetActive(bool active) {
  SetActiveFlag(active);
  m_background->SetState(active ? AcroFormFieldBackgroundItem::Active : AcroFormFieldBackgroundItem::Normal);
  if (!active)
    return;
  emit SetScrollingEnabledRequest(false);
  EnsureEditor();
  m_proxy->setFocus(Qt::TabFocusReason);
  GetEditor()->setFocus(Qt::TabFocusReason);
}

void TextEditFormFieldMainViewItem::SetWidgetEnabled(bool enabled) {
  // A read-only field stays read-only whatever the caller says.
  m_enabled = enabled;
  const bool readOnly = m_readOnly || !enabled;
  if (m_lineEdit)
    m_lineEdit->setReadOnly(readOnly);
  else if (m_textEdit)
    m_textEdit->setReadOnly(readOnly);
}

void TextEditFormFieldMainViewItem::KeepWithinBox() {
  if (!m_doNotScroll)
    return;
  // Text beyond the box is refused: the field does not scroll, so what it
  // cannot show would be lost on paper.
  const QString text = m_textEdit->toPlainText();
  const bool fits = m_textEdit->verticalScrollBar()->maximum() <= 0;
  if (!fits && m_fittingKnown && text.size() > m_fitting.size()) {
    const QSignalBlocker blocker(m_textEdit);
    m_textEdit->setPlainText(m_fitting);
    m_textEdit->moveCursor(QTextCursor::End);
    return;
  }
  if (fits) {
    m_fitting = text;
    m_fittingKnown = true;
  }
}

void TextEditFormFieldMainViewItem::Commit() {
  // Without an editor nothing was typed (the text kept may be older than the field's).
  if (m_readOnly || !HasEditor())
    return;
  const QString text = GetEditorText();
  if (text == m_field->GetText())
    return;
  emit TextChanged(m_field, text);
}

bool TextEditFormFieldMainViewItem::eventFilter(QObject* watched, QEvent* event) {
  if (HasEditor() && watched == GetEditor() && event->type() == QEvent::FocusOut)
    DeactivateWidget();
  if (HasEditor() && watched == GetEditor() && event->type() == QEvent::FocusIn)
    ActivateWidget();
  // A multi-line editor claims Tab as its own before the shortcuts see it,
  // and the application's key filter takes Tab key presses: left
  // unclaimed, they reach the view's field walk.
  if (HasEditor() && watched == GetEditor() && event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
      event->ignore();
      return true;
    }
  }
  // Tab leaves the field for the next one, also in a multi-line editor.
  if (HasEditor() && watched == GetEditor() && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
      Commit();
      emit NextFieldRequested();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void TextEditFormFieldMainViewItem::ActivateWidget() {
  EnsureEditor();
  // The editor shows what the field holds (a refused change was put back
  // already); loaded only when it differs, so the press keeps its cursor.
  if (GetEditorText() != m_field->GetText())
    UpdateState();
  ShowEditor(true);
  emit RequestForFocus();
  emit SetScrollingEnabledRequest(false);
  // Only a multi-line editor scrolls its own text by the wheel.
  if (m_textEdit)
    emit SetWheelEnabledRequest(true);
  m_background->SetState(AcroFormFieldBackgroundItem::Active);
  emit FormFieldActivated(this);
}

void TextEditFormFieldMainViewItem::DeactivateWidget() {
  emit SetScrollingEnabledRequest(true);
  if (m_textEdit)
    emit SetWheelEnabledRequest(false);
  ShowEditor(false);
  Commit();
  m_background->SetState(AcroFormFieldBackgroundItem::Normal);
}

void TextEditFormFieldMainViewItem::ChooseFile() {
  if (!m_enabled || m_readOnly)
    return;
  const QString path = FileDialogHelper::GetOpenFileName(nullptr, QStringLiteral("All Files (*.*)"), nullptr);
  if (path.isEmpty())
    return;
  try {
    if (path == m_field->GetText())
      return;
  } catch (const KOB::Errors& errors) {
    VYK_LOG << __PRETTY_FUNCTION__ << ":" << ErrorsToQString(errors);
    return;
  }
  emit TextChanged(m_field, path);
}

} // namespace Vyk
} // namespace Brevanteclor
