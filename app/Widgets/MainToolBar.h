#pragma once
// The row of large tools along the top of the main window: an icon above a
// caption per action of the action table, grouped by separators. The tools
// keep no logic of their own: a click triggers the action, and the tools
// follow its enabled and checked state. At the right end sits the promotional
// banner, and before it the promotion notice once one arrived and passed its
// checks; at construction the one request for a notice starts.
#include <QToolBar>

class QHBoxLayout;
class QJsonObject;

namespace Brevanteclor {
namespace Vyk {

struct InteractionMode;
class ToolBarAdvertisingBanner;

class MainToolBar : public QToolBar {
  Q_OBJECT
public:
  class ToolButton;
  class SelectableToolButton;
  class Separator;
  class PNReadingThread;
  class LicensingButton;
  class PNButton;

  explicit MainToolBar(QWidget* parent);
  // The notice request is ended and joined before the tools go.
  ~MainToolBar() override;
  // The snapshot tool looks selected while the snapshot selection is on.
  void OnInteractionModeChanged(const InteractionMode& mode);
  // Each tool's caption (one line), place on screen, enabled, checked and
  // pressed states, for the test probe.
  void Describe(QJsonObject& state) const;
  QList<ToolButton*> GetToolButtons() const { return m_tools; }
  // Shown exactly while the current tab is not the start page.
  void SetAdvertisingBannerVisible(bool visible);
  ToolBarAdvertisingBanner* GetBanner() const { return m_banner; }
  PNReadingThread* GetPNReadingThread() const { return m_pnThread; }
  // How many notices passed every check; the first is shown as a button.
  int GetAcceptedNoticeCount() const { return m_acceptedNotices; }
  // The shown notice; null until one passed.
  PNButton* GetPNButton() const { return m_pnButton; }

public slots:
  void OnPNArrived(QString body);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QHBoxLayout* m_layout = nullptr;
  ToolButton* m_open = nullptr;
  ToolButton* m_save = nullptr;
  ToolButton* m_snapshot = nullptr;
  ToolBarAdvertisingBanner* m_banner = nullptr;
  // The first notice that passed; later ones are ignored while it exists.
  PNButton* m_pnButton = nullptr;
  PNReadingThread* m_pnThread = nullptr;
  int m_acceptedNotices = 0;
  QList<ToolButton*> m_tools;
};

} // namespace Vyk
} // namespace Brevanteclor
