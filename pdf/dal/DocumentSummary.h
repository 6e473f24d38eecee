#pragma once
// What a document holds besides its pages, as plain values for tools and
// for comparisons with other programs: information entries, outline titles,
// named destinations, attachments and form fields. Texts are UTF-8.
#include "pdf/dal/Core.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

// The information entries present, in the order Title, Author, Subject,
// Keywords, Creator, Producer, CreationDate, ModDate, Trapped: texts decoded,
// dates as the PDF strings read (or written), Trapped as its name. The
// /Producer of a dictionary the file layer supplied (the file had none) is
// left out until a save writes it.
std::vector<std::pair<std::string, std::string>> GetInformationEntries(const Core& core);
// Titles of every outline item, depth first (an item before its kids).
// Cycles and over-long chains end the walk of that branch.
std::vector<std::string> GetOutlineTitles(const Core& core);
// Named destinations in the name tree and the /Dests dictionary.
size_t GetNamedDestinationCount(const Core& core);
// Each attachment: its name (the file name, else the key) and its size in
// bytes (decoded stream data).
std::vector<std::pair<std::string, uint64_t>> GetAttachmentList(const Core& core);
// Fully qualified names of the terminal fields, in form order.
std::vector<std::string> GetFieldNames(const Core& core);
// Fully qualified names of the signature fields (signed or not).
std::vector<std::string> GetSignatureFieldNames(const Core& core);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
