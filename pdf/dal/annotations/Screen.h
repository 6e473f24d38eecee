#pragma once
// A screen region for media. Media is kept, never played: the region reports
// its title, its line colour and the action it carries.
#include "pdf/dal/ColorSpace.h"
#include "pdf/dal/annotations/Annotation.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Action;

class Screen : public Annotation {
public:
  typedef std::shared_ptr<Screen> Ptr;

  // Wraps an existing dictionary; "MUZ::ERR_WRONG_PARAM" (the subtype)
  // unless its subtype is 19.
  Screen(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // A new screen over rect: the common entries only.
  Screen(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect,
         const std::wstring& name);

  // The members below: "MUZ::ERR_OBJECT_NOT_FOUND" without a dictionary,
  // "MUZ::ERR_INCONSISTENCY" (the subtype) for another subtype.

  // /T; empty when absent.
  std::wstring GetTitle() const;
  // The first stroking colour (G or RG) of the normal appearance stream,
  // converted from DeviceRGB into colorSpace ("MUZ::ERR_WRONG_PARAM" when it
  // sets none); without such a stream /C as it is (one gray value or three
  // RGB values, empty without /C), not converted.
  std::vector<double> GetLineColor(ColorSpace colorSpace) const;
  // The action of /A as an object of its kind (a rendition action is held
  // as read and written back unchanged); empty without one.
  std::shared_ptr<Action> GetAction() const;
  // /A := the action's dictionary (written again even when the same), M
  // stamped; an empty action removes /A (nothing changes without one). The
  // action's dictionary is built before anything changes.
  void SetAction(const std::shared_ptr<const Action>& action);
  // /T := title unless equal (an empty title stays an empty /T), M stamped.
  void SetTitle(const std::wstring& title);

private:
  void CheckScreen() const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
