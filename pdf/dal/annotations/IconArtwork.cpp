#include "pdf/dal/annotations/IconArtwork.h"

#include "common/ErrorNames.h"
#include "common/Errors.h"
#include "pdf/dal/annotations/Caret.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

bool IsIconResourceName(const std::string& icon) {
  if (icon.empty() || icon.size() > 64)
    return false;
  for (char c : icon)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
      return false;
  return true;
}

void GetIconArtwork(const std::string& subtype, const std::string& icon, const std::string& fallbackIcon,
                    Annotation::Appearance appearance, std::string& content, RectAltUS& box) {
  if (IsIconResourceName(icon)) {
    try {
      Caret::GetArtworkContent(subtype, icon, appearance, content, box);
      return;
    } catch (const KOB::Errors& errors) {
      if (!errors.IsLastError(KOB::externalResourceNotFound))
        throw;
    }
  }
  Caret::GetArtworkContent(subtype, fallbackIcon, appearance, content, box);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
