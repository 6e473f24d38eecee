#include "app/Widgets/PromotionNotice.h"

#include "app/Common/ErrorTexts.h"
#include "common/Errors.h"
#include "common/XMLDoc.h"
#include "common/XMLNode.h"

namespace Brevanteclor {
namespace Vyk {

namespace PromotionNoticeDetail {
const int kMaxLineLength = 20;

bool IsNoticeServerAddress(const QString& text, const QUrl& server) {
  // The host is compared as a host, so that "host.elsewhere.org" or
  // "host@elsewhere.org" does not pass as the server's.
  const QUrl url(text, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == "http" || scheme == "https") && url.userInfo().isEmpty() &&
         !server.host().isEmpty() && url.host().compare(server.host(), Qt::CaseInsensitive) == 0;
}
} // namespace PromotionNoticeDetail

bool PromotionNotice::Read(const QString& text, const QUrl& server, const QString& ignoredId,
                           PromotionNotice& notice) {
  const QByteArray bytes = text.toUtf8();
  // No document type: entities would let a small answer grow without bound.
  if (bytes.contains("<!DOCTYPE") || bytes.contains("<!ENTITY"))
    return false;
  try {
    const KOB::XML::Doc doc(bytes.toStdString());
    const KOB::XML::Node root = doc.GetRootNode();
    if (root.GetName() != L"Vyk" || !root.Has(L"PN"))
      return false;
    const KOB::XML::Node pn = root.Get(L"PN");
    PromotionNotice read;
    if (pn.Has(L"ID")) {
      read.id = QString::fromStdWString(pn.Get(L"ID").GetValue());
      if (read.id.isEmpty() || read.id == ignoredId)
        return false;
    }
    const wchar_t* lines[] = {L"Line1", L"Line2", L"Line3"};
    for (int i = 0; i < 3; ++i) {
      if (!pn.Has(lines[i]))
        continue;
      const KOB::XML::Node line = pn.Get(lines[i]);
      if (line.Has(L"Style"))
        read.styles[i] = QString::fromStdWString(line.Get(L"Style").GetValue());
      if (line.Has(L"Text"))
        read.texts[i] = QString::fromStdWString(line.Get(L"Text").GetValue());
      if (read.texts[i].size() > PromotionNoticeDetail::kMaxLineLength)
        read.texts[i].clear();
    }
    if (pn.Has(L"URL")) {
      read.url = QString::fromStdWString(pn.Get(L"URL").GetValue());
      if (!read.url.isEmpty() && !PromotionNoticeDetail::IsNoticeServerAddress(read.url, server))
        return false;
    }
    if (pn.Has(L"Hide"))
      read.hide = QString::fromStdWString(pn.Get(L"Hide").GetValue());
    notice = read;
    return true;
  } catch (...) {
    // A damaged notice is no notice: nothing is said.
    return false;
  }
}

} // namespace Vyk
} // namespace Brevanteclor
