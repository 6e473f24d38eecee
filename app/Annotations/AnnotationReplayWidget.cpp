/*
 * Shows one reply and, by building itself again for each entry of ShownReplies, the tree of
 * replies under it. One vertical splitter holds the text box first and the nested reply widgets
 * after it, and GetReplayWidgets reads the nested ones back from that splitter. Nested widgets go
 * through ConnectNested whether the constructor or AddReplayWidget made them, so a request from
 * deep in the tree climbs one level at a time.
 */
#include "app/Annotations/AnnotationReplayWidget.h"

#include "app/Annotations/MarkupAnnotation.h"
#include "app/Annotations/ShownReplies.h"
#include "app/Common/TestProbe.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

// The reply is dereferenced at once, so it must not be null; AddReplayWidget checks that before it
// builds one.
AnnotationReplayWidget::AnnotationReplayWidget(const MarkupAnnotationPtr& reply, QWidget* parent)
    : QWidget(parent), annotation(reply) {
  setMinimumHeight(0);
  // Authors and texts come from the document: shown as plain text.
  titleLabel = new QLabel(this);
  titleLabel->setTextFormat(Qt::PlainText);
  titleLabel->setText(reply->GetTitle());
  dateLabel = new QLabel(this);
  dateLabel->setTextFormat(Qt::PlainText);
  dateLabel->setText(reply->GetModificationDate());
  headerLayout = new QHBoxLayout;
  headerLayout->addWidget(titleLabel, 0, Qt::AlignLeft);
  headerLayout->addWidget(dateLabel, 0, Qt::AlignRight);
  splitter = new QSplitter(Qt::Vertical, this);
  splitter->setChildrenCollapsible(false);
  textEdit = new QTextEdit(splitter);
  textEdit->setPlainText(reply->GetAnnotationContent());
  textEdit->setMinimumSize(50, 30);
  textEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  splitter->addWidget(textEdit);
  // Connected after the first setPlainText, so filling the box reports nothing, while typing and a
  // later SetContentText do.
  connect(textEdit, &QTextEdit::textChanged, this, []() { TestProbe::StateChanged(); });
  for (const MarkupAnnotationPtr& nested : ShownReplies(reply)) {
    auto* widget = new AnnotationReplayWidget(nested, this);
    // The splitter becomes the parent in place of this widget, and its children are what
    // GetReplayWidgets searches.
    splitter->addWidget(widget);
    ConnectNested(widget);
  }
  mainLayout = new QVBoxLayout;
  mainLayout->addLayout(headerLayout, 0);
  mainLayout->addWidget(splitter, 0);
  setLayout(mainLayout);
}

QString AnnotationReplayWidget::GetText() const { return textEdit->toPlainText(); }

QList<AnnotationReplayWidget*> AnnotationReplayWidget::GetReplayWidgets() const {
  QList<AnnotationReplayWidget*> widgets;
  for (QObject* child : splitter->children())
    if (auto* widget = qobject_cast<AnnotationReplayWidget*>(child))
      widgets.append(widget);
  return widgets;
}

void AnnotationReplayWidget::EmitAddNewReplay() { emit RequestAddReplay(annotation); }

void AnnotationReplayWidget::SetContentText(const QString& text) { textEdit->setPlainText(text); }

void AnnotationReplayWidget::ConnectNested(AnnotationReplayWidget* nested) {
  // A nested reply's ReadyToBeDeleted turns into RemoveReply with this widget as the parent; a
  // RemoveReply from further down is passed on unchanged, so the pair keeps naming the direct
  // parent. The connects stand outside Q_ASSERT, which drops its argument in release builds.
  const bool connected =
      connect(nested, &AnnotationReplayWidget::RequestAddReplay, this, &AnnotationReplayWidget::RequestAddReplay) &&
      connect(nested, &AnnotationReplayWidget::ReadyToBeDeleted, this,
              &AnnotationReplayWidget::ReEmitDeleteReplaySignal) &&
      connect(nested, &AnnotationReplayWidget::RemoveReply, this, &AnnotationReplayWidget::RemoveReply);
  Q_ASSERT(connected);
  Q_UNUSED(connected);
}

void AnnotationReplayWidget::AddReplayWidget(const MarkupAnnotationPtr& reply) {
  if (!reply)
    return;
  auto* widget = new AnnotationReplayWidget(reply, nullptr);
  splitter->addWidget(widget);
  ConnectNested(widget);
  emit UpdateRequest();
}

void AnnotationReplayWidget::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter painter(this);
  painter.setPen(QColor(200, 210, 210, 255));
  painter.drawRect(QRect(QPoint(2, 2), QPoint(width() - 3, height() - 3)));
}

} // namespace Vyk
} // namespace Brevanteclor
