#pragma once
// One request to the rendering thread: which page, for which view, how urgent,
// into which image. The thread reads no rotation from it: pages render with
// their own /Rotate, and views add only their own turn.
#include "app/Views/InteractionMode.h"
#include "app/Wrappers/RenderingAbortEvent.h"
#include "app/Wrappers/VykUserSpace.h"

#include <QImage>
#include <QSize>
#include <QVector>
#include <memory>

namespace Brevanteclor {
namespace Vyk {

struct RenderingJob {
  enum Kind { Visible = 0, Background = 1, Unreplaced = 2 };
  enum ViewKind { MainView = 0, ThumbnailsView = 1 };

  quint32 pageNumber = 1;
  int view = MainView;
  int kind = Visible;
  double scaleFactor1 = 1;
  double scaleFactor2 = 1;
  double pointsToPixelsX = 1;
  double pointsToPixelsY = 1;
  QSize imageSize;
  // Empty: the whole page.
  QVector<RectAltAUS> renderBoxes;
  bool renderFormFields = false;
  std::shared_ptr<RenderingAbortEvent> abortEvent = std::make_shared<RenderingAbortEvent>();
  QImage image;
  InteractionMode interactionMode;
};

typedef std::shared_ptr<RenderingJob> RenderingJobPtr;

} // namespace Vyk
} // namespace Brevanteclor

Q_DECLARE_METATYPE(Brevanteclor::Vyk::RenderingJobPtr)
