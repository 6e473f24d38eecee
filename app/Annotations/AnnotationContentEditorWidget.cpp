#include "app/Annotations/AnnotationContentEditorWidget.h"

#include "app/Annotations/AnnotationReplayWidget.h"
#include "app/Annotations/MarkupAnnotation.h"
#include "app/Common/TestProbe.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

AnnotationContentEditorWidget::AnnotationContentEditorWidget(int width, int height, const AnnotationPtr& annotation,
                                                             QWidget* parent)
    : QWidget(parent), m_date(new QLabel(this)), m_accept(new QPushButton(this)), m_cancel(new QPushButton(this)),
      m_text(new QPlainTextEdit(this)), m_annotation(annotation) {
  if (annotation->IsMarkupAnnotation()) {
    m_author = new QLabel(this);
    m_author->setTextFormat(Qt::PlainText);
    m_author->setText(annotation->GetTitle());
  }
  m_date->setText(annotation->GetModificationDate());
  m_accept->setToolTip(tr("Accept"));
  m_cancel->setToolTip(tr("Cancel"));
  m_accept->setFixedSize(16, 16);
  m_cancel->setFixedSize(16, 16);
  auto* header = new QHBoxLayout;
  if (m_author)
    header->addWidget(m_author);
  header->addWidget(m_date, 0, Qt::AlignLeft);
  header->addStretch(1);
  header->addWidget(m_accept, 0, Qt::AlignRight);
  header->addWidget(m_cancel, 0, Qt::AlignRight);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  // Plain text: markup in a comment is shown as it is, never interpreted.
  m_text->setPlainText(annotation->GetAnnotationContent());
  m_text->setMinimumSize(50, 30);
  m_replies = new QSplitter(Qt::Vertical, this);
  m_replies->setChildrenCollapsible(false);
  m_replies->addWidget(m_text);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(header);
  layout->addWidget(line);
  layout->addWidget(m_replies, 1);
  const int w = std::max(60, width), h = std::max(60, height);
  setMinimumSize(w, h);
  setMaximumSize(w, h);
  connect(m_accept, &QPushButton::clicked, this, &AnnotationContentEditorWidget::Accepted);
  connect(m_cancel, &QPushButton::clicked, this, &AnnotationContentEditorWidget::Rejected);
  connect(m_text, &QPlainTextEdit::textChanged, this, []() { TestProbe::StateChanged(); });
  ReloadReplies();
}

void AnnotationContentEditorWidget::ReloadReplies() {
  // Later: the request that led here may still run in one of them.
  for (AnnotationReplayWidget* widget : GetReplyWidgets()) {
    widget->setParent(nullptr);
    widget->deleteLater();
  }
  if (!m_annotation->IsMarkupAnnotation())
    return;
  for (const MarkupAnnotationPtr& reply : AnnotationReplayWidget::ShownReplies(m_annotation)) {
    auto* widget = new AnnotationReplayWidget(reply, nullptr);
    m_replies->addWidget(widget);
    const bool connected =
        connect(widget, &AnnotationReplayWidget::RequestAddReplay, this,
                &AnnotationContentEditorWidget::RequestAddReplay) &&
        connect(widget, &AnnotationReplayWidget::ReadyToBeDeleted, this,
                QOverload<AnnotationReplayWidget*>::of(&AnnotationContentEditorWidget::RemoveReply)) &&
        connect(widget, &AnnotationReplayWidget::RemoveReply, this,
                QOverload<AnnotationReplayWidget*, AnnotationReplayWidget*>::of(
                    &AnnotationContentEditorWidget::RemoveReply));
    Q_ASSERT(connected);
    Q_UNUSED(connected);
  }
  TestProbe::StateChanged();
}

QVector<AnnotationReplayWidget*> AnnotationContentEditorWidget::GetReplyWidgets() const {
  QVector<AnnotationReplayWidget*> widgets;
  for (QObject* child : m_replies->children())
    if (auto* widget = qobject_cast<AnnotationReplayWidget*>(child))
      widgets.append(widget);
  return widgets;
}

QVector<AnnotationReplayWidget*> AnnotationContentEditorWidget::GetAllReplayWidgets() const {
  QVector<AnnotationReplayWidget*> all;
  QVector<AnnotationReplayWidget*> pending = GetReplyWidgets();
  // Depth first, in order: a parent before its replies.
  while (!pending.isEmpty()) {
    AnnotationReplayWidget* widget = pending.takeFirst();
    all.append(widget);
    const QList<AnnotationReplayWidget*> nested = widget->GetReplyWidgets();
    for (int i = nested.size() - 1; i >= 0; --i)
      pending.prepend(nested[i]);
  }
  return all;
}

QString AnnotationContentEditorWidget::GetContentText() const { return m_text->toPlainText(); }

void AnnotationContentEditorWidget::SetContentText(const QString& text) { m_text->setPlainText(text); }

} // namespace Vyk
} // namespace Brevanteclor
