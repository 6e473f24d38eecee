#pragma once
// The document layer's view of one annotation of a page, over its typed
// dictionary. This is the generic part every annotation kind shares: its
// subtype, rectangle and place in the reply tree. Kinds without a class of
// their own (3D, trap networks, printer marks, subtypes this library does not
// know) are held by it as read-only annotations, so that one exotic entry
// never makes a page's list fail.
#include "pdf/Spaces.h"
#include "pdf/adp/memory/SwapablePtr.h"
#include "pdf/dal/Core.h"

#include <memory>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Dictionary_Annotation;
} // namespace ADP

typedef KOB::RectAlt<UserSpace> RectAltUS;

namespace DAL {

typedef ADP::Memory::SwapablePtr<ADP::Dictionary_Annotation> AnnotationPtrADP;

class Annotation {
public:
  typedef std::shared_ptr<Annotation> Ptr;

  // The annotation object for a dictionary of the page. "MUZ::ERR_WRONG_PARAM"
  // for an empty core, page or annotation.
  static Ptr Create(Core::Ptr core, ADP::Memory::SwapablePtr<ADP::Dictionary_Page> page, AnnotationPtrADP annotation);
  // A new annotation of the subtype (the typed dictionary's number) over a
  // new indirect dictionary: /Subtype, /Rect as given, /NM (the name, or a
  // random version-4 UUID for an empty one), /M now (UTC), /F 0, /C 1 1 1;
  // a markup kind (opacity not NaN) also /CA and /CreationDate.
  // "MUZ::ERR_WRONG_PARAM" for an empty dictionary or page, a direct
  // dictionary, an empty rectangle, a name the page already uses (datum: the
  // name) or an opacity outside 0 to 1 (datum: the opacity);
  // "MUZ::ERR_INCONSISTENCY" for an empty core.
  static Ptr CreateNew(Core::Ptr core, AnnotationPtrADP annotation, ADP::Memory::SwapablePtr<ADP::Dictionary_Page> page,
                       int32_t subtype, const RectAltUS& rect, const std::wstring& name, double opacity);
  // A random version-4 UUID in its 36-character lowercase form.
  static std::wstring NewUniqueName();

  virtual ~Annotation();

  const AnnotationPtrADP& GetDictionary() const { return m_annotation; }
  const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& GetPageDictionary() const { return m_page; }
  const Core::Ptr& GetCore() const { return m_core; }
  // The subtype as the typed dictionary numbers it.
  int32_t GetType() const;
  // The PDF name of the subtype ("Link", "Text" ...), as read also for a
  // subtype the library does not know.
  std::string GetSubtypeName() const;
  RectAltUS GetRect() const;
  // Writes /Rect (the appearance follows it: its box is mapped onto the
  // rectangle when drawn).
  virtual void SetRect(const RectAltUS& rect);
  bool IsRoot() const;
  bool IsMarkupAnnotation() const;

protected:
  Annotation(Core::Ptr core, ADP::Memory::SwapablePtr<ADP::Dictionary_Page> page, AnnotationPtrADP annotation);

  Core::Ptr m_core;
  ADP::Memory::SwapablePtr<ADP::Dictionary_Page> m_page;
  AnnotationPtrADP m_annotation;
};

// False for a markup annotation that replies to another (/IRT with /RT /R,
// the default) and for a pop-up with a /Parent; true otherwise.
// "MUZ::ERR_WRONG_PARAM" for an empty pointer.
bool AnnotIsRoot(const AnnotationPtrADP& annotation);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
