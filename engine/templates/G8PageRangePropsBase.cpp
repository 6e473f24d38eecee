#include "engine/templates/G8PageRangePropsBase.h"

#include "engine/templates/PropertyNodes.h"

namespace Brevanteclor {
namespace WRT {
namespace G8 {

void PageRangePropsBase::Load(const Property& node) {
  namespace P = PropertyNodes;
  PageRangePropsBase read;
  for (const Property& child : node.subs) {
    if (child.name != L"PageRangeProps")
      continue;
    for (const Property& sub : child.subs) {
      try {
        const std::wstring& value = P::LeafValue(sub);
        if (sub.name == L"UseHeader")
          read.UseHeader = P::ReadBool(value);
        else if (sub.name == L"UseFooter")
          read.UseFooter = P::ReadBool(value);
        else if (sub.name == L"ShowFirstHeader")
          read.ShowFirstHeader = P::ReadBool(value);
        else if (sub.name == L"ShowLastFooter")
          read.ShowLastFooter = P::ReadBool(value);
        else if (sub.name == L"HeaderPos")
          read.HeaderPos = P::ReadInt32(value);
        else if (sub.name == L"FooterPos")
          read.FooterPos = P::ReadInt32(value);
        else if (sub.name == L"ShiftEvenPages")
          read.ShiftEvenPages = P::ReadInt32(value);
        else if (sub.name == L"SplitMode")
          read.SplitMode = P::ReadInt32(value);
        else if (sub.name == L"NumOfSpacesToCutTokens")
          read.NumOfSpacesToCutTokens = P::ReadInt32(value);
      } catch (KOB::Errors& errors) {
        P::AddWrongFormat(errors, __PRETTY_FUNCTION__, __LINE__);
        throw;
      }
    }
  }
  *this = read;
}

int32_t PageRangePropsBase::GetSplitMode() const {
  if (SplitMode == 0)
    return 0;
  if (SplitMode == 2)
    return 1;
  if (SplitMode == 1 && NumOfSpacesToCutTokens >= 0 && NumOfSpacesToCutTokens <= 2)
    return 2 + NumOfSpacesToCutTokens;
  return -1;
}

} // namespace G8
} // namespace WRT
} // namespace Brevanteclor
