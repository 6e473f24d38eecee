#pragma once
// The EmbeddedFiles name tree of the catalog's /Names: attachment name to
// file specification. Names and the tree root created here are direct
// objects (inside the catalog and the names dictionary) and stay once made.
#include "pdf/dal/Core.h"

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Dictionary_FileSpecification;
} // namespace ADP

namespace DAL {

// The specification under name; empty when the tree lacks it.
// "MUZ::ERR_WRONG_PARAM" for an empty core or name, "MUZ::ERR_OBJECT_NOT_FOUND"
// without a tree.
ADP::Memory::SwapablePtr<ADP::Dictionary_FileSpecification> NameTreeGetEmbeddedFileADP(Core::Ptr core,
                                                                                       const std::string& name);
// Every entry in tree order (both lists cleared first; empty without a tree).
void NameTreeGetEmbeddedFilesADP(Core::Ptr core, std::vector<std::string>& names,
                                 std::vector<ADP::Memory::SwapablePtr<ADP::Dictionary_FileSpecification>>& specs);
// Makes /Names and the tree when absent (marking what holds them).
// "MUZ::ERR_WRONG_PARAM" for an empty core.
void NameTreeMakeEmbeddedFiles(Core::Ptr core);
// Adds an entry, making /Names and the tree when absent, then refreshes the
// limits. "MUZ::ERR_WRONG_PARAM" for an empty core, name or specification;
// "MUZ::ERR_OBJECT_ALREADY_EXISTS" when the name is present.
void NameTreeAddEmbeddedFileADP(Core::Ptr core, const std::string& name,
                                ADP::Memory::SwapablePtr<ADP::Dictionary_FileSpecification> spec);
// Removes the entry of name and refreshes the limits. "MUZ::ERR_OBJECT_NOT_FOUND"
// without a tree or without the name.
void NameTreeRemoveEmbeddedFile(Core::Ptr core, const std::string& name);
// Recomputes the /Limits below the root.
void NameTreeRefreshEmbeddedFiles(Core::Ptr core);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
