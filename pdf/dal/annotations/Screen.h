#pragma once
// A screen region for media. Media is kept, never played: the region reports
// its title, its line colour and the action it carries.
#include "pdf/dal/annotations/Annotation.h"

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

  // /T; empty when absent.
  std::wstring GetTitle() const;
  // /MK /BC, else /C, else black.
  ColorRGB GetLineColor() const;
  // The action of /A as an object of its kind (a rendition action is held
  // as read and written back unchanged); empty without one.
  std::shared_ptr<Action> GetAction() const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
