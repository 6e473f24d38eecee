/*
 * Takes a file name out of a file specification and builds a specification from a path; a name
 * written by MakeActionFile is read back by ReadActionFile through UF, without its folders.
 */
#include "pdf/dal/ActionFiles.h"

#include "common/StringConversions.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/dal/FileNames.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

std::wstring ReadActionFile(const ADP::Memory::SwapablePtr<ADP::Dictionary_FileSpecification>& specification) {
  const ADP::Dictionary_FileSpecification& file = *specification;
  if (!file.UF.text.empty())
    return KOB::U16ToWStr(file.UF.text);
  if (!file.F.empty())
    return KOB::StrToWStr(file.F, 0);
  if (!file.Unix.empty())
    return KOB::StrToWStr(file.Unix, 0);
  return std::wstring();
}

ADP::Memory::SwapablePtr<ADP::Dictionary_FileSpecification> MakeActionFile(const std::wstring& path) {
  const std::wstring name = GetFileName(path);
  ADP::Memory::SwapablePtr<ADP::Dictionary_FileSpecification> file;
  file.New();
  // F may lose characters to '_', while UF keeps the name that ReadActionFile looks at first.
  file->F = KOB::WStrToStr(name, '_');
  file->UF.text = KOB::WStrToU16(name);
  return file;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
