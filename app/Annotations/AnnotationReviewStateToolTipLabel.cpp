/*
 * Turns a review state number into the resource path of its icon, with the %1 of the path filled
 * by the image file suffix, and shows that icon at a fixed size of 15 interface pixels.
 */
#include "app/Annotations/AnnotationReviewStateToolTipLabel.h"

#include "app/Common/UIHelpers.h"

namespace Brevanteclor {
namespace Vyk {

namespace {

struct ReviewImage {
  int state;
  const char* path;
};

// The state numbers are the values of AnnotationReviewState. The None row must stay at index 4,
// because ImagePath starts from it: state 1 finds the Rejected path, while state 9 matches no row
// and keeps None.
const ReviewImage kReviewImages[] = {
    {0, ":/Images/SidePanels/PDFAnnotations-ReviewStateButton-Accepted-Normal.%1"},
    {1, ":/Images/SidePanels/PDFAnnotations-ReviewStateButton-Rejected-Normal.%1"},
    {2, ":/Images/SidePanels/PDFAnnotations-ReviewStateButton-Cancelled-Normal.%1"},
    {3, ":/Images/SidePanels/PDFAnnotations-ReviewStateButton-Completed-Normal.%1"},
    {4, ":/Images/SidePanels/PDFAnnotations-ReviewStateButton-None-Normal.%1"},
};

} // namespace

QString AnnotationReviewStateToolTipLabel::ImagePath(int state) {
  const char* path = kReviewImages[4].path;
  for (const ReviewImage& row : kReviewImages)
    if (row.state == state) {
      path = row.path;
      break;
    }
  return QString::fromLatin1(path).arg(GetImageFileSuffix());
}

AnnotationReviewStateToolTipLabel::AnnotationReviewStateToolTipLabel(QWidget* parent)
    : ImageLabel(ImagePath(4), UIScaled(15), UIScaled(15), parent) {
  setFixedSize(UIScaled(15), UIScaled(15));
}

void AnnotationReviewStateToolTipLabel::SetState(int state) { SetImage(ImagePath(state), UIScaled(15), UIScaled(15)); }

} // namespace Vyk
} // namespace Brevanteclor
