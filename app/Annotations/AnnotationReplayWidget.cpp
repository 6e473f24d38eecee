#include "app/Annotations/AnnotationReplayWidget.h"

#include "app/Annotations/MarkupAnnotation.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/TestProbe.h"
#include "app/Wrappers/PdfDocument.h"
#include "common/Errors.h"
#include "pdf/dal/annotations/Annotation.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

AnnotationReplayWidget::AnnotationReplayWidget(const MarkupAnnotationPtr& reply, QWidget* parent)
    : QWidget(parent), m_annotation(reply) {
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
  textEdit->setAcceptRichText(false);
  textEdit->setPlainText(reply->GetAnnotationContent());
  textEdit->setMinimumSize(50, 30);
  textEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  splitter->addWidget(textEdit);
  connect(textEdit, &QTextEdit::textChanged, this, []() { TestProbe::StateChanged(); });
  for (const MarkupAnnotationPtr& nested : ShownReplies(reply)) {
    auto* widget = new AnnotationReplayWidget(nested, this);
    splitter->addWidget(widget);
    ConnectNested(widget);
  }
  mainLayout = new QVBoxLayout;
  mainLayout->addLayout(headerLayout, 0);
  mainLayout->addWidget(splitter, 0);
  setLayout(mainLayout);
}

QVector<MarkupAnnotationPtr> AnnotationReplayWidget::ShownReplies(const AnnotationPtr& annotation) {
  QVector<MarkupAnnotationPtr> shown;
  if (!annotation)
    return shown;
  try {
    const MarkupAnnotationsPtr replies = annotation->GetMarkupReplies();
    for (const MarkupAnnotationPtr& reply : *replies) {
      bool stateReply = false;
      {
        PdfDocument::NativeAccess lock(reply->GetDocument());
        stateReply = reply->GetDALAnnotation()->IsStateReply();
      }
      if (!stateReply)
        shown.append(reply);
    }
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    shown.clear();
  } catch (...) {
    VYK_LOG << "Some unknown exception is caught";
    shown.clear();
  }
  return shown;
}

QString AnnotationReplayWidget::GetText() const { return textEdit->toPlainText(); }

QList<AnnotationReplayWidget*> AnnotationReplayWidget::GetReplayWidgets() const {
  QList<AnnotationReplayWidget*> widgets;
  for (QObject* child : splitter->children())
    if (auto* widget = qobject_cast<AnnotationReplayWidget*>(child))
      widgets.append(widget);
  return widgets;
}

void AnnotationReplayWidget::EmitAddNewReplay() { emit RequestAddReplay(m_annotation); }

void AnnotationReplayWidget::SetContentText(const QString& text) { textEdit->setPlainText(text); }

void AnnotationReplayWidget::ConnectNested(AnnotationReplayWidget* nested) {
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

void AnnotationReplayWidget::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* reply = menu.addAction(tr("Reply"));
  QAction* remove = menu.addAction(tr("Delete"));
  QAction* chosen = menu.exec(event->globalPos());
  // The requests may rebuild the editor: nothing of this widget is used after them.
  if (chosen == reply)
    EmitAddNewReplay();
  else if (chosen == remove)
    EmitDeleteReplay();
}

void AnnotationReplayWidget::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter painter(this);
  painter.setPen(QColor(200, 210, 210, 255));
  painter.drawRect(QRect(QPoint(2, 2), QPoint(width() - 3, height() - 3)));
}

} // namespace Vyk
} // namespace Brevanteclor
