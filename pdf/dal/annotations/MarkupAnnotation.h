#pragma once
// Markup annotations: author, subject, opacity, creation date, intent, the
// pop-up that shows their text and the annotation they reply to.
#include "pdf/dal/annotations/Annotation.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Popup;

class MarkupAnnotation : public Annotation {
public:
  typedef std::shared_ptr<MarkupAnnotation> Ptr;

  // "MUZ::ERR_WRONG_PARAM" (the subtype) for a subtype that is not markup.
  MarkupAnnotation(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // The base creating constructor, then CA and the creation date.
  MarkupAnnotation(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page,
                   enum ADP::Dictionary_Annotation::Subtype subtype, const RectAltUS& rect, double opacity,
                   const std::wstring& name);

  // /T, the author's name.
  std::wstring GetTitle() const;
  void SetTitle(const std::wstring& author);
  std::wstring GetSubject() const;
  void SetSubject(const std::wstring& subject);
  // /CA; 1 when absent.
  double GetOpacity() const;
  // "MUZ::ERR_WRONG_PARAM" outside 0..1 (NaN too).
  virtual void SetOpacity(double opacity);
  std::string GetIntent() const;
  virtual void SetIntent(const std::string& intent);
  // "MUZ::ERR_OBJECT_NOT_FOUND" without /CreationDate.
  Date GetCreationDate() const;
  // The pop-up as an annotation object, empty without one.
  std::shared_ptr<Popup> GetMarkupPopup() const;
  // Makes the pop-up on the page and stamps /M; "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION"
  // when there is one already.
  std::shared_ptr<Popup> AddMarkupPopup();
  // The object of the annotation replied to ("MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION"
  // for one that is no reply), and of a group's primary (the same for one
  // outside a group).
  Annotation::Ptr GetRepliedTo() const;
  Annotation::Ptr GetGroupPrimary() const;
  // Makes this annotation a subordinate of primary, which lies on the same
  // page and is no subordinate itself; a reply link is replaced. Neither
  // stamps /M.
  void JoinGroup(Annotation::Ptr primary);
  void QuitGroup();
  // The text of /RC, empty when absent.
  std::wstring GetText() const;
  // Stores the body as given: in /RC as a text string, or as a text stream
  // of its own above 1023 characters unless the document writes compressed
  // object streams; empty removes it. Equal text changes nothing.
  void SetText(const std::wstring& text);

protected:
  // The markup checks of every operation: valid, and a markup subtype
  // ("MUZ::ERR_INCONSISTENCY" with the subtype).
  void CheckMarkup() const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
