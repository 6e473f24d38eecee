#include "app/Conversion/ProgressMonitorWRT.h"

namespace Brevanteclor {
namespace Vyk {

ProgressMonitorWRT::ProgressMonitorWRT(QObject* parent) : QObject(parent) {}

ProgressMonitorWRT::ProgressMonitorWRT(int kind, QObject* parent) : QObject(parent), m_kind(kind) {}

bool ProgressMonitorWRT::Show(int64_t& first, int64_t& last) {
  bool outer;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    outer = m_depth++ == 0;
    // Only the outermost operation drives the bar; nested ones are accepted
    // all the same, so that they keep asking whether to stop.
    if (outer) {
      m_first = first;
      m_last = last;
      m_percent = -1;
    }
  }
  if (outer)
    emit ProgressShow();
  return true;
}

void ProgressMonitorWRT::SetProgress(int64_t position) {
  int percent;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_depth != 1 || m_last <= m_first)
      return;
    const long double share = static_cast<long double>(position - m_first) / (m_last - m_first);
    percent = static_cast<int>(share < 0 ? 0 : (share > 1 ? 100 : share * 100));
    if (percent == m_percent)
      return;
    m_percent = percent;
  }
  emit ProgressSetProgress(percent);
}

void ProgressMonitorWRT::End() {
  bool last;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_depth == 0)
      return;
    last = --m_depth == 0;
  }
  if (last)
    emit ProgressHide();
}

void ProgressMonitorWRT::SetMessage(Message message) { emit ProgressSetMessage(MessageText(message, m_kind)); }

QString ProgressMonitorWRT::MessageText(Message message, int kind) {
  if (message != generic)
    return MessageText(message);
  switch (kind) {
  case Opening: return tr("Opening");
  case Converting: return tr("Converting");
  case Searching: return tr("Searching");
  case Recalculating: return tr("Recalculating");
  default: return QString();
  }
}

QString ProgressMonitorWRT::MessageText(Message message) {
  switch (message) {
  case opening: return tr("Opening");
  case saving: return tr("Saving");
  case ocr: return tr("Recognizing text");
  case parsingPageContent: return tr("Reading page contents");
  case documentAnalysis: return tr("Analyzing the document");
  default: return tr("Working");
  }
}

} // namespace Vyk
} // namespace Brevanteclor
