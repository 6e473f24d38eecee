#include "pdf/dal/EmbeddedFilesTree.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Dictionary_Name.h"
#include "pdf/dal/NameTrees.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace EmbeddedFilesTreeDetail {

typedef ADP::Dictionary_Name::EmbeddedFilesNode Node;
typedef ADP::Memory::SwapablePtr<Node> NodePtr;
typedef TreeLastIndirectObject<NodePtr> Record;

ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> CatalogOf(const Core::Ptr& core) {
  if (!core)
    MUZ_THROW(ERR_WRONG_PARAM);
  return core->GetCatalog();
}

// The names dictionary and the root, when both exist.
bool FindTree(const ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog>& catalog,
              ADP::Memory::SwapablePtr<ADP::Dictionary_Name>& names, NodePtr& root) {
  names = catalog->Names;
  if (names.IsEmpty())
    return false;
  root = names->EmbeddedFiles;
  return !root.IsEmpty();
}

void Refresh(const ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog>& catalog,
             const ADP::Memory::SwapablePtr<ADP::Dictionary_Name>& names, const NodePtr& root) {
  ADP::Memory::AutoLockPtr pinCatalog(catalog);
  ADP::Memory::AutoLockPtr pinNames(names);
  ADP::Memory::AutoLockPtr pinRoot(root);
  const Record record = Record::Start(catalog, names, root);
  const std::vector<NodePtr> kids = root->Kids;
  for (const NodePtr& kid : kids)
    if (!kid.IsEmpty())
      TreeRefreshLimitsRecursive(record, kid);
}

} // namespace EmbeddedFilesTreeDetail

ADP::Memory::SwapablePtr<ADP::Dictionary_FileSpecification> NameTreeGetEmbeddedFileADP(Core::Ptr core,
                                                                                       const std::string& name) {
  using namespace EmbeddedFilesTreeDetail;
  if (!core || name.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  ADP::Memory::SwapablePtr<ADP::Dictionary_Name> names;
  NodePtr root;
  if (!FindTree(CatalogOf(core), names, root))
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  ADP::Memory::AutoLockPtr pin(names);
  return TreeGetRecursive(name, root);
}

void NameTreeGetEmbeddedFilesADP(Core::Ptr core, std::vector<std::string>& keys,
                                 std::vector<ADP::Memory::SwapablePtr<ADP::Dictionary_FileSpecification>>& specs) {
  using namespace EmbeddedFilesTreeDetail;
  keys.clear();
  specs.clear();
  ADP::Memory::SwapablePtr<ADP::Dictionary_Name> names;
  NodePtr root;
  if (!FindTree(CatalogOf(core), names, root))
    return;
  ADP::Memory::AutoLockPtr pin(names);
  TreeGatherRecursive(keys, specs, root);
}

void NameTreeMakeEmbeddedFiles(Core::Ptr core) {
  using namespace EmbeddedFilesTreeDetail;
  if (!core)
    MUZ_THROW(ERR_WRONG_PARAM);
  ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> catalog = CatalogOf(core);
  if (catalog->Names.IsEmpty()) {
    catalog.MarkModified();
    catalog->Names.New();
  }
  ADP::Memory::SwapablePtr<ADP::Dictionary_Name> names = catalog->Names;
  if (names->EmbeddedFiles.IsEmpty()) {
    if (names.IsIndirect())
      names.MarkModified();
    else
      catalog.MarkModified();
    names->EmbeddedFiles.New();
  }
}

void NameTreeAddEmbeddedFileADP(Core::Ptr core, const std::string& name,
                                ADP::Memory::SwapablePtr<ADP::Dictionary_FileSpecification> spec) {
  using namespace EmbeddedFilesTreeDetail;
  if (!core || name.empty() || spec.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  NameTreeMakeEmbeddedFiles(core);
  ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> catalog = CatalogOf(core);
  ADP::Memory::SwapablePtr<ADP::Dictionary_Name> names = catalog->Names;
  NodePtr root = names->EmbeddedFiles;
  {
    ADP::Memory::AutoLockPtr pinCatalog(catalog);
    ADP::Memory::AutoLockPtr pinNames(names);
    ADP::Memory::AutoLockPtr pinRoot(root);
    Record record = Record::Start(catalog, names, root);
    TreeAddRecursive(name, record, root, spec, true);
  }
  Refresh(catalog, names, root);
}

void NameTreeRemoveEmbeddedFile(Core::Ptr core, const std::string& name) {
  using namespace EmbeddedFilesTreeDetail;
  if (!core || name.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  const ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> catalog = CatalogOf(core);
  ADP::Memory::SwapablePtr<ADP::Dictionary_Name> names;
  NodePtr root;
  if (!FindTree(catalog, names, root))
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  bool removed = false;
  {
    ADP::Memory::AutoLockPtr pinCatalog(catalog);
    ADP::Memory::AutoLockPtr pinNames(names);
    ADP::Memory::AutoLockPtr pinRoot(root);
    Record record = Record::Start(catalog, names, root);
    removed = TreeRemoveRecursive(name, record, root);
  }
  if (!removed)
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  Refresh(catalog, names, root);
}

void NameTreeRefreshEmbeddedFiles(Core::Ptr core) {
  using namespace EmbeddedFilesTreeDetail;
  const ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> catalog = CatalogOf(core);
  ADP::Memory::SwapablePtr<ADP::Dictionary_Name> names;
  NodePtr root;
  if (FindTree(catalog, names, root))
    Refresh(catalog, names, root);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
