/*
 * Turns a downloaded XML file into a column of feature cells. The downloader's signal leads to the
 * parsing slot, which fills the record list of the theme it was sent for; RebuildCells then makes
 * widgets from the current theme's list. Records are kept per theme, so a theme change needs no
 * new parsing, only a rebuild. Errors while registering or parsing are logged and not passed on,
 * leaving a panel without cells for that theme.
 */
#include "app/SidePanels/ProFeaturesDescriptionPanel.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/UIHelpers.h"
#include "app/Main/ResDownloader.h"
#include "app/Options/CommonUIOptions.h"
#include "app/SidePanels/ProCellWidget.h"
#include "app/SidePanels/RightSidePanelScrollAreaWidget.h"
#include "common/Errors.h"
#include "common/XMLDoc.h"
#include "common/XMLNode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

namespace {

// "img" must be a plain file name in the content's own folder.
bool IsBareName(const QString& name) {
  if (name.isEmpty() || name == "." || name == ".." || name.size() > 200)
    return false;
  // Only ASCII letters, digits and . _ + - pass, which rules out separators, colons and blanks:
  // "card-1.png" passes, "a/b.png" and "my card.png" do not.
  for (const QChar c : name) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '_' || c == '+' || c == '-';
    if (!plain)
      return false;
  }
  return true;
}

} // namespace

// The panel's name is the product line's, and is not translated.
QString ProFeaturesDescriptionPanel::TabTitle() { return QStringLiteral("Pro Features"); }

QString ProFeaturesDescriptionPanel::TabIconBase() {
  return QString(":/Images/SidePanels/TabBar-RightSidePanels-Features.%1").arg(GetImageFileSuffix());
}

ProFeaturesDescriptionPanel::ProFeaturesDescriptionPanel(QWidget* parent)
    : RightSidePanel(TabTitle(), TabIconBase(), parent), m_theme(CommonUIOptions::Instance().GetUITheme()),
      m_cellsLayout(new QVBoxLayout) {
  // A failure here is logged only; the layout below is still built, so the panel exists but stays
  // empty.
  try {
    m_downloader = ResDownloader::Instance();
    // Connected before the resource is registered, so an update sent during registration is not
    // missed.
    connect(m_downloader.get(), &ResDownloader::ResourcesUpdated, this,
            &ProFeaturesDescriptionPanel::OnResDownloaderResourcesUpdated);
    m_downloader->RegisterResource(GetResourceName(), "content.xml");
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
  } catch (const std::exception& e) {
    VYK_LOG << ErrorsToQString(KOB::Errors(KOB::ErrorCode::FromException(e), __PRETTY_FUNCTION__, __LINE__));
  } catch (...) {
    VYK_LOG << ErrorsToQString(KOB::Errors(GetErrorName(ERR_UNKNOWN), __PRETTY_FUNCTION__, __LINE__));
  }
  auto* content = new QVBoxLayout(GetScrollAreaWidget());
  content->setContentsMargins(0, UIScaled(10), 0, UIScaled(10));
  content->setSpacing(UIScaled(10));
  m_cellsLayout->setContentsMargins(0, UIScaled(10), 0, UIScaled(10));
  m_cellsLayout->setSpacing(UIScaled(10));
  // m_cellsLayout was created without a parent; adding it here hands it to the content layout. The
  // stretch after it takes up spare height, keeping the cells at the top.
  content->addLayout(m_cellsLayout);
  content->addStretch(2);
  FinishLayout(false);
  // The base version is named on purpose: this class's own override would also rebuild the cells,
  // which is done once below.
  RightSidePanel::ApplyUITheme(static_cast<UITheme>(m_theme));
  RebuildCells();
}

void ProFeaturesDescriptionPanel::OnResDownloaderResourcesUpdated(UITheme theme, const QString& name, const QString& path) {
  if (name != GetResourceName())
    return;
  // The old records go before the new file is read, so a file that fails leaves this theme empty
  // instead of showing earlier content.
  QVector<Cell>& cells = m_records[theme];
  cells.clear();
  try {
    QFile file(QDir::toNativeSeparators(path));
    if (!file.open(QIODevice::ReadOnly))
      throw KOB::Errors(GetErrorName(ERR_FILE_OPEN), __PRETTY_FUNCTION__, __LINE__, path.toStdWString());
    if (file.size() > kMaxContentBytes)
      throw KOB::Errors(GetErrorName(ERR_WRONG_FORMAT), __PRETTY_FUNCTION__, __LINE__, path.toStdWString());
    // Reads at most one byte past the limit (1048576 + 1), so a file that grew after the size
    // check is still caught by the next test. Content with a DOCTYPE or ENTITY marker is refused
    // before the parser gets it.
    const QByteArray bytes = file.read(kMaxContentBytes + 1);
    if (bytes.size() > kMaxContentBytes || bytes.contains("<!DOCTYPE") || bytes.contains("<!ENTITY"))
      throw KOB::Errors(GetErrorName(ERR_WRONG_FORMAT), __PRETTY_FUNCTION__, __LINE__, path.toStdWString());
    const KOB::XML::Doc doc(bytes.toStdString());
    std::vector<KOB::XML::Node> banners;
    doc.GetRootNode().Enumerate(banners, L"banner");
    const QString folder = QFileInfo(path).absolutePath();
    for (const KOB::XML::Node& banner : banners) {
      // Counts accepted cells, so banners skipped below for a missing element do not use up the
      // limit of 100.
      if (cells.size() >= kMaxCells)
        break;
      if (!banner.Has(L"title") || !banner.Has(L"description") || !banner.Has(L"img") || !banner.Has(L"url"))
        continue;
      Cell cell;
      cell.title = QString::fromStdWString(banner.Get(L"title").GetValue());
      cell.description = QString::fromStdWString(banner.Get(L"description").GetValue());
      const QString image = QString::fromStdWString(banner.Get(L"img").GetValue());
      // A picture named by a path (a file: address, "../x") is not looked for.
      cell.imagePath = IsBareName(image) ? QDir::toNativeSeparators(folder + QDir::separator() + image) : QString();
      cell.url = QString::fromStdWString(banner.Get(L"url").GetValue());
      cells.append(cell);
    }
  } catch (const KOB::Errors& errors) {
    VYK_LOG << ErrorsToQString(errors);
    // Drops cells gathered before the error, so a half-read list is never shown.
    cells.clear();
  } catch (const std::exception& e) {
    VYK_LOG << ErrorsToQString(KOB::Errors(KOB::ErrorCode::FromException(e), __PRETTY_FUNCTION__, __LINE__));
    cells.clear();
  } catch (...) {
    VYK_LOG << ErrorsToQString(KOB::Errors(GetErrorName(ERR_UNKNOWN), __PRETTY_FUNCTION__, __LINE__));
    cells.clear();
  }
  // Content for the other theme is only stored; ApplyUITheme shows it when that theme becomes
  // current.
  if (theme == m_theme)
    RebuildCells();
}

void ProFeaturesDescriptionPanel::SetUITheme(UITheme theme) { ApplyUITheme(theme); }

void ProFeaturesDescriptionPanel::ApplyUITheme(UITheme theme) {
  // Must be set before RebuildCells, which picks its records by m_theme.
  m_theme = theme;
  RightSidePanel::ApplyUITheme(theme);
  RebuildCells();
}

void ProFeaturesDescriptionPanel::RebuildCells() {
  // Deletion waits for the event loop, so each old cell is taken out of the layout and hidden at
  // once; otherwise it could still show beside the new ones.
  for (ProCellWidget* cell : m_cells) {
    m_cellsLayout->removeWidget(cell);
    cell->hide();
    cell->deleteLater();
  }
  m_cells.clear();
  // A theme without content yet gets an empty list from the map's operator[], so the loop makes no
  // cells.
  for (const Cell& record : m_records[m_theme]) {
    auto* cell =
        new ProCellWidget(record.title, record.description, record.imagePath, record.url, GetScrollAreaWidget());
    m_cellsLayout->addWidget(cell);
    m_cells.append(cell);
  }
}

} // namespace Vyk
} // namespace Brevanteclor
