#pragma once
// Find next for one document view: the search runs on a thread of the view's
// own (made at the first search, then reused) under a progress box with
// Cancel; the hit is marked on its page and scrolled into view. Forward
// only, from the last hit, round from the last page to the first.
#include "app/Wrappers/VykUserSpace.h"
#include "common/Errors.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

namespace Brevanteclor {
namespace Vyk {

class ConversionDocument;
class MainDocView;
class ConversionProgressDialog;
class ProgressMonitorWRT;

class SearchTextController : public QObject {
  Q_OBJECT
public:
  class TextSearcher;

  explicit SearchTextController(MainDocView* view);
  // Cancels a search in progress and joins its thread.
  ~SearchTextController() override;

  void SearchNext(const QString& text);
  void ClearHighlight();
  // The "Search &Next" action searches the previous text again.
  QString GetLastText() const { return m_lastText; }

signals:
  void SearchingSessionDone();

private slots:
  void OnSearchTextCompleted();
  void OnSearchTextCancelled();
  void OnConversionError(Brevanteclor::KOB::Errors errors);

private:
  // The thread has sent its last word: it is joined (its finished() closes
  // the progress box).
  void EndSession();
  // The hit's page item shows it, and the view scrolls to it unless it is
  // wholly in sight.
  void ShowHit(quint32 pageNo, const RectAUS& hit);
  // The outcome has been shown: the view goes back to its default tool.
  void FinishSession();

  quint32 m_highlightPage = 0;
  QString m_lastText;
  MainDocView* m_view;
  TextSearcher* m_searcher = nullptr;
};

// The search thread of one controller. Its run ends with exactly one of the
// three signals.
class SearchTextController::TextSearcher : public QThread {
  Q_OBJECT
public:
  TextSearcher(ConversionDocument* document, QObject* parent);
  void Start(const QString& text, bool wholeWords, bool matchCase);
  bool IsFound();
  void ResetPageNo();
  quint32 GetPageNo();
  RectAUS GetHit();
  ProgressMonitorWRT* GetMonitor() const { return m_monitor; }

signals:
  // The search ended, found or not.
  void SearchTextCompleted();
  void SearchTextCancelled();
  void ConversionError(Brevanteclor::KOB::Errors errors);

protected:
  void run() override;

private:
  bool m_wholeWords = false;
  bool m_matchCase = false;
  bool m_found = false;
  quint32 m_pageNo = 1;
  QString m_text;
  // Kept beside the text for the engine's later needs; no search reads it.
  QString m_reserved;
  RectAUS m_hit;
  QMutex m_mutex;
  ConversionDocument* m_document;
  ProgressMonitorWRT* m_monitor;
};

} // namespace Vyk
} // namespace Brevanteclor
