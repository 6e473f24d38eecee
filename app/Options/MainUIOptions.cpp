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
  // Our online support page; a stored address replaces it.
  return QUrl(QStringLiteral("https://www.brevanteclor.example/tovi/support/"), QUrl::TolerantMode);
}

QUrl MainUIOptions::CheckedHost(const QString& text) {
  if (text.trimmed().isEmpty())
    return QUrl();
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  if (!url.isValid())
    return QUrl();
  if (url.scheme() == "https" && !url.host().isEmpty() && url.userInfo().isEmpty())
    return url;
  return QUrl();
}

namespace MainUIOptionsDetail {
QUrl CheckedPlainHost(const QString& text) {
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  if (text.trimmed().isEmpty() || !url.isValid())
    return QUrl();
  return url.scheme() == "http" && !url.host().isEmpty() && url.userInfo().isEmpty() ? url : QUrl();
}
} // namespace MainUIOptionsDetail

void MainUIOptions::SetNoticeServer(const QUrl& url) {
  m_noticeServer = MainUIOptionsDetail::CheckedPlainHost(url.toString());
}

void MainUIOptions::Reset() { SetDefaults(); }

void MainUIOptions::SetDefaults() {
  m_windowSize = QSize(-1, -1);
  m_pnidToIgnore.clear();
  m_printPaperSize = 2;
  m_printOrientation = 0;
  m_windowGeometry.clear();
  m_windowState.clear();
  m_readApplyDocViewerPreferences = false;
  m_useViewerPreferencesForAllDocs = true;
  m_viewerPreferencesPageLayout = "Automatic";
  m_viewerPreferencesZoom = "Automatic";
  m_recentFiles.clear();
  m_searchWholeWords = false;
  m_searchCaseSensitive = false;
  m_recentSearches.clear();
  m_supportPage = DefaultSupportPage();
  m_productPage = QUrl();
  m_contentServer = QUrl();
  m_noticeServer = QUrl();
}

namespace {
// The texts of an array's entries, empty ones skipped.
QStringList ReadTextArray(XmlSettings& settings, const QString& array, const QString& entry) {
  QStringList texts;
  const int size = settings.beginReadArray(array);
  for (int i = 0; i < size; ++i) {
    settings.setArrayIndex(i);
    const QString text = settings.GetValue(entry, QVariant()).toString();
    if (!text.isEmpty())
      texts << text;
  }
  settings.endArray();
  return texts;
}

// A value that converts to an integer (a missing one or one that does not
// read as its type is invalid and does not).
bool ReadTypedInt(XmlSettings& settings, const QString& key, int& value) {
  bool ok = false;
  value = settings.GetValue(key, QVariant()).toInt(&ok);
  return ok;
}

void WriteTextArray(XmlSettings& settings, const QString& array, const QString& entry, const QStringList& texts) {
  settings.beginWriteArray(array, texts.size());
  for (int i = 0; i < texts.size(); ++i) {
    settings.setArrayIndex(i);
    settings.SetValue(entry, texts[i]);
  }
  settings.endArray();
}
} // namespace

void MainUIOptions::Load() {
  SetDefaults();
  if (!QFileInfo(GetFilePath()).exists()) {
    firstRun = true;
    return;
  }
  firstRun = false;
  XmlSettings settings(GetFilePath(), nullptr);
  m_damaged = settings.IsDamaged();
  m_showConversionOptionsCSVDialog = settings.GetValue("ShowConversionOptionsCSVDialog", true).toBool();
  m_windowGeometry = QByteArray::fromHex(settings.GetValue("MainWindow/Geometry", QVariant()).toString().toLatin1());
  m_windowState = QByteArray::fromHex(settings.GetValue("MainWindow/State", QVariant()).toString().toLatin1());
  // Each side only when it reads as a number.
  int width = 0, height = 0, unit = 0;
  if (ReadTypedInt(settings, "MainWindow/Width", width))
    m_windowSize.setWidth(width);
  if (ReadTypedInt(settings, "MainWindow/Height", height))
    m_windowSize.setHeight(height);
  m_recentFiles = ReadTextArray(settings, "RecentFiles", "FilePath");
  m_recentSearches = ReadTextArray(settings, "RecentSearches", "SearchText");
  if (ReadTypedInt(settings, "Conversion/OptionsCommonUnit", unit) && unit >= 1 && unit <= 4)
    SetCommonUnit(unit);
  SetLastOpenedDirPath(settings.GetValue("FileOpenDialog/LastFileOpenedDir", QVariant()).toString());
  m_pnidToIgnore = settings.GetValue("PNIDToIgnore", QVariant()).toString();
  // A file that exists but lacks a choice reads it as off and its texts as
  // empty, which the views take as "Automatic": only a missing file is a
  // first run with the initial values.
  m_readApplyDocViewerPreferences = settings.GetValue("ReadApplyDocViewerPreferences", false).toBool();
  m_useViewerPreferencesForAllDocs = settings.GetValue("UseViewerPreferencesForAllDocs", false).toBool();
  m_viewerPreferencesZoom = settings.GetValue("ViewerPreferencesZoom", QVariant()).toString();
  m_viewerPreferencesPageLayout = settings.GetValue("ViewerPreferencesPageLayout", QVariant()).toString();
  const QVariant storedSupport = settings.GetValue("Network/SupportPage", QVariant());
  if (storedSupport.isValid()) {
    const QUrl support = CheckedHost(storedSupport.toString());
    m_supportPage = support.isEmpty() ? DefaultSupportPage() : support;
  }
  m_productPage = CheckedHost(settings.GetValue("Network/ProductPage", QVariant()).toString());
  m_contentServer = CheckedHost(settings.GetValue("Network/ContentServer", QVariant()).toString());
  m_noticeServer = MainUIOptionsDetail::CheckedPlainHost(settings.GetValue("Network/NoticeServer", QVariant()).toString());
}

bool MainUIOptions::Save() {
  if (m_damaged && QFileInfo(GetFilePath()).isFile())
    XmlSettings::KeepBackup(GetFilePath());
  m_damaged = false;
  XmlSettings settings(GetFilePath(), nullptr);
  settings.clear();
  settings.SetValue("ShowConversionOptionsCSVDialog", m_showConversionOptionsCSVDialog);
  settings.SetValue("MainWindow/Geometry", QString::fromLatin1(m_windowGeometry.toHex()));
  settings.SetValue("MainWindow/State", QString::fromLatin1(m_windowState.toHex()));
  settings.SetValue("MainWindow/Width", m_windowSize.width());
  settings.SetValue("MainWindow/Height", m_windowSize.height());
  WriteTextArray(settings, "RecentFiles", "FilePath", m_recentFiles);
  WriteTextArray(settings, "RecentSearches", "SearchText", m_recentSearches);
  settings.SetValue("Conversion/OptionsCommonUnit", GetCommonUnit());
  settings.SetValue("FileOpenDialog/LastFileOpenedDir", GetLastOpenedDirPath());
  settings.SetValue("PNIDToIgnore", m_pnidToIgnore);
  settings.SetValue("ReadApplyDocViewerPreferences", m_readApplyDocViewerPreferences);
  settings.SetValue("UseViewerPreferencesForAllDocs", m_useViewerPreferencesForAllDocs);
  settings.SetValue("ViewerPreferencesZoom", m_viewerPreferencesZoom);
  settings.SetValue("ViewerPreferencesPageLayout", m_viewerPreferencesPageLayout);
  // The default is not written, so that a later default reaches the user.
  settings.SetValue("Network/SupportPage", m_supportPage == DefaultSupportPage() ? QString() : UrlText(m_supportPage));
  settings.SetValue("Network/ProductPage", UrlText(m_productPage));
  settings.SetValue("Network/ContentServer", UrlText(m_contentServer));
  settings.SetValue("Network/NoticeServer", UrlText(m_noticeServer));
  const bool written = settings.Sync();
  // The recent files and searches may come from password-protected
  // documents: the file is the user's alone.
  QFile::setPermissions(GetFilePath(), QFile::ReadOwner | QFile::WriteOwner);
  return written;
}

} // namespace Vyk
} // namespace Brevanteclor
