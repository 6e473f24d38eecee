#pragma once
// A promotion notice as the notice server sends it:
//   <Vyk><PN><ID>..</ID><Line1><Style>..</Style><Text>..</Text></Line1>
//   (Line2, Line3 alike)<URL>..</URL><Hide>..</Hide></PN></Vyk>
// Every element of PN is optional. A notice is refused for a root other than
// Vyk, no PN, an empty ID or the ID the user dismissed, or an address that is
// not http(s) on the notice server's host; a line text over 20 characters is
// dropped.
#include <QString>
#include <QUrl>

namespace Brevanteclor {
namespace Vyk {

class PromotionNotice {
public:
  QString id;
  QString styles[3];
  QString texts[3];
  QString url;
  QString hide;

  // Whether text is a notice that passes every check; it is then read into notice.
  static bool Read(const QString& text, const QUrl& server, const QString& ignoredId, PromotionNotice& notice);
};

} // namespace Vyk
} // namespace Brevanteclor
