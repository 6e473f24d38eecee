#include "pdf/dal/Page.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/InheritedAttributes.h"

#include <algorithm>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Page::Page(Core::Ptr core, ADP::Memory::SwapablePtr<ADP::Dictionary_Page> page)
    : m_core(std::move(core)), m_page(std::move(page)) {
  if (!m_core || !m_page)
    MUZ_THROW(ERR_WRONG_PARAM);
}

uint32_t Page::GetPageNo() const {
  const Core::PagesADP& pages = m_core->GetPages();
  for (size_t i = 0; i < pages.size(); ++i)
    if (pages[i] == m_page)
      return static_cast<uint32_t>(i + 1);
  return 0;
}

Page::Box Page::GetMediaBox() const {
  const ADP::Memory::SwapablePtr<ADP::Rectangle> box = GetInheritedMediaBox(m_page);
  const double x1 = box->left.GetDouble(), y1 = box->bottom.GetDouble();
  const double x2 = box->right.GetDouble(), y2 = box->top.GetDouble();
  Box result;
  result.left = std::min(x1, x2);
  result.right = std::max(x1, x2);
  result.bottom = std::min(y1, y2);
  result.top = std::max(y1, y2);
  return result;
}

int32_t Page::GetRotate() const {
  const ADP::Memory::SwapablePtr<ADP::Integer> rotate = GetInheritedRotate(m_page);
  if (!rotate)
    return 0;
  const int64_t value = rotate->value;
  if (value % 90 != 0)
    return 0;
  return static_cast<int32_t>(((value % 360) + 360) % 360);
}

std::shared_ptr<Content> Page::GetContent() const { return m_core->GetContent(m_page); }

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
