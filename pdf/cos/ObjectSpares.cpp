#include "pdf/cos/ObjectSpares.h"

#include "pdf/cos/Object.h"

#include <memory>
#include <utility>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

ObjectPtr ObjectSpares::Take() {
  if (m_spares.empty())
    return std::make_shared<Object>();
  ObjectPtr object = std::move(m_spares.back());
  m_spares.pop_back();
  return object;
}

void ObjectSpares::Give(ObjectPtr& object) { Keep(object, true); }

void ObjectSpares::Keep(ObjectPtr& object, bool elements) {
  if (!object)
    return;
  // Held elsewhere too (a consumer kept the operand): it is theirs.
  if (object.use_count() != 1 || m_spares.size() >= MostKept) {
    object.reset();
    return;
  }
  Object& o = *object;
  if (o.array.Size() > LargestArray || o.text.capacity() > LargestText || !o.dictionary.IsEmpty()) {
    // A dictionary's entries and a large array's storage are released with
    // the object; only small ones are worth keeping.
    object.reset();
    return;
  }
  if (elements && !o.array.IsEmpty()) {
    // A text array's strings and numbers, one level down only: deeper
    // nesting is rare in content and would make the walk unbounded.
    for (uint64_t i = 0; i < o.array.Size(); ++i)
      Keep(o.array[i], false);
  }
  o.array.Clear();
  o.text.clear();
  o.id = ObjID();
  o.type = Object::Type::Unset;
  m_spares.push_back(std::move(object));
  object.reset();
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
