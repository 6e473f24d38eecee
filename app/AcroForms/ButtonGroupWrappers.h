#pragma once
// The application's objects for a button's group, each made on the page its
// widget lies on: that page's number, user-space matrix and rotation, so a
// widget on a page of another size or turn gets its own geometry.
#include "app/Common/ErrorTexts.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPage.h"

#include <QTransform>
#include <QVector>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace Vyk {

// members[i] lies on page pageNos[i]. "Vyk::ERR_WRONG_PARAM" without a
// document or for a page it cannot give.
template <class Wrapper, class Button>
QVector<std::shared_ptr<Wrapper>> ButtonGroupWrappers(const std::vector<std::shared_ptr<Button>>& members,
                                                      const std::vector<quint32>& pageNos, PdfDocument* document) {
  if (!document)
    throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__);
  QVector<std::shared_ptr<Wrapper>> group;
  for (size_t i = 0; i < members.size(); ++i) {
    const std::shared_ptr<PdfPage> page = document->GetPdfPage(pageNos[i]);
    if (!page)
      throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__, std::to_wstring(pageNos[i]));
    const PdfPage::UserSpaceMatrix m = page->GetUserSpaceMatrix();
    auto wrapper = std::make_shared<Wrapper>(members[i], int(pageNos[i]), QTransform(m.a, m.b, m.c, m.d, m.e, m.f));
    wrapper->SetPageRotation(page->GetRotation());
    group.push_back(wrapper);
  }
  return group;
}

} // namespace Vyk
} // namespace Brevanteclor
