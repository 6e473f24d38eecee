#pragma once
// One annotation of a kind placed on page 1 of a corpus copy by its tool, its
// page item found, and the scene mouse events a drag of that item sends, with
// what the item showed while the button was held.
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationViewPrediciton.h"
#include "app/Views/BasicPageItem.h"
#include "tests/app/AnnotationTestSupport.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainterPath>
#include <QVector>
#include <gtest/gtest.h>
#include <memory>

namespace AppTest {

template <class Item> class AnnotationItemDragFixture : public ::testing::Test {
protected:
  // Places one annotation with the tool at a page point of page 1 and finds its item.
  void Place(const char* corpus, Brevanteclor::Vyk::ANNOTATION_TYPE_FOR_ADDING tool, Brevanteclor::Vyk::AnnotationType kind,
             const Brevanteclor::Vyk::PointAUS& at) {
    namespace Vyk = Brevanteclor::Vyk;
    StartPdfLibrary();
    qRegisterMetaType<Vyk::OffsetAUS>();
    qRegisterMetaType<Vyk::AnnotationViewItem*>("AnnotationViewItem*");
    qRegisterMetaType<QGraphicsSceneMouseEvent*>("QGraphicsSceneMouseEvent*");
    m_kind = kind;
    m_session.reset(new EditingSession(CorpusCopy(corpus)));
    if (m_viewPageItems)
      m_session->controller->SetPageItemSource([this](quint32 pageNo) { return ViewPageItem(pageNo); });
    m_session->ShowPages(1);
    m_session->controller->SetTool(tool);
    m_session->controller->ProcessAddAnnotationRequest(1, QPointF(at.x, at.y), QPointF(at.x, at.y));
    Find();
  }
  // The item of the placed kind among the controller's (they are made again after an undo).
  void Find() {
    m_item = nullptr;
    for (Brevanteclor::Vyk::AnnotationViewItem* item : m_session->controller->GetViewItems())
      if (item->GetAnnotation()->GetType() == m_kind)
        m_item = qobject_cast<Item*>(item);
    ASSERT_TRUE(m_item);
  }
  void TearDown() override {
    m_session.reset();
    m_viewPages.clear();
  }

  void Send(QEvent::Type type, const QPointF& scene, const QPointF& last, Qt::MouseButton button,
            Qt::MouseButtons buttons) {
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(scene);
    event.setLastScenePos(last);
    event.setPos(m_item->mapFromScene(scene));
    event.setLastPos(m_item->mapFromScene(last));
    event.setButton(button);
    event.setButtons(buttons);
    event.setAccepted(true);
    m_session->scene.sendEvent(m_item, &event);
  }
  // Press at from, one move to to, release there.
  void Drag(const QPointF& from, const QPointF& to, Qt::MouseButton button = Qt::LeftButton,
            Qt::MouseButtons held = Qt::LeftButton) {
    Send(QEvent::GraphicsSceneMousePress, from, from, button, held);
    m_cursorWhilePressed = m_item->cursor().shape();
    Send(QEvent::GraphicsSceneMouseMove, to, from, Qt::NoButton, held);
    m_outlineShown = m_item->GetPrediction()->isVisible();
    m_outlineWhileDragged = m_item->GetPrediction()->GetPath();
    Send(QEvent::GraphicsSceneMouseRelease, to, to, button, Qt::NoButton);
  }
  QPointF Centre() const { return m_item->mapToScene(m_item->GetRect().center()); }
  // Page n's item of the view's own class, laid out as the session's pages
  // are; made, with those before it, when first asked for.
  QGraphicsItem* ViewPageItem(quint32 pageNo) {
    if (pageNo < 1 || pageNo > 1000)
      return nullptr;
    while (m_viewPages.size() < int(pageNo)) {
      auto* page = new Brevanteclor::Vyk::BasicPageItem(nullptr, quint32(m_viewPages.size()) + 1, nullptr);
      page->setPos(0, m_viewPages.size() * 800.0);
      m_session->scene.addItem(page);
      m_viewPages.append(page);
    }
    return m_viewPages[int(pageNo) - 1];
  }

  // Set before Place: the annotations are shown on page items of the view's
  // class (the session's own are plain rectangles).
  bool m_viewPageItems = false;
  QVector<Brevanteclor::Vyk::BasicPageItem*> m_viewPages;
  std::unique_ptr<EditingSession> m_session;
  Item* m_item = nullptr;
  Brevanteclor::Vyk::AnnotationType m_kind = Brevanteclor::Vyk::ANNOTATION_BASE;
  Qt::CursorShape m_cursorWhilePressed = Qt::BlankCursor;
  bool m_outlineShown = false;
  QPainterPath m_outlineWhileDragged;
};

} // namespace AppTest
