// Deleting XObjects with the XObjects their forms use, for page deletion.
// The walk keeps its own stack (no recursion) and a set of the objects
// already handled, so that shared and self-using forms end.
#include "pdf/dal/annotations/AnnotationUtilities.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/Stream_XObject_Image.h"
#include "pdf/adp/Stream_XObject_PostScript.h"

#include <set>
#include <utility>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace XObjectDeletionDetail {

typedef ADP::Memory::SwapablePtr<ADP::Stream_XObject_Image> ImagePtr;
typedef ADP::Memory::SwapablePtr<ADP::Stream_XObject_PostScript> PostScriptPtr;

struct Walk {
  ADP::Document& document;
  std::set<std::pair<uint32_t, uint16_t>> done;

  // True the first time an indirect object comes by.
  bool First(const ADP::Memory::SwapablePtrBase& pointer) {
    if (!pointer.IsIndirect())
      return false;
    const COS::ObjID id = pointer.GetObjID();
    return done.insert({id.number, id.generation}).second;
  }

  void Delete(const ADP::Memory::SwapablePtrBase& pointer) { document.DeleteObject(pointer); }
};

// One level of the walk: a form whose inner XObjects are deleted first.
struct Level {
  std::vector<FormPtrADP> forms;
  size_t next = 0;
  FormPtrADP owner; // deleted when the level is done; empty for the top
};

} // namespace XObjectDeletionDetail

void DeleteXObjectsRecursively(Core::Ptr core, const std::vector<XObjectDeletionDetail::ImagePtr>& images,
                               const std::vector<XObjectDeletionDetail::PostScriptPtr>& postScripts,
                               const std::vector<FormPtrADP>& forms) {
  using namespace XObjectDeletionDetail;
  if (!core)
    MUZ_THROW(ERR_WRONG_PARAM);
  Walk walk{core->GetDocument(), {}};
  auto deleteLeaves = [&walk](const std::vector<ImagePtr>& imageList, const std::vector<PostScriptPtr>& psList) {
    for (const ImagePtr& image : imageList)
      if (!image.IsEmpty() && walk.First(image))
        walk.Delete(image);
    for (const PostScriptPtr& ps : psList)
      if (!ps.IsEmpty() && walk.First(ps))
        walk.Delete(ps);
  };
  deleteLeaves(images, postScripts);
  std::vector<Level> stack;
  stack.push_back(Level{forms, 0, FormPtrADP()});
  while (!stack.empty()) {
    Level& level = stack.back();
    if (level.next == level.forms.size()) {
      const FormPtrADP owner = level.owner;
      stack.pop_back();
      if (!owner.IsEmpty())
        walk.Delete(owner);
      continue;
    }
    const FormPtrADP form = level.forms[level.next++];
    if (form.IsEmpty() || !walk.First(form))
      continue;
    std::vector<ImagePtr> innerImages;
    std::vector<PostScriptPtr> innerPostScripts;
    std::vector<FormPtrADP> innerForms;
    const ADP::Memory::SwapablePtr<ADP::Dictionary_Resource> resources = form->Resources;
    if (!resources.IsEmpty()) {
      // The maps are ordered by resource name.
      for (const auto& entry : resources->XObject.items1)
        if (!entry.second.IsEmpty())
          innerImages.push_back(entry.second);
      for (const auto& entry : resources->XObject.items2)
        if (!entry.second.IsEmpty())
          innerPostScripts.push_back(entry.second);
      for (const auto& entry : resources->XObject.items3)
        if (!entry.second.IsEmpty())
          innerForms.push_back(entry.second);
    }
    deleteLeaves(innerImages, innerPostScripts);
    stack.push_back(Level{std::move(innerForms), 0, form});
  }
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
