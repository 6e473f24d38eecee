#include "app/Options/MainUIOptions.h"

#include "app/Common/ApplicationFolders.h"
#include "app/Common/UIHelpers.h"
#include "app/Options/XmlSettings.h"

#include <QFile>
#include <QFileInfo>

namespace Brevanteclor {
namespace Vyk {

namespace {
MainUIOptions* g_MainUIOptionsInstance = nullptr;
const int kMaxRecentFiles = 20;

QString UrlText(const QUrl& url) { return url.isEmpty() ? QString() : url.toString(); }
} // namespace

MainUIOptions* MainUIOptions::Instance() {
  if (!g_MainUIOptionsInstance) {
    g_MainUIOptionsInstance = new MainUIOptions;
    g_MainUIOptionsInstance->SetDefaults();
  }
  return g_MainUIOptionsInstance;
}

void MainUIOptions::DeleteInstance() {
  delete g_MainUIOptionsInstance;
  g_MainUIOptionsInstance = nullptr;
}

QString MainUIOptions::GetFilePath() const { return GetUserDirPath(true) + "Options.UI.Main.xml"; }

QUrl MainUIOptions::DefaultSupportPage() {
  try {
    return QUrl::fromLocalFile(GetDataDirPath(true) + "Help/index.html");
  } catch (...) {
    return QUrl();
  }
}

QUrl MainUIOptions::CheckedHost(const QString& text, bool allowFile) {
  if (text.trimmed().isEmpty())
    return QUrl();
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  if (!url.isValid())
    return QUrl();
  if (url.scheme() == "https" && !url.host().isEmpty() && url.userInfo().isEmpty())
    return url;
  if (allowFile && url.isLocalFile())
    return url;
  return QUrl();
}

void MainUIOptions::Reset() { SetDefaults(); }

void MainUIOptions::SetDefaults() {
  m_windowSize = QSize(-1, -1);
  m_pnidToIgnore.clear();
  m_printPaperSize = 2;
  m_printOrientation = 0;
  m_windowGeometry.clear();
  m_windowState.clear();
  m_readApplyDocViewerPreferences = true;
  m_useViewerPreferencesForAllDocs = false;
  m_viewerPreferencesPageLayout = "Automatic";
  m_viewerPreferencesZoom = "Automatic";
  m_recentFiles.clear();
  m_searchWholeWords = false;
  m_searchCaseSensitive = false;
  m_recentSearches.clear();
  m_supportPage = DefaultSupportPage();
  m_productPage = QUrl();
  m_resourceServer = QUrl();
  m_contentServer = QUrl();
  m_noticeServer = QUrl();
}

void MainUIOptions::Load() {
  SetDefaults();
  if (!QFileInfo(GetFilePath()).exists())
    return;
  m_firstRun = false;
  XmlSettings settings(GetFilePath());
  m_damaged = settings.IsDamaged();
  if (settings.status() != QSettings::NoError)
    return;
  m_windowGeometry = settings.value("MainWindow/Geometry").toByteArray();
  m_windowState = settings.value("MainWindow/State").toByteArray();
  // Each side only when it reads as a number.
  bool ok = false;
  const int width = settings.value("MainWindow/Width").toInt(&ok);
  if (ok)
    m_windowSize.setWidth(width);
  const int height = settings.value("MainWindow/Height").toInt(&ok);
  if (ok)
    m_windowSize.setHeight(height);
  m_showConversionOptionsCSVDialog = settings.value("ShowConversionOptionsCSVDialog", true).toBool();
  m_pnidToIgnore = settings.value("PNIDToIgnore").toString();
  m_readApplyDocViewerPreferences = settings.value("ReadApplyDocViewerPreferences", true).toBool();
  m_useViewerPreferencesForAllDocs = settings.value("UseViewerPreferencesForAllDocs", false).toBool();
  m_viewerPreferencesPageLayout = settings.value("ViewerPreferencesPageLayout", "Automatic").toString();
  m_viewerPreferencesZoom = settings.value("ViewerPreferencesZoom", "Automatic").toString();
  m_recentFiles = settings.value("RecentFiles/List").toStringList().mid(0, kMaxRecentFiles);
  SetLastOpenedDirPath(settings.value("FileOpenDialog/LastFileOpenedDir").toString());
  SetCommonUnit(settings.value("Conversion/OptionsCommonUnit", Inches).toInt());
  m_searchWholeWords = settings.value("Search/WholeWords", false).toBool();
  m_searchCaseSensitive = settings.value("Search/CaseSensitive", false).toBool();
  m_recentSearches = settings.value("Search/RecentSearches").toStringList().mid(0, 20);
  if (settings.contains("Network/SupportPage")) {
    const QUrl support = CheckedHost(settings.value("Network/SupportPage").toString(), true);
    m_supportPage = support.isEmpty() ? DefaultSupportPage() : support;
  }
  m_productPage = CheckedHost(settings.value("Network/ProductPage").toString(), false);
  m_resourceServer = CheckedHost(settings.value("Network/ResourceServer").toString(), false);
  m_contentServer = CheckedHost(settings.value("Network/ContentServer").toString(), false);
  m_noticeServer = CheckedHost(settings.value("Network/NoticeServer").toString(), false);
}

bool MainUIOptions::Save() {
  if (m_damaged && QFileInfo(GetFilePath()).isFile())
    XmlSettings::KeepBackup(GetFilePath());
  m_damaged = false;
  XmlSettings settings(GetFilePath());
  settings.clear();
  settings.setValue("MainWindow/Geometry", m_windowGeometry);
  settings.setValue("MainWindow/State", m_windowState);
  settings.setValue("MainWindow/Width", m_windowSize.width());
  settings.setValue("MainWindow/Height", m_windowSize.height());
  settings.setValue("ShowConversionOptionsCSVDialog", m_showConversionOptionsCSVDialog);
  settings.setValue("PNIDToIgnore", m_pnidToIgnore);
  settings.setValue("ReadApplyDocViewerPreferences", m_readApplyDocViewerPreferences);
  settings.setValue("UseViewerPreferencesForAllDocs", m_useViewerPreferencesForAllDocs);
  settings.setValue("ViewerPreferencesPageLayout", m_viewerPreferencesPageLayout);
  settings.setValue("ViewerPreferencesZoom", m_viewerPreferencesZoom);
  settings.setValue("RecentFiles/List", m_recentFiles);
  settings.setValue("FileOpenDialog/LastFileOpenedDir", GetLastOpenedDirPath());
  settings.setValue("Conversion/OptionsCommonUnit", GetCommonUnit());
  settings.setValue("Search/WholeWords", m_searchWholeWords);
  settings.setValue("Search/CaseSensitive", m_searchCaseSensitive);
  settings.setValue("Search/RecentSearches", QStringList(m_recentSearches.mid(0, 20)));
  // The help shipped with the program is kept as "default" so that a moved
  // installation still finds its own.
  settings.setValue("Network/SupportPage", m_supportPage == DefaultSupportPage() ? QString() : UrlText(m_supportPage));
  settings.setValue("Network/ProductPage", UrlText(m_productPage));
  settings.setValue("Network/ResourceServer", UrlText(m_resourceServer));
  settings.setValue("Network/ContentServer", UrlText(m_contentServer));
  settings.setValue("Network/NoticeServer", UrlText(m_noticeServer));
  settings.sync();
  QFile::setPermissions(GetFilePath(), QFile::ReadOwner | QFile::WriteOwner);
  m_firstRun = false;
  return settings.status() == QSettings::NoError;
}

} // namespace Vyk
} // namespace Brevanteclor
