#include "app/Annotations/AnnotationTooltipDisplay.h"

#include "app/Annotations/AnnotationMarkedStateToolTipLabel.h"
#include "app/Annotations/AnnotationReviewStateToolTipLabel.h"
#include "app/Common/UIHelpers.h"
#include "app/Widgets/Label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

namespace {

Label* TextLabel(QWidget* parent, const QString& tail) {
  Label* label = new Label(QString(), parent);
  // Document texts are never read as markup.
  label->setTextFormat(Qt::PlainText);
  label->setStyleSheet(label->styleSheet() + QString("QLabel{\tfont-size: %1px;\tcolor: ").arg(UIScaled(11)) +
                       ColorToStyleSheet(QColor(64, 64, 64)) + tail.arg(UIScaled(2)));
  return label;
}

} // namespace

AnnotationTooltipDisplay::AnnotationTooltipDisplay(QWidget* parent) : QWidget(parent) {
  setWindowFlags(Qt::ToolTip);
  QHBoxLayout* top = new QHBoxLayout(this);
  top->setSpacing(0);
  top->setContentsMargins(0, 0, 0, 0);
  QVBoxLayout* texts = new QVBoxLayout();
  QHBoxLayout* header = new QHBoxLayout();
  m_authorLabel =
      TextLabel(this, ";\tborder: 0px solid transparent;\tmargin: %1;\tfont-weight: bold;\ttext-align: left;}");
  m_dateLabel =
      TextLabel(this, ";\tborder: 0px solid transparent;\tmargin: %1;\tfont-weight: bold;\ttext-align: right;}");
  m_contentLabel = TextLabel(this, ";\tborder: 0px solid transparent;\tmargin: %1;}");
  m_contentLabel->setWordWrap(true);
  header->addWidget(m_authorLabel, 1);
  header->addWidget(m_dateLabel, 2);
  texts->addLayout(header);
  texts->addWidget(m_contentLabel);
  texts->addStretch();
  QVBoxLayout* icons = new QVBoxLayout();
  icons->setSpacing(UIScaled(0));
  icons->setContentsMargins(UIScaled(1), UIScaled(1), UIScaled(1), UIScaled(1));
  m_reviewStateLabel = new AnnotationReviewStateToolTipLabel(this);
  m_markedStateLabel = new AnnotationMarkedStateToolTipLabel(this);
  icons->addWidget(m_reviewStateLabel);
  icons->addWidget(m_markedStateLabel);
  icons->addStretch();
  top->addLayout(texts);
  top->addLayout(icons);
  setStyleSheet(styleSheet() + "QWidget{\tbackground-color: " + ColorToStyleSheet(QColor(224, 224, 224)) +
                QString(";\tborder: %1px solid ").arg(UIScaled(1)) + ColorToStyleSheet(QColor(192, 192, 192)) + ";}");
}

void AnnotationTooltipDisplay::SetData(const AnnotationToolTipData& data) {
  m_authorLabel->setText(data.title);
  m_dateLabel->setText(data.modificationDate);
  m_contentLabel->setText(data.content);
  m_reviewStateLabel->SetState(data.reviewState);
  m_markedStateLabel->SetState(data.markedState);
}

} // namespace Vyk
} // namespace Brevanteclor
