#pragma once
// The application's objects for a button's group, each made over the page
// its widget lies on, so a widget on a page of another size or turn gets its
// own geometry.
#include "app/Common/ErrorTexts.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Wrappers/PdfPage.h"

#include <QVector>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace Vyk {

// members[i] lies on page pageNos[i] of document. "Vyk::ERR_WRONG_PARAM" for
// a page the document cannot give.
template <class Wrapper, class Button>
QVector<std::shared_ptr<Wrapper>> ButtonGroupWrappers(const std::vector<std::shared_ptr<Button>>& members,
                                                      const std::vector<quint32>& pageNos, PdfDocument* document) {
  QVector<std::shared_ptr<Wrapper>> group;
  for (size_t i = 0; i < members.size(); ++i) {
    const std::shared_ptr<PdfPage> page = document->GetPdfPage(pageNos[i]);
    if (!page)
      throw KOB::Errors(GetErrorName(ERR_WRONG_PARAM), __PRETTY_FUNCTION__, __LINE__, std::to_wstring(pageNos[i]));
    group.push_back(std::make_shared<Wrapper>(members[i], document, page, nullptr));
  }
  return group;
}

} // namespace Vyk
} // namespace Brevanteclor
