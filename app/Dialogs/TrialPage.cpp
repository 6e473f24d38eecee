#include "app/Dialogs/TrialPage.h"

#include <QUrl>

namespace Brevanteclor {
namespace Vyk {

QString TrialPageOf(const QUrl& site) {
  // The settings keep only https addresses with a host; anything else offers no link.
  if (!site.isValid() || site.scheme() != "https" || site.host().isEmpty())
    return QString();
  QUrl page;
  page.setScheme(site.scheme());
  page.setHost(site.host());
  page.setPort(site.port());
  page.setPath("/trial");
  page.setQuery("from=reader&notice=scanned-copy");
  return page.toString(QUrl::FullyEncoded);
}

} // namespace Vyk
} // namespace Brevanteclor
