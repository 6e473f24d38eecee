#include "app/AcroForms/TextEditFormFieldMainViewItem.h"

#include "app/AcroForms/AcroFormFieldBackgroundItem.h"
#include "app/AcroForms/FieldEditorProxy.h"

#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <limits>

namespace Brevanteclor {
namespace Vyk {

TextEditFormFieldMainViewItem::TextEditFormFieldMainViewItem(TextAcroFormPtr field, QGraphicsItem* layer,
                                                             QObject* parent)
    : AcroFormFieldItem(field, parent), m_field(std::move(field)),
      m_background(new AcroFormFieldBackgroundItem(m_field, m_field->IsFlagSet(AcroFormField::Required), layer)),
      m_proxy(new FieldEditorProxy(layer)) {
  // The editor lies over the appearance; clicks reach the editor.
  m_background->stackBefore(m_proxy);
  m_maxLen = m_field->GetMaxLen();
  m_readOnly = m_field->IsReadOnly();
  const bool password = m_field->IsTextFlagSet(TextAcroForm::Password);
  if (!password && m_field->IsTextFlagSet(TextAcroForm::Multiline)) {
    m_textEdit = new QPlainTextEdit;
    m_textEdit->setReadOnly(m_readOnly);
    connect(m_textEdit, &QPlainTextEdit::textChanged, this, &TextEditFormFieldMainViewItem::KeepWithinMaxLen);
    m_textEdit->installEventFilter(this);
    m_proxy->setWidget(m_textEdit);
  } else {
    m_lineEdit = new QLineEdit;
    m_lineEdit->setReadOnly(m_readOnly);
    m_lineEdit->setMaxLength(m_maxLen > 0 ? m_maxLen : 32767);
    if (password) {
      m_lineEdit->setEchoMode(QLineEdit::Password);
      m_lineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    }
    connect(m_lineEdit, &QLineEdit::returnPressed, this, &TextEditFormFieldMainViewItem::Commit);
    m_lineEdit->installEventFilter(this);
    m_proxy->setWidget(m_lineEdit);
  }
  UpdateGeometry();
  UpdateState();
  ShowEditor(false);
}

TextEditFormFieldMainViewItem::~TextEditFormFieldMainViewItem() {
  delete m_proxy;
  delete m_background;
}

bool TextEditFormFieldMainViewItem::IsEditorShown() const { return m_editorShown; }

void TextEditFormFieldMainViewItem::ShowEditor(bool shown) {
  m_editorShown = shown;
  if (m_proxy)
    m_proxy->SetPainted(shown);
}

QWidget* TextEditFormFieldMainViewItem::GetEditor() const {
  return m_lineEdit ? static_cast<QWidget*>(m_lineEdit) : m_textEdit;
}

QString TextEditFormFieldMainViewItem::GetShownValue() const {
  // A password is shown masked, so it is reported masked too.
  if (m_lineEdit && m_lineEdit->echoMode() != QLineEdit::Normal)
    return QString(m_lineEdit->text().size(), QLatin1Char('*'));
  return GetEditorText();
}

QString TextEditFormFieldMainViewItem::GetEditorText() const {
  return m_lineEdit ? m_lineEdit->text() : m_textEdit->toPlainText();
}

void TextEditFormFieldMainViewItem::UpdateGeometry() {
  const QRectF rect = m_field->GetBoundingRect();
  const QSize size(std::max(1, qRound(rect.width())), std::max(1, qRound(rect.height())));
  GetEditor()->setFixedSize(size);
  // The proxy otherwise keeps the style's minimum editor height, which shows
  // as a grey band below a field only a few points high.
  m_proxy->setMinimumSize(size);
  m_proxy->setMaximumSize(size);
  m_proxy->resize(size);
  m_proxy->setPos(rect.topLeft());
  m_background->SetGeometry(rect);
}

void TextEditFormFieldMainViewItem::UpdateState() {
  const QString text = m_field->GetText();
  if (m_lineEdit) {
    m_lineEdit->setText(text);
  } else {
    const QSignalBlocker blocker(m_textEdit);
    m_textEdit->setPlainText(text);
  }
  m_background->Invalidate();
}

void TextEditFormFieldMainViewItem::SetActive(bool active) {
  SetActiveFlag(active);
  m_background->SetState(active ? AcroFormFieldBackgroundItem::Active : AcroFormFieldBackgroundItem::Normal);
  if (!active)
    return;
  m_proxy->setFocus(Qt::TabFocusReason);
  GetEditor()->setFocus(Qt::TabFocusReason);
}

void TextEditFormFieldMainViewItem::SetWidgetEnabled(bool enabled) {
  // A read-only field stays read-only whatever the caller says.
  const bool readOnly = m_readOnly || !enabled;
  if (m_lineEdit)
    m_lineEdit->setReadOnly(readOnly);
  else
    m_textEdit->setReadOnly(readOnly);
}

void TextEditFormFieldMainViewItem::KeepWithinMaxLen() {
  if (m_maxLen <= 0 || m_textEdit->toPlainText().size() <= m_maxLen)
    return;
  const QSignalBlocker blocker(m_textEdit);
  m_textEdit->setPlainText(m_textEdit->toPlainText().left(m_maxLen));
  m_textEdit->moveCursor(QTextCursor::End);
}

void TextEditFormFieldMainViewItem::Commit() {
  if (m_readOnly)
    return;
  const QString text = GetEditorText();
  if (text == m_field->GetText())
    return;
  emit TextChanged(m_field, text);
}

bool TextEditFormFieldMainViewItem::eventFilter(QObject* watched, QEvent* event) {
  if (watched == GetEditor() && event->type() == QEvent::FocusOut) {
    ShowEditor(false);
    Commit();
  }
  if (watched == GetEditor() && event->type() == QEvent::FocusIn) {
    ShowEditor(true);
    emit FormFieldActivated(this);
  }
  // Tab leaves the field for the next one, also in a multi-line editor.
  if (watched == GetEditor() && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
      Commit();
      emit NextFieldRequested();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

} // namespace Vyk
} // namespace Brevanteclor
