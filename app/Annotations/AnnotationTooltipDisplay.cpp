/*
 * Builds a borderless window with author and date side by side above the content, and a column
 * with the two state icons at the right. The constructor lays out and styles the five labels once;
 * SetData then only swaps their contents, so one window can be filled again for another
 * annotation.
 */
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

// The tail is joined on before arg() runs, so the %2 inside it is filled too. A tail therefore has
// to contain %2, as the three callers' do, and any further percent marker in it would have to be
// accounted for here.
Label* TextLabel(QWidget* parent, const QString& tail) {
  Label* label = new Label(QString(), parent);
  // Document texts are never read as markup.
  label->setTextFormat(Qt::PlainText);
  // %1 is the font size in pixels, %2 the margin (written without a unit).
  label->setStyleSheet(label->styleSheet() +
                       (QString("QLabel{\tfont-size: %1px;\tcolor: ") + ColorToStyleSheet(QColor(64, 64, 64)) + tail)
                           .arg(UIScaled(11))
                           .arg(UIScaled(2)));
  return label;
}

} // namespace

AnnotationTooltipDisplay::AnnotationTooltipDisplay(QWidget* parent) : QWidget(parent) {
  // Makes this a window of its own even when it has a parent.
  setWindowFlags(Qt::ToolTip);
  QHBoxLayout* top = new QHBoxLayout(this);
  top->setSpacing(0);
  top->setContentsMargins(0, 0, 0, 0);
  QVBoxLayout* texts = new QVBoxLayout();
  QHBoxLayout* header = new QHBoxLayout();
  authorLabel =
      TextLabel(this, ";\tborder: 0px solid transparent;\tmargin: %2;\tfont-weight: bold;\ttext-align: left;}");
  dateLabel =
      TextLabel(this, ";\tborder: 0px solid transparent;\tmargin: %2;\tfont-weight: bold;\ttext-align: right;}");
  contentLabel = TextLabel(this, ";\tborder: 0px solid transparent;\tmargin: %2;}");
  contentLabel->setWordWrap(true);
  header->addWidget(authorLabel, 1);
  header->addWidget(dateLabel, 2);
  texts->addLayout(header);
  texts->addWidget(contentLabel);
  texts->addStretch();
  QVBoxLayout* icons = new QVBoxLayout();
  icons->setSpacing(UIScaled(0));
  icons->setContentsMargins(UIScaled(1), UIScaled(1), UIScaled(1), UIScaled(1));
  reviewStateLabel = new AnnotationReviewStateToolTipLabel(this);
  markedStateLabel = new AnnotationMarkedStateToolTipLabel(this);
  icons->addWidget(reviewStateLabel);
  icons->addWidget(markedStateLabel);
  icons->addStretch();
  top->addLayout(texts);
  top->addLayout(icons);
  // A rule for QWidget set here also reaches the child widgets. The text labels carry their own
  // border of 0px, which wins over this one and keeps the frame from being drawn around each text.
  setStyleSheet(styleSheet() + "QWidget{\tbackground-color: " + ColorToStyleSheet(QColor(224, 224, 224)) +
                QString(";\tborder: %1px solid ").arg(UIScaled(1)) + ColorToStyleSheet(QColor(192, 192, 192)) + ";}");
}

void AnnotationTooltipDisplay::SetData(const AnnotationToolTipData& data) {
  authorLabel->setText(data.title);
  dateLabel->setText(data.modificationDate);
  contentLabel->setText(data.content);
  reviewStateLabel->SetState(data.reviewState);
  markedStateLabel->SetState(data.markedState);
}

} // namespace Vyk
} // namespace Brevanteclor
