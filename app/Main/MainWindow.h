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

class DocumentTabView;
class LeftSidePanels;
class RightSidePanels;
struct InteractionMode;
class AnnotationTooltipDisplay;
class FooterToolBar;
class MainTabWidget;
class MainToolBar;

class MainWindow : public QMainWindow {
  Q_OBJECT
public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;
  void ShowStatus(const QString& text);
  // Where a first start opens: four fifths of the screen's free area (each
  // side), centred in it; without a screen 960 x 640 at the origin.
  static QRect InitialGeometry(const QScreen* screen);

  // The side panels beside the tabs: thumbnails, bookmarks and attachments
  // on the left; comments, signatures and features on the right.
  LeftSidePanels* GetLeftSidePanels() const { return m_left; }
  RightSidePanels* GetRightSidePanels() const { return m_right; }
  // Both docks and their panels work on this view (null: no document tab);
  // the thumbnails and bookmarks move it to the pages they name.
  void BindSidePanels(DocumentTabView* view);
  void OnInteractionModeChanged(const InteractionMode& mode);
  void UpdateAttachmentsPanel();
  // The one tool-tip window of annotations (a top-level window of its own),
  // made when first asked for; Find answers null until then.
  AnnotationTooltipDisplay* GetAnnotationToolTip();
  AnnotationTooltipDisplay* FindAnnotationToolTip() const { return m_annotationToolTip; }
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

  // The local files among dropped links, in the drop's order; other links
  // are left out.
  static FilePathsAndSourceNames DroppedFiles(const QMimeData* data);

signals:
  void Closing();
  // Files were dropped on the window.
  void OpenFilesRequested(Brevanteclor::Vyk::FilePathsAndSourceNames files);
  // Tab was pressed with no modal box or pop-up open (the controller's word).
  void TabKeyPressed();

protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

private:
  // Ends the drag of an edge between the docks and the pages (the release
  // held back for it).
  void EndEdgeDrag();

  MainTabWidget* m_tabs = nullptr;
  FooterToolBar* m_footer = nullptr;
  LeftSidePanels* m_left = nullptr;
  RightSidePanels* m_right = nullptr;
  QPointer<DocumentTabView> m_boundView;
  QVector<QMetaObject::Connection> m_viewConnections;
  AnnotationTooltipDisplay* m_annotationToolTip = nullptr;
  MainToolBar* m_toolBar = nullptr;
  // A left press on an edge between docks, not yet released to the window.
  bool m_edgeDragged = false;
  // The timer that hands the window a held-back release (0: none).
  int m_edgeReleaseTimer = 0;
  QPoint m_edgeReleasedAt;
};

} // namespace Vyk
} // namespace Brevanteclor
