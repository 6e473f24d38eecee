// Document::Sign and the certificate forwarders.
#include "pdf/dal/Document.h"

#include "pdf/Raise.h"

#include <clocale>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Signature::Ptr Document::Sign(Image::ConstPtr image, uint32_t pageNo, const RectAltUS& rect,
                              const COS::SigCertSel& selection) {
  const size_t count = m_core->GetPages().size();
  if (pageNo == 0 || pageNo > count)
    MUZ_THROW(ERR_WRONG_PARAM, pageNo, static_cast<uint64_t>(count));
  // The first name the page's own name test leaves free, so that a new
  // field never shares its name with a field of the document.
  const Page::Ptr page = GetPage(pageNo);
  std::u16string name;
  for (uint64_t k = 0;; ++k) {
    // Digits written by hand: no locale grouping can enter the name.
    const std::string digits = std::to_string(k);
    name = u"Signature" + std::u16string(digits.begin(), digits.end());
    if (!page->IsFormFieldNameUsed(name))
      break;
  }
  const auto signature = std::make_shared<Signature>(m_core, m_core->GetPages()[pageNo - 1], name, rect);
  signature->Sign(std::move(image), selection);
  return signature;
}

void Document::SigListCertificates(std::vector<std::tuple<std::wstring, std::wstring, std::string>>& list) const {
  list.clear();
  MUZ_THROW(ERR_NOT_IMPLEMENTED);
}

bool Document::SigCheckCert(const COS::SigCertSel& selection) const {
  KOB::Errors errors = m_core->GetDocument().SigCheckCert(selection);
  if (!errors.empty())
    throw errors;
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
