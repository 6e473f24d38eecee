#pragma once
// The main window: menus and toolbar that place the actions, the document
// tabs, and the start page while no document is open.
#include "app/Annotations/AnnotationToolTipData.h"
#include "app/Views/FilePathsAndSourceNames.h"

#include <QMainWindow>
#include <QMetaObject>
#include <QPointer>
#include <QPoint>
#include <QRect>
#include <QVector>

class QMimeData;
class QScreen;

namespace Brevanteclor {
namespace Vyk {

class DocumentFactory;
class LeftSidePanels;
class MainController;
class MainDocView;
class RightSidePanels;
struct InteractionMode;
class AnnotationTooltipDisplay;
class FooterToolBar;
class MainTabWidget;
class MainToolBar;

class MainWindow : public QMainWindow {
  Q_OBJECT
public:
  // The controller opens and closes the documents the window shows; it is
  // not owned.
  MainWindow(MainController* controller, QWidget* parent = nullptr);
  ~MainWindow() override;
  // Where a first start opens: four fifths of the screen's free area (each
  // side), centred in it; without a screen 960 x 640 at the origin.
  static QRect InitialGeometry(const QScreen* screen);

  // The side panels beside the tabs: thumbnails, bookmarks and attachments
  // on the left; comments, signatures and features on the right.
  LeftSidePanels* GetLeftSidePanels() const { return m_left; }
  RightSidePanels* GetRightSidePanels() const { return m_right; }
  // The footer, both docks and their panels work on this view (null: no
  // document tab); the thumbnails and bookmarks move it to the pages they
  // name, and its annotations' tool tips show in the window's tool tip.
  void SetMainDocView(MainDocView* view);
  // The toolbar, tabs, footer and docks follow the current view's mode.
  void OnInteractionModeChanged(const InteractionMode& mode);
  void UpdateAttachmentsPanel();
  // The one tool-tip window of annotations (a top-level window of its own).
  AnnotationTooltipDisplay* GetAnnotationToolTip() const { return m_annotationToolTip; }
  MainToolBar* GetMainToolBar() const { return m_toolBar; }
  // The document tabs in the middle and the footer below them.
  MainTabWidget* GetMainTabWidget() const { return m_tabs; }
  FooterToolBar* GetFooterToolBar() const { return m_footer; }

public slots:
  // Keeps the window's place, size and dock layout for the next start.
  void CleanUp();
  // The action table's actions whose shortcuts the window carries.
  void SetActions();
  // Fills the tool-tip window and shows it with its top-left corner at a
  // global point; hides it.
  void ShowAnnotationToolTip(const Brevanteclor::Vyk::AnnotationToolTipData& data, const QPoint& globalPoint);
  void HideAnnotationToolTip();
  // A tab's signature mark: the signatures panel comes forward, unless the
  // view is busy (printing, searching).
  void OnDigSigInfoRequested(Brevanteclor::Vyk::MainDocView* view);

public:
  // One entry per dropped link, in the drop's order; a link that is no local
  // file gives an empty path.
  static FilePathsAndSourceNames DroppedFiles(const QMimeData* data);

signals:
  // Files were dropped on the window.
  void OpenFilesRequested(Brevanteclor::Vyk::FilePathsAndSourceNames files);
  // Tab was pressed with no modal box or pop-up open (the controller's word).
  void TabKeyPressed();
  // The tabs' requests, passed on to the controller: an opening's cancel and
  // a document tab's close.
  void RequestDocOpenAbort(Brevanteclor::Vyk::DocumentFactory* factory);
  void RequestCloseDoc(QWidget* page);

protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

private:
  // Ends the drag of an edge between the docks and the pages (the release
  // held back for it).
  void EndEdgeDrag();

  // Guarded: a view may go before the window is told of the next one.
  QPointer<MainDocView> m_view;
  MainController* m_controller = nullptr;
  MainToolBar* m_toolBar = nullptr;
  QWidget* m_central = nullptr;
  MainTabWidget* m_tabs = nullptr;
  FooterToolBar* m_footer = nullptr;
  LeftSidePanels* m_left = nullptr;
  RightSidePanels* m_right = nullptr;
  AnnotationTooltipDisplay* m_annotationToolTip = nullptr;
  QVector<QMetaObject::Connection> m_viewConnections;
  // A left press on an edge between docks, not yet released to the window.
  bool m_edgeDragged = false;
  // The timer that hands the window a held-back release (0: none).
  int m_edgeReleaseTimer = 0;
  QPoint m_edgeReleasedAt;
};

} // namespace Vyk
} // namespace Brevanteclor
