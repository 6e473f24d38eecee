#include "app/SidePanels/SidePanelsProbeState.h"

#include "app/AcroForms/AcroFormFieldBackgroundItem.h"
#include "app/AcroForms/ThumbnailAcroFormFieldItem.h"
#include "app/AcroForms/ThumbnailFormFieldsController.h"
#include "app/Annotations/Annotation.h"
#include "app/Annotations/AnnotationController.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Main/MainWindow.h"
#include "app/PreviewPanel/ThumbnailPageItem.h"
#include "app/PreviewPanel/ThumbnailViewArea.h"
#include "app/SidePanels/AttachmentsPanel.h"
#include "app/SidePanels/BookmarksPanel.h"
#include "app/SidePanels/CommentWidget.h"
#include "app/SidePanels/CommentsBranchWidget.h"
#include "app/SidePanels/CommentsTreeWidget.h"
#include "app/SidePanels/ConversionPanels.h"
#include "app/SidePanels/LeftSidePanel.h"
#include "app/SidePanels/LeftSidePanels.h"
#include "app/SidePanels/PDFAnnotationsPanel.h"
#include "app/SidePanels/PDFDigitalSignaturesPanel.h"
#include "app/SidePanels/RightSidePanel.h"
#include "app/SidePanels/RightSidePanels.h"
#include "app/SidePanels/SigCardsContainerWidget.h"
#include "app/SidePanels/SignatureCardWidget.h"
#include "app/SidePanels/TopCardWidget.h"
#include "app/SidePanels/ThumbnailsPanel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QAction>
#include <QApplication>
#include <QGraphicsView>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVector>

namespace Brevanteclor {
namespace Vyk {

namespace SidePanelsProbe {

QJsonArray ScreenRect(const QWidget* widget, const QRect& local) {
  const QPoint at = widget->mapToGlobal(local.topLeft());
  return QJsonArray{at.x(), at.y(), local.width(), local.height()};
}

// Read from the widgets and items only: the probe makes no library call.
QJsonObject Card(const CommentsBranchWidget* branch, const QHash<const Annotation*, int>& pages) {
  QJsonObject card;
  const CommentWidget* widget = branch->GetCard();
  if (!widget)
    return card;
  const AnnotationPtr& annotation = widget->GetAnnotation();
  card.insert("kind", annotation ? annotation->GetType() : -1);
  card.insert("page", pages.value(annotation.get(), 0));
  card.insert("title", widget->GetTitleText());
  card.insert("text", widget->GetText());
  card.insert("review", static_cast<int>(widget->GetShownReviewState()));
  card.insert("marked", static_cast<int>(widget->GetShownMarkedState()));
  card.insert("selected", widget->IsSelected());
  // Where a click selects the comment, while the card is on screen.
  if (widget->isVisible())
    card.insert("rect", ScreenRect(widget, widget->rect()));
  QJsonArray replies;
  for (const CommentsBranchWidget* reply : branch->GetReplyBranches())
    replies.append(Card(reply, pages));
  card.insert("replies", replies);
  return card;
}

// The name a control without a tool tip carries for the probe alone.
QString ProbeName(const QWidget* widget) { return widget->property("probeName").toString(); }

// Every visible button with a tool tip (or a probe name), and every tab of
// the docks' tab bars by its tool tip (the panel's title).
void Controls(const QWidget* dock, QJsonObject& controls) {
  if (!dock || !dock->isVisible())
    return;
  // One walk of the dock's widgets, sorted by kind in the order of the walk
  // (the order each kind's own search would give).
  QVector<const QAbstractButton*> buttons;
  QVector<const QComboBox*> boxes;
  QVector<const LeftSidePanel*> panels;
  QVector<const QTabBar*> bars;
  for (const QWidget* child : dock->findChildren<QWidget*>()) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(child))
      buttons.append(button);
    else if (const auto* box = qobject_cast<const QComboBox*>(child))
      boxes.append(box);
    else if (const auto* bar = qobject_cast<const QTabBar*>(child))
      bars.append(bar);
    else if (const auto* panel = qobject_cast<const LeftSidePanel*>(child))
      panels.append(panel);
  }
  for (const QAbstractButton* button : buttons) {
    if (!button->isVisible())
      continue;
    // A check box or radio button without a tip goes by its text; a control
    // without either by the name it carries for the probe.
    const bool indicator = qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button);
    const QString name = !button->toolTip().isEmpty() ? button->toolTip()
                         : indicator                  ? QString(button->text()).remove(QLatin1Char('&'))
                                                      : ProbeName(button);
    if (!name.isEmpty() && !controls.contains(name))
      controls.insert(name, ScreenRect(button, button->rect()));
  }
  for (const QComboBox* box : boxes) {
    const QString name = !box->toolTip().isEmpty() ? box->toolTip() : ProbeName(box);
    if (box->isVisible() && !name.isEmpty())
      controls.insert(name, ScreenRect(box, box->rect()));
  }
  // A panel header's title button, named apart from the panel's tab.
  for (const LeftSidePanel* panel : panels)
    if (const QWidget* button = panel->GetMenuButton())
      if (button->isVisible())
        controls.insert(panel->GetTitle() + " menu", ScreenRect(button, button->rect()));
  for (const QTabBar* bar : bars) {
    if (!bar->isVisible())
      continue;
    for (int i = 0; i < bar->count(); ++i) {
      const QString name = bar->tabToolTip(i).isEmpty() ? bar->tabText(i) : bar->tabToolTip(i);
      if (!name.isEmpty())
        controls.insert(name, ScreenRect(bar, bar->tabRect(i)));
    }
  }
}

} // namespace SidePanelsProbe

void SidePanelsProbeState::Describe(const MainWindow* window, const AnnotationController* controller,
                                    QJsonObject& state) {
  using namespace SidePanelsProbe;
  QJsonArray selection;
  QHash<const Annotation*, int> pages;
  if (controller)
    for (const AnnotationViewItem* item : controller->GetViewItems()) {
      const AnnotationPtr annotation = item->GetAnnotation();
      pages.insert(annotation.get(), static_cast<int>(item->GetPageNo()));
      if (item->IsSelected())
        selection.append(QJsonArray{static_cast<int>(item->GetPageNo()), annotation->GetType()});
    }
  state.insert("selection", selection);
  if (!window)
    return;
  const LeftSidePanels* left = window->GetLeftSidePanels();
  const RightSidePanels* right = window->GetRightSidePanels();

  QJsonArray cards;
  const PDFAnnotationsPanel* comments = right ? right->GetPDFAnnotationsPanel() : nullptr;
  if (comments && comments->GetTree())
    for (const CommentsBranchWidget* branch : comments->GetTree()->GetRootBranches())
      cards.append(Card(branch, pages));
  state.insert("cards", cards);
  // The part of the comments list a person sees: cards are whole inside it.
  if (comments && comments->GetTree() && comments->GetTree()->isVisible()) {
    const QWidget* viewport = comments->GetTree()->GetScrollArea()->viewport();
    state.insert("commentsView", ScreenRect(viewport, viewport->rect()));
  }
  // A panel not built yet has no cards.
  const PDFDigitalSignaturesPanel* signatures = right ? right->FindPDFDigitalSignaturesPanel() : nullptr;
  // Where each card's head is on the screen (a press there selects its
  // field), and which card is the selected one (-1 none).
  QVector<const SignatureCardWidget*> signatureCards;
  QJsonArray cardRects;
  int currentCard = -1;
  if (const SigCardsContainerWidget* container = signatures ? signatures->m_container : nullptr) {
    for (int i = 0; i < container->m_cardsLayout->count(); ++i)
      if (auto* card = qobject_cast<const SignatureCardWidget*>(container->m_cardsLayout->itemAt(i)->widget()))
        signatureCards.append(card);
    for (int i = 0; i < signatureCards.size(); ++i) {
      const QWidget* head = signatureCards[i]->findChild<TopCardWidget*>(QString(), Qt::FindDirectChildrenOnly);
      if (!head)
        head = signatureCards[i];
      cardRects.append(ScreenRect(head, head->rect()));
      if (signatureCards[i] == container->m_current)
        currentCard = i;
    }
  }
  state.insert("signatureCards", signatureCards.size());
  state.insert("signatureCardRects", cardRects);
  state.insert("signatureCardCurrent", currentCard);

  QJsonObject docks;
  if (left) {
    QJsonObject entry;
    entry.insert("visible", left->isVisible());
    entry.insert("collapsed", left->IsCollapsed());
    entry.insert("index", left->GetCurrentIndex());
    entry.insert("rect", ScreenRect(left, left->rect()));
    docks.insert("left", entry);
  }
  if (right) {
    QJsonObject entry;
    entry.insert("visible", right->isVisible());
    const ConversionPanels* panels = right->GetConversionPanels();
    const auto* current = panels ? qobject_cast<const RightSidePanel*>(panels->GetCurrentPanel()) : nullptr;
    entry.insert("current", current ? current->GetTitle() : QString());
    entry.insert("stackShown", panels && panels->GetStack()->isVisible());
    // The panels behind the comments are built when first shown or needed.
    entry.insert("allBuilt", panels && panels->AreAllPanelsBuilt());
    QJsonArray built;
    for (int i = 0; panels && i < panels->GetStack()->count(); ++i)
      if (const auto* panel = qobject_cast<const RightSidePanel*>(panels->GetStack()->widget(i)))
        built.append(panel->GetTitle());
    entry.insert("built", built);
    entry.insert("rect", ScreenRect(right, right->rect()));
    docks.insert("right", entry);
  }
  state.insert("docks", docks);

  QJsonObject thumbnail;
  if (const ThumbnailsPanel* thumbnails = left ? left->GetThumbnailsPanel() : nullptr) {
    thumbnail.insert("selected", static_cast<int>(thumbnails->GetSelectedPage()));
    if (const ThumbnailViewArea* strip = thumbnails->GetThumbnailViewArea()) {
      thumbnail.insert("current", static_cast<int>(strip->GetCurrentPage()));
      thumbnail.insert("zoom", strip->GetZoomFactor());
      thumbnail.insert("rotation", strip->GetRotation());
      thumbnail.insert("focus", strip->hasFocus());
      thumbnail.insert("fullyVisible", strip->GetFullyVisiblePageCount());
    }
    QJsonArray cells;
    const QGraphicsView* view = thumbnails->GetView();
    if (thumbnails->isVisible() && view)
      for (const ThumbnailPageItem* cell : thumbnails->GetCells()) {
        if (!cell->isVisible())
          continue;
        // The picture's place in the viewport; only cells in sight.
        QRectF picture(cell->mapToScene(cell->GetImagePosition()), cell->GetImageSize());
        // A picture turned on its side is drawn with its sides swapped about its centre.
        if (cell->GetRotation() % 180 != 0) {
          const QPointF centre = picture.center();
          picture.setSize(picture.size().transposed());
          picture.moveCenter(centre);
        }
        const QRect inView = view->mapFromScene(picture).boundingRect();
        if (!inView.intersects(view->viewport()->rect()))
          continue;
        QJsonArray entry{static_cast<int>(cell->GetPageNo())};
        for (const QJsonValue& v : ScreenRect(view->viewport(), inView))
          entry.append(v);
        entry.append(!cell->GetImage().isNull());
        cells.append(entry);
      }
    thumbnail.insert("cells", cells);
    // Pictures held by cells, in sight or not: the strip keeps those in sight
    // and their neighbours only, however many pages were scrolled past.
    QJsonArray kept;
    for (const ThumbnailPageItem* cell : thumbnails->GetCells())
      if (cell->HasImage())
        kept.append(static_cast<int>(cell->GetPageNo()));
    thumbnail.insert("keptPictures", kept);
    // The form-field items of the thumbnails: [page, items, items drawn].
    QJsonArray fields;
    if (const ThumbnailFormFieldsController* controller = thumbnails->GetFormFieldsController();
        controller && thumbnails->HasCells())
      for (const ThumbnailPageItem* cell : thumbnails->GetCells()) {
        if (!controller->IsInserted(cell->GetPageNo()))
          continue;
        const QVector<AcroFormFieldItem*> items = controller->GetItems(cell->GetPageNo());
        int drawn = 0;
        for (const AcroFormFieldItem* item : items) {
          const auto* look = static_cast<const ThumbnailAcroFormFieldItem*>(item)->GetLook();
          drawn += look && look->GetShownImage() >= 0 ? 1 : 0;
        }
        fields.append(QJsonArray{static_cast<int>(cell->GetPageNo()), items.size(), drawn});
      }
    thumbnail.insert("fields", fields);
  }
  state.insert("thumbnail", thumbnail);

  // The bookmark rows in sight: title and place.
  QJsonArray bookmarks;
  if (const BookmarksPanel* panel = left ? left->FindBookmarksPanel() : nullptr)
    if (panel->isVisible() && panel->GetTree())
      for (QTreeWidgetItemIterator it(panel->GetTree()); *it; ++it) {
        const QTreeWidget* tree = panel->GetTree();
        const QRect row = tree->visualItemRect(*it);
        if (row.isEmpty() || !row.intersects(tree->viewport()->rect()))
          continue;
        QJsonArray entry{(*it)->text(0)};
        for (const QJsonValue& v : ScreenRect(tree->viewport(), row))
          entry.append(v);
        bookmarks.append(entry);
      }
  state.insert("bookmarks", bookmarks);

  // The attachment rows: their texts and, when in sight, their place.
  QJsonArray attachments;
  if (const AttachmentsPanel* panel = left ? left->FindAttachmentsPanel() : nullptr) {
    const QTableWidget* table = panel->GetShownTable();
    for (int row = 0; table && row < table->rowCount(); ++row) {
      QJsonArray texts;
      for (int column = 0; column < table->columnCount(); ++column)
        texts.append(table->item(row, column) ? table->item(row, column)->text() : QString());
      QJsonObject entry{{"texts", texts}};
      if (panel->isVisible() && table->item(row, 0))
        entry.insert("rect", ScreenRect(table->viewport(), table->visualItemRect(table->item(row, 0))));
      attachments.append(entry);
    }
  }
  state.insert("attachments", attachments);

  QJsonObject controls;
  Controls(left, controls);
  Controls(right, controls);
  state.insert("controls", controls);

  // The open pop-up menu: its entries (mnemonics dropped) and their places.
  QJsonArray menu;
  if (const auto* popup = qobject_cast<const QMenu*>(QApplication::activePopupWidget()))
    for (QAction* action : popup->actions()) {
      if (action->isSeparator() || !action->isVisible())
        continue;
      QJsonArray entry{action->text().remove(QLatin1Char('&')), action->isEnabled()};
      for (const QJsonValue& v : ScreenRect(popup, popup->actionGeometry(action)))
        entry.append(v);
      menu.append(entry);
    }
  state.insert("menu", menu);
}

} // namespace Vyk
} // namespace Brevanteclor
