#pragma once
// One page of a document: a light handle over the page dictionary that holds
// the document core. Building it changes nothing in the document; two handles
// over the same page dictionary denote the same page. Nothing is cached:
// every query reads the page (and the page tree above it) at that moment and
// every setter writes the page's own dictionary at once.
#include "common/Point.h"
#include "common/RightAngles.h"
#include "pdf/Spaces.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/Date.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Dictionary_InteractiveForm_Field;
} // namespace ADP

typedef KOB::RectAlt<UserSpace> RectAltUS;

namespace DAL {

class Action;
class Annotation;
class FormField;

class Page {
public:
  typedef std::shared_ptr<Page> Ptr;
  typedef std::shared_ptr<const Page> ConstPtr;
  // A terminal field and one of its widgets (the same dictionary twice for a
  // field merged with its widget).
  typedef std::pair<ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field>,
                    ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field>>
      FieldWidgetPair;

  // "MUZ::ERR_WRONG_PARAM" for an empty core or page.
  Page(Core::Ptr core, ADP::Memory::SwapablePtr<ADP::Dictionary_Page> page);
  virtual ~Page();

  // The same page dictionary of the same document.
  bool operator==(const Page& other) const;
  bool operator!=(const Page& other) const { return !(*this == other); }

  const Core::Ptr& GetCore() const { return m_core; }
  const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& GetDictionary() const { return m_page; }

  // Every operation below fails with "MUZ::ERR_OBJECT_NOT_FOUND" when the
  // handle has lost its dictionary.

  // The 1-based number of the page in the document's page list;
  // "MUZ::ERR_INCONSISTENCY" (object number, generation) when the page is no
  // longer in it (deleted).
  uint32_t GetPageNo() const;
  // The page's own /LastModified; "MUZ::ERR_OBJECT_NOT_FOUND" without one.
  Date GetLastModified() const;

  // 1.0 without /UserUnit. Any value is stored as given (no range check).
  double GetUserUnit() const;
  void SetUserUnit(double unit);

  // The boxes, normalised (smaller corner first). Media: own or inherited,
  // else 0 0 612 792; crop: own or inherited, else the media box; bleed,
  // trim and art: own only, else the crop box.
  RectAltUS GetMediaBox() const;
  RectAltUS GetCropBox() const;
  RectAltUS GetBleedBox() const;
  RectAltUS GetTrimBox() const;
  RectAltUS GetArtBox() const;
  // The setters write nothing when the getter already gives the value;
  // otherwise they store the four numbers as given into the page's own
  // dictionary. SetMediaBox first pins the visible area by writing the old
  // media box as /CropBox when there is no crop box; SetCropBox first writes
  // the old crop box as every bleed, trim and art box the page lacks.
  void SetMediaBox(const RectAltUS& box);
  void SetCropBox(const RectAltUS& box);
  void SetBleedBox(const RectAltUS& box);
  void SetTrimBox(const RectAltUS& box);
  void SetArtBox(const RectAltUS& box);

  // The effective (own or inherited) rotation brought into 0..359;
  // "KOB::wrongParam" (the value) when that is no multiple of 90.
  KOB::RightAnglesDegs GetRotation() const;
  // Writes /Rotate on the page itself unless the rotation is already that.
  void SetRotation(const KOB::RightAnglesDegs& rotation);
  // The rotation as degrees for listings: a value that is not a multiple of
  // 90 counts as 0 here instead of failing.
  int32_t GetRotate() const;

  // Widget entries of /Annots; 0 when the document has no interactive form.
  uint32_t GetFormFieldsNum() const;
  // The root annotations of /Annots in order: widgets, replies and the
  // pop-ups of markup annotations are left out.
  std::vector<std::shared_ptr<Annotation>> GetRootAnnotations() const;
  // The page's terminal fields with their widgets, in /Annots order (the
  // widgets of every terminal field of the form that this page shows).
  void EnumTerminalFormFields(std::vector<FieldWidgetPair>& pairs) const;
  // The form fields of the page, one per widget, in /Annots order.
  std::vector<std::shared_ptr<FormField>> EnumerateFormFields() const;

  // New root annotations, whole or absent: the arguments are checked first,
  // and a failure leaves nothing in /Annots (PageAnnotations.cpp).
  // A markup annotation of any markup subtype (a sticky note is 0) over rect.
  std::shared_ptr<Annotation> AddRootMarkup(int32_t subtype, const RectAltUS& rect, const std::wstring& name);
  // A highlight (8) or underline (9) over quadrilaterals, four points each
  // from the lower-left corner counter-clockwise, with its appearance.
  std::shared_ptr<Annotation> AddRootTextMarkup(int32_t subtype, const std::vector<KOB::Point<UserSpace>>& quadPoints,
                                                const std::wstring& name);
  // An ink annotation with its strokes and a generated appearance.
  std::shared_ptr<Annotation> AddRootInk(const std::vector<std::vector<KOB::Point<UserSpace>>>& lines,
                                         const std::wstring& name);

  // A link over quadrilaterals running action.
  std::shared_ptr<Annotation> AddRootLink(const std::vector<KOB::Point<UserSpace>>& quadPoints, const Action& action,
                                          const std::wstring& name);
  // A caret over rect, with or without the paragraph symbol.
  std::shared_ptr<Annotation> AddRootCaret(const RectAltUS& rect, bool paragraph, const std::wstring& name);

  // The page's parsed content from the core's cache.
  std::shared_ptr<Content> GetContent() const;

private:
  void Check() const;

  Core::Ptr m_core;
  ADP::Memory::SwapablePtr<ADP::Dictionary_Page> m_page;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
