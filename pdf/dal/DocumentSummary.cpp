#include "pdf/dal/DocumentSummary.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_Destination.h"
#include "pdf/adp/Dictionary2.h"
#include "pdf/adp/Destination.h"
#include "pdf/adp/Dictionary_DocumentInformation.h"
#include "pdf/adp/Dictionary_EmbeddedFileStreams.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Dictionary_Name.h"
#include "pdf/adp/Dictionary_Outline.h"
#include "pdf/adp/Stream_File.h"
#include "pdf/adp/TextString.h"
#include "pdf/cos/CRTEntry.h"
#include "pdf/cos/DateString.h"
#include "pdf/cos/Document.h"
#include "pdf/dal/FileNames.h"
#include "pdf/dal/FormFields.h"
#include "pdf/dal/NameTrees.h"
#include "pdf/dal/NamedDestinations.h"
#include "pdf/dal/Outline.h"

#include <unordered_set>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace DocumentSummaryDetail {

std::string UTF8(const std::u16string& text) {
  const KOB::U8String bytes = KOB::U16ToU8(text);
  return std::string(bytes.begin(), bytes.end());
}

std::string UTF8(const std::wstring& text) {
  const KOB::U8String bytes = KOB::WStrToU8(text);
  return std::string(bytes.begin(), bytes.end());
}

std::string DateText(const ADP::Date& date) {
  if (date.HasOriginal())
    return date.GetOriginal();
  return COS::FormatDate(date.year, date.month, date.day, date.hour, date.minute, date.second, date.zoneHours,
                         date.zoneMinutes, date.zoneNegative);
}

ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> CatalogOf(const Core& core) {
  const auto catalog = core.GetCatalog();
  if (catalog.IsEmpty())
    MUZ_THROW(ERR_INCONSISTENCY);
  return catalog;
}

} // namespace DocumentSummaryDetail

std::vector<std::pair<std::string, std::string>> GetInformationEntries(const Core& core) {
  using namespace DocumentSummaryDetail;
  std::vector<std::pair<std::string, std::string>> entries;
  const auto info = core.GetInfo();
  if (info.IsEmpty())
    return entries;
  // A file without an information dictionary (or with an unreadable one) is
  // given a new one when opened, holding only this library's /Producer: that
  // entry is not the file's until a save writes the dictionary.
  // One made from the file's own entries (an /Info the file shares with
  // another structure) holds the file's values.
  bool inFile = false;
  try {
    const COS::Document& cos = core.GetDocument().GetCOSDocument();
    const COS::CRTEntry& entry = cos.CRTGetObjEntry(info.GetObjID());
    inFile = entry.IsInUse() && (entry.Container != 0 || entry.Pos > 0 || cos.GetRepairMadeObject(info.GetObjID()));
  } catch (const KOB::Errors&) {
    inFile = false;
  }
  const ADP::Dictionary_DocumentInformation& d = *info;
  const std::pair<const char*, const ADP::TextString*> texts[] = {{"Title", &d.Title},     {"Author", &d.Author},
                                                                  {"Subject", &d.Subject}, {"Keywords", &d.Keywords},
                                                                  {"Creator", &d.Creator}, {"Producer", &d.Producer}};
  for (const auto& text : texts)
    if (!text.second->text.empty() && (inFile || text.second != &d.Producer))
      entries.emplace_back(text.first, UTF8(text.second->text));
  if (!d.CreationDate.IsEmpty())
    entries.emplace_back("CreationDate", DateText(*d.CreationDate));
  if (!d.ModDate.IsEmpty())
    entries.emplace_back("ModDate", DateText(*d.ModDate));
  if (d.Trapped == ADP::Dictionary_DocumentInformation::Trapped::True)
    entries.emplace_back("Trapped", "True");
  else if (d.Trapped == ADP::Dictionary_DocumentInformation::Trapped::False)
    entries.emplace_back("Trapped", "False");
  return entries;
}

std::vector<std::string> GetOutlineTitles(const Core& core) {
  using namespace DocumentSummaryDetail;
  typedef ADP::Memory::SwapablePtr<ADP::Dictionary_Outline> ItemPtr;
  std::vector<std::string> titles;
  const auto catalog = CatalogOf(core);
  if (catalog->Outlines.IsEmpty())
    return titles;
  // Depth first with an explicit stack; each item is listed once, so a
  // loop in the chains or the kids ends the walk of that branch.
  std::unordered_set<const void*> seen{catalog->Outlines.GetRef()};
  std::vector<std::pair<ItemPtr, size_t>> pending; // item, depth
  const size_t maxKids = 1000000;                   // per chain
  auto pushKids = [&](const ItemPtr& parent, size_t depth) {
    std::vector<ItemPtr> kids;
    for (ItemPtr item = parent->First; !item.IsEmpty() && kids.size() < maxKids; item = item->Next) {
      if (!seen.insert(item.GetRef()).second)
        break;
      kids.push_back(item);
    }
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      pending.emplace_back(*it, depth);
  };
  pushKids(catalog->Outlines, 1);
  while (!pending.empty()) {
    const std::pair<ItemPtr, size_t> current = pending.back();
    pending.pop_back();
    titles.push_back(current.first->Title.IsEmpty() ? std::string() : UTF8(current.first->Title->text));
    if (current.second < 512)
      pushKids(current.first, current.second + 1);
  }
  return titles;
}

// The entries of the /Dests name tree (unusable ones included) plus the keys
// of the /Dests dictionary.
size_t GetNamedDestinationCount(const Core& core) {
  const auto catalog = core.GetCatalog();
  if (catalog.IsEmpty())
    MUZ_THROW(ERR_INCONSISTENCY);
  size_t count = 0;
  const ADP::Memory::SwapablePtr<ADP::Dictionary_Name> names = catalog->Names;
  if (!names.IsEmpty() && !names->Dests.IsEmpty()) {
    ADP::WalkTree(names->Dests, [&count](const ADP::Memory::SwapablePtr<ADP::Dictionary_Name::DestsNode>& node, size_t) {
      if (node->Kids.empty())
        count += node->Names.size();
      return true;
    });
  }
  if (!catalog->Dests.IsEmpty())
    count += catalog->Dests->items1.size() + catalog->Dests->items2.size() + catalog->Dests->Unmodelled.GetEntries().Size();
  return count;
}


std::vector<std::pair<std::string, uint64_t>> GetAttachmentList(const Core& core) {
  using namespace DocumentSummaryDetail;
  std::vector<std::pair<std::string, uint64_t>> list;
  const auto catalog = CatalogOf(core);
  const auto names = catalog->Names;
  if (names.IsEmpty() || names->EmbeddedFiles.IsEmpty())
    return list;
  std::vector<std::string> keys;
  std::vector<ADP::Memory::SwapablePtr<ADP::Dictionary_FileSpecification>> specs;
  TreeGatherRecursive(keys, specs, names->EmbeddedFiles);
  for (size_t i = 0; i < keys.size(); ++i) {
    const ADP::Dictionary_FileSpecification& spec = *specs[i];
    std::string name;
    if (!spec.UF.text.empty())
      name = UTF8(spec.UF.text);
    else if (!spec.F.empty())
      name = UTF8(DecodeFileNameBytes(spec.F));
    else if (!spec.Unix.empty())
      name = UTF8(DecodeFileNameBytes(spec.Unix));
    else
      name = UTF8(DecodeFileNameBytes(keys[i]));
    uint64_t size = 0;
    if (!spec.EF.IsEmpty()) {
      const auto stream = spec.EF->GetFile();
      if (!stream.IsEmpty())
        size = stream->GetData().size();
    }
    list.emplace_back(name, size);
  }
  return list;
}

std::vector<std::string> GetFieldNames(const Core& core) {
  FormFieldList fields;
  EnumTerminalFormFieldsSkippingDamage(core, fields);
  std::vector<std::string> names;
  for (const auto& field : fields)
    names.push_back(DocumentSummaryDetail::UTF8(GetFieldFullName(field.first)));
  return names;
}

std::vector<std::string> GetSignatureFieldNames(const Core& core) {
  FormFieldList fields;
  EnumTerminalFormFieldsSkippingDamage(core, fields);
  std::vector<std::string> names;
  for (const auto& field : fields)
    if (IsSignatureField(field.first))
      names.push_back(DocumentSummaryDetail::UTF8(GetFieldFullName(field.first)));
  return names;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
