#pragma once
// The trial page of the converter on the site the product page setting names.
#include <QString>

class QUrl;

namespace Brevanteclor {
namespace Vyk {

// "/trial?from=reader&notice=scanned-copy" on the site's host and port; empty
// unless the site is an https address with a host.
QString TrialPageOf(const QUrl& site);

} // namespace Vyk
} // namespace Brevanteclor
