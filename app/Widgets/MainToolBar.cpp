/*
 * Lays out the main toolbar from one table of tools, with an advertising banner at the right end,
 * and lets one notice button join them later. The constructor builds the whole row and then starts
 * a thread; the text it delivers arrives in OnPNArrived, which adds the button if the notice is
 * accepted. Mode changes of the view set the pressed look of the snapshot tool. Describe writes
 * the geometry and state of these parts to JSON.
 */
#include "app/Widgets/MainToolBar.h"

#include "app/Actions/ActionId.h"
#include "app/Actions/ActionManager.h"
#include "app/Options/MainUIOptions.h"
#include "app/Common/TestProbe.h"
#include "app/Views/InteractionMode.h"
#include "app/Widgets/MainToolBarPNButton.h"
#include "app/Widgets/MainToolBarPNReadingThread.h"
#include "app/Widgets/MainToolBarSelectableToolButton.h"
#include "app/Widgets/MainToolBarSeparator.h"
#include "app/Widgets/MainToolBarToolButtonButton.h"
#include "app/Widgets/PromotionNotice.h"
#include "app/Widgets/ToolBarAdvertisingBanner.h"
#include "app/Widgets/UIThemedWidget.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

namespace {
// One entry of the tool row. kind picks the widget made for it; a Gap uses none of the other
// fields and fills them with null and -1. The icon path ends in %1, which the constructor replaces
// by the image suffix.
struct MainToolBarTool {
  enum Kind { Tool, Selectable, Gap } kind;
  const char* caption;
  int action;
  const char* icon;
};

const MainToolBarTool kMainToolBarTools[] = {
    {MainToolBarTool::Tool, QT_TRANSLATE_NOOP("MainToolBar", "Open"), ActionId::Open, ":/Images/MainToolBar/Open.%1"},
    {MainToolBarTool::Tool, QT_TRANSLATE_NOOP("MainToolBar", "Save"), ActionId::Save, ":/Images/MainToolBar/Save.%1"},
    {MainToolBarTool::Tool, QT_TRANSLATE_NOOP("MainToolBar", "Save As"), ActionId::SaveAs,
     ":/Images/MainToolBar/SaveAs.%1"},
    {MainToolBarTool::Gap, nullptr, -1, nullptr},
    {MainToolBarTool::Tool, QT_TRANSLATE_NOOP("MainToolBar", "Undo"), ActionId::Undo, ":/Images/MainToolBar/Undo.%1"},
    {MainToolBarTool::Tool, QT_TRANSLATE_NOOP("MainToolBar", "Redo"), ActionId::Redo, ":/Images/MainToolBar/Redo.%1"},
    {MainToolBarTool::Gap, nullptr, -1, nullptr},
    {MainToolBarTool::Selectable, QT_TRANSLATE_NOOP("MainToolBar", "Hand"), ActionId::HandTool,
     ":/Images/MainToolBar/Hand.%1"},
    {MainToolBarTool::Selectable, QT_TRANSLATE_NOOP("MainToolBar", "Selection"), ActionId::SelectionTool,
     ":/Images/MainToolBar/Selection.%1"},
    {MainToolBarTool::Gap, nullptr, -1, nullptr},
    {MainToolBarTool::Tool, QT_TRANSLATE_NOOP("MainToolBar", "Copy"), ActionId::Copy, ":/Images/MainToolBar/Copy.%1"},
    {MainToolBarTool::Selectable, QT_TRANSLATE_NOOP("MainToolBar", "Snapshot"), ActionId::TakeSnapshot,
     ":/Images/MainToolBar/Snapshot.%1"},
    {MainToolBarTool::Gap, nullptr, -1, nullptr},
    {MainToolBarTool::Tool, QT_TRANSLATE_NOOP("MainToolBar", "Print"), ActionId::Print,
     ":/Images/MainToolBar/Print.%1"},
    {MainToolBarTool::Tool, QT_TRANSLATE_NOOP("MainToolBar", "Page\nSetup"), ActionId::PageSetup,
     ":/Images/MainToolBar/PageSetup.%1"},
    {MainToolBarTool::Gap, nullptr, -1, nullptr},
    {MainToolBarTool::Tool, QT_TRANSLATE_NOOP("MainToolBar", "Document\nInformation"), ActionId::DocumentInformation,
     ":/Images/MainToolBar/DocumentInfo.%1"},
    {MainToolBarTool::Gap, nullptr, -1, nullptr},
    {MainToolBarTool::Tool, QT_TRANSLATE_NOOP("MainToolBar", "Options"), ActionId::Options,
     ":/Images/MainToolBar/Options.%1"},
    {MainToolBarTool::Gap, nullptr, -1, nullptr},
    {MainToolBarTool::Tool, QT_TRANSLATE_NOOP("MainToolBar", "Help"), ActionId::HelpTopics,
     ":/Images/MainToolBar/Help.%1"},
    {MainToolBarTool::Tool, QT_TRANSLATE_NOOP("MainToolBar", "About"), ActionId::About,
     ":/Images/MainToolBar/About.%1"},
};
} // namespace

MainToolBar::MainToolBar(QWidget* parent) : QToolBar(parent) {
  setObjectName("MainToolBar");
  setMovable(false);
  setFloatable(false);
  // No pop-up offering to hide the toolbar.
  setContextMenuPolicy(Qt::PreventContextMenu);
  layout()->setContentsMargins(0, 0, 0, 0);

  // The toolbar takes its widget out of every parent and back in, which
  // styles the whole tree again under the application's style sheet: it
  // takes it while it is empty.
  auto* outer = new QWidget(this);
  addWidget(outer);
  auto* row = new QWidget(outer);
  // Fixed in width, so that spare room goes to the stretch after it and pushes the banner to the
  // right.
  row->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  m_layout = new QHBoxLayout;
  m_layout->setContentsMargins(UIScaled(10), UIScaled(10), UIScaled(10), UIScaled(10));
  m_layout->setSpacing(UIScaled(10));
  auto* rowLayout = new QHBoxLayout(row);
  rowLayout->setContentsMargins(0, 0, 0, 0);
  rowLayout->setSpacing(UIScaled(10));

  ActionManager* manager = ActionManager::Instance();
  for (const MainToolBarTool& tool : kMainToolBarTools) {
    if (tool.kind == MainToolBarTool::Gap) {
      rowLayout->addWidget(new Separator(row), 1);
      continue;
    }
    // A bitmap asked for at scale 1 falls back to the drawing, the only
    // artwork that ships.
    const QString icon = QString(tool.icon).arg(GetImageFileSuffix());
    const QString caption = tr(tool.caption);
    QAction* action = manager->GetAction(tool.action);
    ToolButton* button = tool.kind == MainToolBarTool::Selectable
                             ? new SelectableToolButton(caption, action, icon, row)
                             : new ToolButton(caption, action, icon, row);
    // Named after the icon file, not the translated caption, so the name is the same in every
    // language: PageSetup.%1 gives ToolPageSetup. Describe uses these names as JSON keys, so two
    // tools must not share an icon name.
    button->setObjectName("Tool" + QFileInfo(tool.icon).completeBaseName());
    rowLayout->addWidget(button, 1);
    m_tools << button;
    if (tool.action == ActionId::Open)
      m_open = button;
    else if (tool.action == ActionId::Save)
      m_save = button;
    else if (tool.action == ActionId::TakeSnapshot)
      m_snapshot = button;
  }
  // Taken once the tools are all in, since sizeHint adds up what the row holds at that moment.
  row->setFixedWidth(row->sizeHint().width());
  m_layout->addWidget(row);
  m_layout->addStretch(1);
  // Made where it stays: taken in from the toolbar it was moved, and its
  // styled tree was styled again.
  m_banner = new ToolBarAdvertisingBanner(outer);
  m_layout->addWidget(m_banner);
  outer->setLayout(m_layout);

  // Started last, when the layout and banner that OnPNArrived needs exist. A signal sent from
  // inside that thread is queued to this object's own thread, where widgets may be touched.
  m_pnThread = new PNReadingThread(MainUIOptions::Instance()->GetNoticeServer(), this);
  connect(m_pnThread, &PNReadingThread::PNArrived, this, &MainToolBar::OnPNArrived);
  m_pnThread->start(QThread::InheritPriority);
}

// Deleting the thread object also takes it out of the child list, so the base destructor does not
// delete it a second time.
MainToolBar::~MainToolBar() {
  // The thread is a child, but it must end before the slot's object is gone.
  delete m_pnThread;
  m_pnThread = nullptr;
}

// One flag drives both, so a hidden banner is not left active.
void MainToolBar::SetAdvertisingBannerVisible(bool visible) {
  m_banner->setVisible(visible);
  m_banner->SetActive(visible);
}

void MainToolBar::OnPNArrived(QString body) {
  if (m_pnButton)
    return;
  // Filled by Read and used only when Read returns true; a refused text leaves no trace, so a
  // later one can still be shown.
  PromotionNotice notice;
  if (!PromotionNotice::Read(body, MainUIOptions::Instance()->GetNoticeServer(),
                             MainUIOptions::Instance()->GetPNIDToIgnore(), notice))
    return;
  ++m_acceptedNotices;
  // The notice sits at the right end of the tools, just before the banner;
  // once it is there later notices are not read.
  m_pnButton = new PNButton(notice.styles[0], notice.texts[0], notice.styles[1], notice.texts[1], notice.styles[2],
                            notice.texts[2], notice.url, notice.id, notice.hide, m_banner->parentWidget());
  m_pnButton->setObjectName("PNButton");
  // The layout holds the row at 0, the stretch at 1 and the banner at 2; inserting at 2 puts the
  // button after the stretch and moves the banner to 3.
  m_layout->insertWidget(m_layout->indexOf(m_banner), m_pnButton);
  m_pnButton->show();
  // A click may dismiss it: the probe reports it after the click.
  connect(m_pnButton, &QPushButton::clicked, this, []() { TestProbe::StateChanged(); }, Qt::QueuedConnection);
  TestProbe::StateChanged();
}

// Both values must match: mode 1 with another selection kind releases the button, as does leaving
// mode 1.
void MainToolBar::OnInteractionModeChanged(const InteractionMode& mode) {
  if (m_snapshot)
    m_snapshot->SetPressed(mode.mode == 1 && mode.selectionKind == 1);
}

// The arrays carry no field names, so their order is the format: for a tool x, y, width, height,
// enabled, checked, shown pressed, visible. Positions are global screen coordinates. A tool
// without an action is left out, and noticeButton is missing until a notice has been accepted.
void MainToolBar::Describe(QJsonObject& state) const {
  QJsonObject tools;
  for (ToolButton* tool : m_tools) {
    if (!tool->GetAction())
      continue;
    const QPoint at = tool->mapToGlobal(QPoint(0, 0));
    tools.insert(tool->objectName(),
                 QJsonArray{at.x(), at.y(), tool->width(), tool->height(), tool->isEnabled(),
                            tool->GetButton()->isChecked(), tool->IsShownPressed(), tool->isVisible()});
  }
  state.insert("toolbar", tools);
  const QPoint at = m_banner->mapToGlobal(QPoint(0, 0));
  state.insert("banner", QJsonArray{m_banner->GetLine1(), m_banner->GetLine2(), m_banner->isVisible(), at.x(), at.y(),
                                    m_banner->width(), m_banner->height(), m_banner->GetIndex(),
                                    m_banner->GetEntries(GetCurrentUITheme()).size()});
  state.insert("notices", m_acceptedNotices);
  // The notice's button: its lines, shown, and where it is.
  if (m_pnButton) {
    QJsonArray lines;
    for (const QLabel* line : m_pnButton->GetLines())
      lines.append(line->text());
    const QPoint corner = m_pnButton->mapToGlobal(QPoint(0, 0));
    state.insert("noticeButton", QJsonArray{lines, m_pnButton->isVisible(), corner.x(), corner.y(), m_pnButton->width(),
                                            m_pnButton->height()});
  }
}

void MainToolBar::paintEvent(QPaintEvent*) {
  // Read at each paint, so a theme change needs just a repaint.
  const UITheme theme = GetCurrentUITheme();
  QPainter painter(this);
  painter.fillRect(rect(), GetThemeColor(theme, 18));
  painter.setPen(QPen(GetThemeColor(theme, 19), UIScaled(1)));
  painter.drawLine(0, 0, width() - 1, 0);
  // drawLine includes both end points, hence the -1: at a height of 60 the lower line lies on row
  // 59, the last one inside.
  painter.drawLine(0, height() - 1, width() - 1, height() - 1);
}

} // namespace Vyk
} // namespace Brevanteclor
