#pragma once
// The main interface options, Options.UI.Main.xml in the user folder: window
// geometry, viewer preferences, the last folder, the common unit, the recent
// files and the network hosts. Its absence at start marks the first run; it
// is written at the end of every run that got past the agreement.
#include <QByteArray>
#include <QSize>
#include <QStringList>
#include <QUrl>

namespace Brevanteclor {
namespace Vyk {

class MainUIOptions {
public:
  static MainUIOptions* Instance();
  static void DeleteInstance();

  // Defaults first; a damaged file leaves them (and is replaced at the end of
  // the run). The first-run flag is cleared when the file exists.
  void Load();
  bool Save();
  bool IsFirstRun() const { return firstRun; }
  // The search box's choices and its recent texts (newest first).
  bool GetSearchWholeWords() const { return m_searchWholeWords; }
  void SetSearchWholeWords(bool on) { m_searchWholeWords = on; }
  bool GetSearchCaseSensitive() const { return m_searchCaseSensitive; }
  void SetSearchCaseSensitive(bool on) { m_searchCaseSensitive = on; }
  QStringList GetRecentSearches() const { return m_recentSearches; }
  void SetRecentSearches(const QStringList& texts) { m_recentSearches = texts; }
  QString GetFilePath() const;

  QByteArray GetMainWindowGeometry() const { return m_windowGeometry; }
  void SetMainWindowGeometry(const QByteArray& geometry) { m_windowGeometry = geometry; }
  QByteArray GetMainWindowState() const { return m_windowState; }
  void SetMainWindowState(const QByteArray& state) { m_windowState = state; }
  bool GetReadApplyDocViewerPreferences() const { return m_readApplyDocViewerPreferences; }
  void SetReadApplyDocViewerPreferences(bool on) { m_readApplyDocViewerPreferences = on; }
  bool GetUseViewerPreferencesForAllDocs() const { return m_useViewerPreferencesForAllDocs; }
  void SetUseViewerPreferencesForAllDocs(bool on) { m_useViewerPreferencesForAllDocs = on; }
  // The page layout and zoom texts applied to every document when the
  // above is on; texts as typed ("Automatic" by default).
  QString GetViewerPreferencesPageLayout() const { return m_viewerPreferencesPageLayout; }
  void SetViewerPreferencesPageLayout(const QString& text) { m_viewerPreferencesPageLayout = text; }
  QString GetViewerPreferencesZoom() const { return m_viewerPreferencesZoom; }
  void SetViewerPreferencesZoom(const QString& text) { m_viewerPreferencesZoom = text; }
  QStringList GetRecentFiles() const { return m_recentFiles; }
  void SetRecentFiles(const QStringList& files) { m_recentFiles = files; }

  // Hosts: an empty address means no request is ever made.
  QUrl GetSupportPage() const { return m_supportPage; }
  QUrl GetProductPage() const { return m_productPage; }
  // The one server of the missing resources and of the web content.
  QUrl GetContentServer() const { return m_contentServer; }
  QUrl GetNoticeServer() const { return m_noticeServer; }
  // Only an https address with a host and no user information is kept.
  void SetContentServer(const QUrl& url) { m_contentServer = CheckedHost(url.toString()); }
  // The notice server is asked over plain http: an http address with a host.
  void SetNoticeServer(const QUrl& url);
  // The window's size at the end of the last run (kept, not applied); -1 x -1
  // until one was stored.
  QSize GetMainWindowSize() const { return m_windowSize; }
  void SetMainWindowSize(const QSize& size) { m_windowSize = size; }
  // The promotional notice the user dismissed.
  QString GetPNIDToIgnore() const { return m_pnidToIgnore; }
  void SetPNIDToIgnore(const QString& id) { m_pnidToIgnore = id; }
  bool GetShowConversionOptionsCSVDialog() const { return m_showConversionOptionsCSVDialog; }
  void SetShowConversionOptionsCSVDialog(bool on) { m_showConversionOptionsCSVDialog = on; }
  // For this run only: the printer's paper (QPrinter::PaperSize, Letter at
  // first) and orientation (portrait at first).
  int GetPrintPaperSize() const { return m_printPaperSize; }
  void SetPrintPaperSize(int size) { m_printPaperSize = size; }
  int GetPrintOrientation() const { return m_printOrientation; }
  void SetPrintOrientation(int orientation) { m_printOrientation = orientation; }
  // Every value back to its start, except the first-run flag and the CSV
  // dialog choice.
  void Reset();

  // Our online support page (https).
  static QUrl DefaultSupportPage();
  // An https address with a host; otherwise empty.
  static QUrl CheckedHost(const QString& text);

private:
  MainUIOptions() = default;
  void SetDefaults();

  // In the order of the options' table; the host settings and the damage
  // mark after them.
  bool firstRun = true;
  bool m_showConversionOptionsCSVDialog = true;
  QByteArray m_windowGeometry;
  QByteArray m_windowState;
  QSize m_windowSize = QSize(-1, -1);
  QStringList m_recentFiles;
  QStringList m_recentSearches;
  bool m_searchWholeWords = false;
  bool m_searchCaseSensitive = false;
  int m_printPaperSize = 2;
  int m_printOrientation = 0;
  QString m_pnidToIgnore;
  // A first run lays every document out alike (single page continuous,
  // actual size) until the user asks for the documents' own choices.
  bool m_readApplyDocViewerPreferences = false;
  bool m_useViewerPreferencesForAllDocs = true;
  QString m_viewerPreferencesPageLayout = "Automatic";
  QString m_viewerPreferencesZoom = "Automatic";
  QUrl m_supportPage;
  QUrl m_productPage;
  QUrl m_contentServer;
  QUrl m_noticeServer;
  // The file read was damaged: a copy is kept before it is written again.
  bool m_damaged = false;
};

} // namespace Vyk
} // namespace Brevanteclor
