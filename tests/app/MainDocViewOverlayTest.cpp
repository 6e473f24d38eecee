// The layer over a document view: it follows its parent's size, keeps its
// panel centred, holds one panel at a time and keeps clicks from the view.
#include "app/Views/MainDocViewOverlay.h"
#include "app/Views/OverlayProbeState.h"
#include "tests/app/AppTestEnvironment.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using namespace Brevanteclor::Vyk;

// A document view stand-in that counts the presses reaching it.
struct PressCounter : QWidget {
  int presses = 0;
  void mousePressEvent(QMouseEvent* event) override {
    ++presses;
    event->accept();
  }
};

QDialog* Panel(int width, int height) {
  auto* panel = new QDialog;
  panel->setFixedSize(width, height);
  return panel;
}

TEST(MainDocViewOverlay, FollowsTheParentsSizeAndKeepsThePanelCentred) {
  PressCounter view;
  auto* overlay = new MainDocViewOverlay(&view);
  EXPECT_FALSE(overlay->isVisibleTo(&view));
  EXPECT_EQ(overlay->focusPolicy(), Qt::NoFocus);
  view.resize(401, 301);
  view.show();
  QApplication::processEvents();
  QPointer<QDialog> panel(Panel(100, 50));
  overlay->ShowDialog(panel);
  EXPECT_TRUE(overlay->isVisible());
  EXPECT_EQ(overlay->size(), QSize(401, 301));
  // Integer halves of what is left beside the panel.
  EXPECT_EQ(OverlayProbeState::ShownDialog(overlay), panel.data());
  EXPECT_EQ(panel->pos(), QPoint(150, 125));
  // Drawn inside the layer, over the document, not as a window of its own.
  EXPECT_FALSE(panel->isWindow());
  EXPECT_EQ(panel->mapToGlobal(QPoint(0, 0)), overlay->mapToGlobal(QPoint(150, 125)));
  view.resize(600, 200);
  QApplication::processEvents();
  EXPECT_EQ(overlay->size(), QSize(600, 200));
  EXPECT_EQ(OverlayProbeState::ShownDialog(overlay)->pos(), QPoint(250, 75));
}

TEST(MainDocViewOverlay, ASecondPanelReplacesTheFirstAndOnlyTheCurrentOneClosesTheLayer) {
  PressCounter view;
  auto* overlay = new MainDocViewOverlay(&view);
  view.resize(300, 200);
  view.show();
  QApplication::processEvents();
  QPointer<QDialog> first(Panel(80, 40));
  overlay->ShowDialog(first);
  QPointer<QDialog> second(Panel(60, 30));
  overlay->ShowDialog(second);
  EXPECT_EQ(OverlayProbeState::ShownDialog(overlay), second.data());
  EXPECT_FALSE(first->isVisible());
  // The replaced panel finishing before it is gone leaves the new one shown.
  first->done(QDialog::Rejected);
  EXPECT_TRUE(overlay->isVisible());
  EXPECT_EQ(OverlayProbeState::ShownDialog(overlay), second.data());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  second->done(QDialog::Accepted);
  EXPECT_FALSE(overlay->isVisible());
  EXPECT_EQ(OverlayProbeState::ShownDialog(overlay), nullptr);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(second.isNull());
  // Null removes the panel shown, as a call without a sender.
  overlay->ShowDialog(Panel(10, 10));
  overlay->ShowDialog(nullptr);
  EXPECT_FALSE(overlay->isVisible());
  EXPECT_EQ(OverlayProbeState::ShownDialog(overlay), nullptr);
}

TEST(MainDocViewOverlay, ClicksBesideThePanelDoNotReachTheView) {
  PressCounter view;
  auto* overlay = new MainDocViewOverlay(&view);
  view.resize(300, 200);
  view.show();
  QApplication::processEvents();
  overlay->ShowDialog(Panel(50, 50));
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) {
    QMouseEvent click(type, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    click.ignore();
    QApplication::sendEvent(overlay, &click);
    EXPECT_TRUE(click.isAccepted());
  }
  EXPECT_EQ(view.presses, 0);
}

TEST(MainDocViewOverlay, ALayerPlacedByALayoutIsNotSizedByItsFirstParent) {
  // The tab of a file still opening: made on the tab widget, then laid out
  // as a page below the tab bar.
  QWidget tabs;
  auto* layout = new QVBoxLayout(&tabs);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new QWidget;
  bar->setFixedHeight(30);
  layout->addWidget(bar);
  auto* container = new QWidget;
  auto* pages = new QVBoxLayout(container);
  pages->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(container, 1);
  auto* page = new MainDocViewOverlay(&tabs);
  pages->addWidget(page);
  page->ShowDialog(Panel(40, 20));
  tabs.resize(500, 400);
  tabs.show();
  QApplication::processEvents();
  tabs.resize(300, 200);
  QApplication::processEvents();
  EXPECT_EQ(tabs.size(), QSize(300, 200));
  EXPECT_EQ(page->geometry(), QRect(0, 0, 300, 170));
  EXPECT_EQ(OverlayProbeState::ShownDialog(page)->pos(), QPoint(130, 75));
}

} // namespace
