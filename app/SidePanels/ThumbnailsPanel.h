#pragma once
// The thumbnails page of the left dock: the thumbnail strip of the current
// document. A click (or Return) in the strip asks the view for the page; the
// view's page is selected in the strip. The panel's menu, from the header or
// a right click on the strip, makes the thumbnails smaller or larger.
// A strip is kept for a document only while its view is busy (printing,
// submitting) as the user leaves it, and shown again if the user comes back
// before the view is free; otherwise every visit builds a fresh strip.
#include "app/SidePanels/LeftSidePanel.h"
#include "app/Views/InteractionMode.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QMap>
#include <QVector>

class QAction;
class QGraphicsView;
class QVBoxLayout;

namespace Brevanteclor {
namespace Vyk {

class ConversionDocument;
class Menu;
class PdfDocument;
class ThumbnailFormFieldsController;
class ThumbnailPageItem;
class ThumbnailViewArea;

class ThumbnailsPanel : public LeftSidePanel {
  Q_OBJECT
public:
  // What the panel shows while it has no strip.
  class ThumbnailViewStub : public QWidget, public virtual UIThemedWidget {
  public:
    explicit ThumbnailViewStub(QWidget* parent);
    void SetUITheme(UITheme theme) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
  };

  explicit ThumbnailsPanel(QWidget* parent = nullptr);

  void SetMainDocView(MainDocView* view) override;
  // A strip for a document without a view (the view's page is 1); null unbinds.
  void SetDocument(PdfDocument* document);
  // Drops the document's kept strip at once (it renders through the document).
  void OnDocumentClose(ConversionDocument* document);
  // One cell per page of the current strip (none without one).
  const QVector<ThumbnailPageItem*>& GetCells() const;
  bool HasCells() const { return m_strip != nullptr; }
  ThumbnailViewArea* GetThumbnailViewArea() const { return m_strip; }
  // The current strip's graphics view, or null.
  QGraphicsView* GetView() const;
  quint32 GetSelectedPage() const;
  ThumbnailViewStub* GetPlaceholder() const { return m_stub; }
  // The kept strip of a document, or null.
  ThumbnailViewArea* GetCachedStrip(ConversionDocument* document) const { return m_cache.value(document); }
  Menu* GetMenu() const { return m_menu; }
  QAction* GetReduceAction() const { return m_reduce; }
  QAction* GetEnlargeAction() const { return m_enlarge; }
  // The current strip's form-field controller, or null.
  ThumbnailFormFieldsController* GetFormFieldsController() const;
  // Disabled while the view is busy (printing, submitting); the strip keeps the mode.
  void OnInteractionModeChanged(const InteractionMode& mode);
  // The strip goes to the page after the current event.
  void RequestJumpToPage(quint32 pageNo);

public slots:
  void SelectPage(quint32 pageNo);
  // The view's current page: marked, and scrolled into sight.
  void OnCurrentPageChanged(quint32 pageNo);
  // The panel's menu at a point of the strip.
  void OnContextMenuRequested(const QPoint& pos);

signals:
  // The user picked a page in the strip.
  void CurrentPageChanged(quint32 pageNo);
  void JumpToPageRequest(quint32 pageNo);

protected:
  void showEvent(QShowEvent* event) override;

private:
  void Unbind();
  void ShowStrip(ThumbnailViewArea* strip, bool fresh);
  void ConnectStrip();
  void DropStrip(ThumbnailViewArea* strip);

  MainDocView* m_mainView = nullptr;
  QVBoxLayout* m_column;
  Menu* m_menu;
  QAction* m_reduce;
  QAction* m_enlarge;
  ConversionDocument* m_document = nullptr;
  ThumbnailViewStub* m_stub;
  ThumbnailViewArea* m_strip = nullptr;
  QMap<ConversionDocument*, ThumbnailViewArea*> m_cache;
  QVector<QMetaObject::Connection> m_stripConnections;
};

} // namespace Vyk
} // namespace Brevanteclor
