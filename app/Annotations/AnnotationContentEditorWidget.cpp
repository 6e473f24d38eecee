#include "app/Annotations/AnnotationContentEditorWidget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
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
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(header);
  layout->addWidget(line);
  layout->addWidget(m_text, 1);
  const int w = std::max(60, width), h = std::max(60, height);
  setMinimumSize(w, h);
  setMaximumSize(w, h);
  connect(m_accept, &QPushButton::clicked, this, &AnnotationContentEditorWidget::Accepted);
  connect(m_cancel, &QPushButton::clicked, this, &AnnotationContentEditorWidget::Rejected);
}

QString AnnotationContentEditorWidget::GetContentText() const { return m_text->toPlainText(); }

void AnnotationContentEditorWidget::SetContentText(const QString& text) { m_text->setPlainText(text); }

} // namespace Vyk
} // namespace Brevanteclor
