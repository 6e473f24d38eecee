/*
 * Lays out the editor of a pop-up note and fills it from the annotation once, in the constructor.
 * From then on the text boxes live apart from the model, and their texts are fetched through
 * GetContentText and the widgets GetReplyWidgets returns. Signals of the reply widgets are passed
 * on as the editor's own, and both buttons give up the keyboard before they report.
 */
#include "app/Annotations/AnnotationContentEditorWidget.h"

#include "app/Annotations/AnnotationReplayWidget.h"
#include "app/Annotations/ShownReplies.h"
#include "app/Annotations/MarkupAnnotation.h"
#include "app/Widgets/PixmapButton.h"

#include <QFrame>
#include <QGraphicsProxyWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSpacerItem>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>
#include <utility>

namespace Brevanteclor {
namespace Vyk {

AnnotationContentEditorWidget::AnnotationContentEditorWidget(int width, int height, AnnotationPtr annotation,
                                                             QWidget* parent)
    : QWidget(parent), m_annotation(std::move(annotation)) {
  // Other kinds get no author label: m_author stays null, which is why the header row tests it
  // below.
  if (m_annotation->IsMarkupAnnotation()) {
    m_author = new QLabel(this);
    // A QLabel guesses the format of its text by default, so a title holding tags would be
    // rendered as rich text. The date label is set the same way.
    m_author->setTextFormat(Qt::PlainText);
    m_author->setText(m_annotation->GetTitle());
  }
  setMinimumHeight(0);
  m_scrollArea = new QScrollArea(this);
  m_date = new QLabel(this);
  m_date->setTextFormat(Qt::PlainText);
  m_date->setText(m_annotation->GetModificationDate());
  m_accept = new PixmapButton(":/Images/Annotations/PopUp/accept.png", 16, 16, this);
  m_cancel = new PixmapButton(":/Images/Annotations/PopUp/cancel.png", 16, 16, this);
  m_accept->setFixedSize(16, 16);
  m_cancel->setFixedSize(16, 16);
  auto* header = new QHBoxLayout;
  if (m_author)
    header->addWidget(m_author);
  header->addWidget(m_date, 0, Qt::AlignLeft);
  // The expanding spacer takes the free width, which keeps the date at the left and pushes the two
  // buttons to the right edge.
  header->addSpacerItem(new QSpacerItem(5, 5, QSizePolicy::Expanding, QSizePolicy::Fixed));
  header->addWidget(m_accept, 0, Qt::AlignRight);
  header->addWidget(m_cancel, 0, Qt::AlignRight);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  m_text = new QTextEdit(this);
  // Set as plain text: markup in a comment is shown as it is, never
  // interpreted (left to guess, a text like "<img src=file:...>" would load
  // a file of the user's), and the text is read back as plain text.
  m_text->setPlainText(m_annotation->GetAnnotationContent());
  m_text->setMinimumSize(50, 30);
  m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_outerSplitter = new QSplitter(Qt::Vertical, this);
  m_outerSplitter->addWidget(m_text);
  m_replies = new QSplitter(Qt::Vertical, this);
  m_outerSplitter->addWidget(m_replies);
  for (const MarkupAnnotationPtr& reply : ShownReplies(m_annotation)) {
    auto* widget = new AnnotationReplayWidget(reply, this);
    // The splitter becomes the widget's parent here, in place of the editor. GetReplyWidgets
    // relies on that when it searches the splitter's children.
    m_replies->addWidget(widget);
    // Signal is joined to signal, so a reply's request leaves the editor unchanged. QOverload is
    // needed because RequestAddReplay and RemoveReply exist in several forms.
    const bool connected =
        connect(widget, &AnnotationReplayWidget::RequestAddReplay, this,
                QOverload<AnnotationPtr>::of(&AnnotationContentEditorWidget::RequestAddReplay)) &&
        connect(widget, &AnnotationReplayWidget::ReadyToBeDeleted, this,
                QOverload<AnnotationReplayWidget*>::of(&AnnotationContentEditorWidget::RemoveReply)) &&
        connect(widget, &AnnotationReplayWidget::RemoveReply, this,
                QOverload<AnnotationReplayWidget*, AnnotationReplayWidget*>::of(
                    &AnnotationContentEditorWidget::RemoveReply));
    Q_ASSERT(connected);
    Q_UNUSED(connected);
  }
  m_scrollArea->setWidget(m_outerSplitter);
  m_scrollArea->setWidgetResizable(true);
  m_contentLayout = new QVBoxLayout;
  m_contentLayout->addWidget(m_scrollArea);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(header);
  layout->addWidget(line);
  layout->addLayout(m_contentLayout);
  // Equal minimum and maximum sizes fix the editor's size; longer contents scroll inside the
  // scroll area.
  setMinimumSize(width, height);
  setMaximumSize(width, height);
  // OK and Cancel end the edit: the text boxes give up the keyboard first, so
  // that the window's keys (undo among them) reach the window again rather
  // than a box of a pop-up that is no longer shown.
  connect(m_accept, &QPushButton::clicked, this, [this]() {
    LeaveKeyboard();
    emit Accepted();
  });
  connect(m_cancel, &QPushButton::clicked, this, [this]() {
    LeaveKeyboard();
    emit Rejected();
  });
}

QVector<AnnotationReplayWidget*> AnnotationContentEditorWidget::GetReplyWidgets() const {
  QVector<AnnotationReplayWidget*> widgets;
  // A splitter's children include its handles too, and the cast passes over them.
  for (QObject* child : m_replies->children())
    if (auto* widget = qobject_cast<AnnotationReplayWidget*>(child))
      widgets.append(widget);
  return widgets;
}

// Inside a graphics scene the focus is held twice, by the box within the editor and by the proxy
// item that carries the editor. Both have to let go; an editor outside a scene has no proxy.
void AnnotationContentEditorWidget::LeaveKeyboard() {
  if (QWidget* focused = focusWidget())
    focused->clearFocus();
  if (QGraphicsProxyWidget* proxy = graphicsProxyWidget())
    proxy->clearFocus();
}

QString AnnotationContentEditorWidget::GetContentText() const { return m_text->toPlainText(); }

void AnnotationContentEditorWidget::SetContentText(const QString& text) { m_text->setPlainText(text); }

} // namespace Vyk
} // namespace Brevanteclor
