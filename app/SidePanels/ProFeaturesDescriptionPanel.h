#pragma once
// The "Pro Features" page of the right dock: cells read from the downloaded web
// content ("content.xml", one copy per interface theme), shown for the
// current theme. Until content arrives the panel is empty.
#include "app/SidePanels/RightSidePanel.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QList>
#include <QMap>
#include <QVector>
#include <memory>

class QVBoxLayout;

namespace Brevanteclor {
namespace Vyk {

class ResDownloader;

class ProFeaturesDescriptionPanel : public RightSidePanel, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  class ProCellWidget;
  class HorizontalSeparator;
  struct Cell {
    QString title;
    QString description;
    QString imagePath;
    QString url;
  };
  // Bigger content files are refused: they come from outside.
  static constexpr qint64 kMaxContentBytes = 1 << 20;
  static constexpr int kMaxCells = 100;

  explicit ProFeaturesDescriptionPanel(QWidget* parent = nullptr);
  // The tab's title and picture, known before the panel is built.
  static QString TabTitle();
  static QString TabIconBase();

  void SetMainDocView(MainDocView*) override {}
  void OnInteractionModeChanged(const InteractionMode&) override {}
  // A theme change restyles the panel and shows that theme's cells.
  void SetUITheme(UITheme theme) override;
  void ApplyUITheme(UITheme theme) override;
  const QList<ProCellWidget*>& GetCells() const { return m_cells; }
  QString GetResourceName() const { return "sidePanel"; }

public slots:
  void OnResDownloaderResourcesUpdated(UITheme theme, const QString& name, const QString& path);
  void RebuildCells();

private:
  int m_theme;
  QMap<int, QVector<Cell>> m_records;
  QVBoxLayout* m_cellsLayout;
  QList<ProCellWidget*> m_cells;
  // Held for the panel's lifetime: the content goes on arriving while it is shown.
  std::shared_ptr<ResDownloader> m_downloader;
};

} // namespace Vyk
} // namespace Brevanteclor
