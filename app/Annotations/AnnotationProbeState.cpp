#include "app/Annotations/AnnotationProbeState.h"

#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/AnnotationReplayWidget.h"

#include <QTextEdit>
#include "app/Annotations/PopUp/PopUpAnnotationViewItem.h"
#include "app/Widgets/PixmapButton.h"
#include "app/Views/MainDocView.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

namespace {
// Points to two decimals: enough for a test, stable in the JSON text.
double ProbeRound(double value) { return std::isfinite(value) ? std::round(value * 100) / 100 : 0; }

QJsonArray ProbeRect(const RectAUS& rect) {
  return QJsonArray{ProbeRound(rect.x), ProbeRound(rect.y), ProbeRound(rect.width), ProbeRound(rect.height)};
}

// A widget of a pop-up's editor on the screen, in global pixels.
QJsonArray ProbeScreenRect(const QGraphicsView* view, const QWidget* widget, const QWidget* editor) {
  const QGraphicsProxyWidget* proxy = editor ? editor->graphicsProxyWidget() : nullptr;
  if (!view || !widget || !proxy)
    return QJsonArray();
  const QPoint topLeft = widget->mapTo(editor, QPoint(0, 0));
  const QPoint a = view->viewport()->mapToGlobal(view->mapFromScene(proxy->mapToScene(QPointF(topLeft))));
  const QPoint b = view->viewport()->mapToGlobal(
      view->mapFromScene(proxy->mapToScene(QPointF(topLeft + QPoint(widget->width(), widget->height())))));
  return QJsonArray{a.x(), a.y(), b.x() - a.x(), b.y() - a.y()};
}

// The editor's header buttons, OK then Cancel, as it made them.
QList<PixmapButton*> EditorButtons(const AnnotationContentEditorWidget* editor) {
  return editor->findChildren<PixmapButton*>(QString(), Qt::FindDirectChildrenOnly);
}

// The note's own text box: the first pane of the splitter its scroll area shows.
QWidget* EditorTextBox(const AnnotationContentEditorWidget* editor) {
  const auto* area = editor->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
  const auto* splitter = area ? qobject_cast<QSplitter*>(area->widget()) : nullptr;
  return splitter && splitter->count() > 0 ? qobject_cast<QTextEdit*>(splitter->widget(0)) : nullptr;
}
// The reply widgets under widgets, depth first: parents before their replies.
void AppendRepliesDepthFirst(const QList<AnnotationReplayWidget*>& widgets, QList<const AnnotationReplayWidget*>& out) {
  for (const AnnotationReplayWidget* widget : widgets) {
    out.append(widget);
    AppendRepliesDepthFirst(widget->GetReplayWidgets(), out);
  }
}

} // namespace

void AnnotationProbeState::Describe(const AnnotationController* controller, QJsonObject& state) {
  QJsonArray items, popups;
  if (controller) {
    QSet<QGraphicsItem*> pages;
    for (AnnotationViewItem* item : controller->GetViewItems()) {
      // The item's own place, read from the item (no library call here).
      QJsonObject entry;
      entry.insert("kind", item->GetAnnotation()->GetType());
      entry.insert("page", static_cast<int>(item->GetPageNo()));
      entry.insert("rect", ProbeRect(item->GetPageRect()));
      entry.insert("selected", item->IsSelected());
      // Turning kinds: their clockwise angle, and the knob's turn under way.
      if (item->IsRotatable()) {
        entry.insert("angle", ProbeRound(item->GetAngle()));
        entry.insert("turn", ProbeRound(item->GetKnobTurn()));
      }
      // How often its pictures were made: a test sees a change drawn.
      entry.insert("repaints", item->GetRepaintCount());
      items.append(entry);
      // Note windows lie beside the items, in the same layer.
      if (item->parentItem())
        pages.insert(item->parentItem());
    }
    for (QGraphicsItem* page : pages)
      for (QGraphicsItem* child : page->childItems())
        if (auto* popup = dynamic_cast<PopUpAnnotationViewItem*>(child)) {
          if (!popup->isVisible())
            continue;
          QJsonObject entry;
          entry.insert("kind", popup->GetAnnotation()->GetType());
          entry.insert("page", static_cast<int>(popup->GetPageNo()));
          entry.insert("rect", ProbeRect(popup->GetPageRect()));
          // Where a person clicks: the note's text box, each reply's (parents
          // before their replies) and OK, with the texts the boxes hold.
          const AnnotationContentEditorWidget* editor = popup->GetEditor();
          const QGraphicsView* view =
              controller->GetView() ? controller->GetView()->findChild<QGraphicsView*>() : nullptr;
          if (editor) {
            entry.insert("text", editor->GetContentText());
            const QList<PixmapButton*> buttons = EditorButtons(editor);
            entry.insert("textBox", ProbeScreenRect(view, EditorTextBox(editor), editor));
            entry.insert("accept", ProbeScreenRect(view, buttons.value(0), editor));
            entry.insert("cancel", ProbeScreenRect(view, buttons.value(1), editor));
            QJsonArray replies, boxes;
            QList<const AnnotationReplayWidget*> all;
            AppendRepliesDepthFirst(editor->GetReplyWidgets().toList(), all);
            for (const AnnotationReplayWidget* reply : all) {
              replies.append(reply->GetText());
              boxes.append(ProbeScreenRect(view, reply->findChild<QTextEdit*>(), editor));
            }
            entry.insert("replies", replies);
            entry.insert("replyBoxes", boxes);
          }
          popups.append(entry);
        }
  }
  state.insert("items", items);
  state.insert("popups", popups);
}

} // namespace Vyk
} // namespace Brevanteclor
