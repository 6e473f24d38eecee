// The AddReply family: a new annotation of a markup kind made on the page of
// this one and linked to it as a reply.
#include "pdf/dal/annotations/Annotation.h"

#include "pdf/Raise.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/annotations/Caret.h"
#include "pdf/dal/annotations/Circle.h"
#include "pdf/dal/annotations/FileAttachment.h"
#include "pdf/dal/annotations/FreeText.h"
#include "pdf/dal/annotations/Highlight.h"
#include "pdf/dal/annotations/Ink.h"
#include "pdf/dal/annotations/Line.h"
#include "pdf/dal/annotations/PolyLine.h"
#include "pdf/dal/annotations/Polygon.h"
#include "pdf/dal/annotations/Sound.h"
#include "pdf/dal/annotations/Square.h"
#include "pdf/dal/annotations/Squiggly.h"
#include "pdf/dal/annotations/Stamp.h"
#include "pdf/dal/annotations/StickyNote.h"
#include "pdf/dal/annotations/StrikeOut.h"
#include "pdf/dal/annotations/Underline.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

std::shared_ptr<Page> Annotation::ReplyPage() const {
  Check();
  if (!IsRoot() && !IsReply())
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  return GetPage();
}

template <class Kind> std::shared_ptr<Kind> Annotation::LinkReply(std::shared_ptr<Kind> made) const {
  try {
    AddReply(made->GetDictionary());
  } catch (...) {
    made->Delete();
    throw;
  }
  return made;
}

namespace AnnotationReplyKindsDetail {

// The page operations of the kinds without a class-typed result of their own.
template <class Kind> std::shared_ptr<Kind> As(const std::shared_ptr<Annotation>& made) {
  std::shared_ptr<Kind> kind = std::dynamic_pointer_cast<Kind>(made);
  if (!kind)
    MUZ_THROW(ERR_INCONSISTENCY);
  return kind;
}

} // namespace AnnotationReplyKindsDetail

using AnnotationReplyKindsDetail::As;

std::shared_ptr<StickyNote> Annotation::AddReplyStickyNote(const RectAltUS& rect, const std::wstring& name) const {
  return LinkReply(ReplyPage()->AddRootStickyNote(rect, name));
}

std::shared_ptr<FreeText> Annotation::AddReplyFreeText(const RectAltUS& rect, const std::wstring& name) const {
  const std::shared_ptr<Page> page = ReplyPage();
  return LinkReply(As<FreeText>(page->AddRootFreeText(rect, name)));
}

std::shared_ptr<Line> Annotation::AddReplyLine(const RectAltUS& rect, const std::wstring& name) const {
  const std::shared_ptr<Page> page = ReplyPage();
  return LinkReply(As<Line>(page->AddRootLine(rect, name)));
}

std::shared_ptr<Square> Annotation::AddReplySquare(const RectAltUS& rect, const std::wstring& name) const {
  const std::shared_ptr<Page> page = ReplyPage();
  return LinkReply(As<Square>(page->AddRootSquare(rect, name)));
}

std::shared_ptr<Circle> Annotation::AddReplyCircle(const RectAltUS& rect, const std::wstring& name) const {
  const std::shared_ptr<Page> page = ReplyPage();
  return LinkReply(As<Circle>(page->AddRootCircle(rect, name)));
}

std::shared_ptr<Polygon> Annotation::AddReplyPolygon(const RectAltUS& rect, const std::wstring& name) const {
  const std::shared_ptr<Page> page = ReplyPage();
  return LinkReply(As<Polygon>(page->AddRootPolygon(rect, name)));
}

std::shared_ptr<PolyLine> Annotation::AddReplyPolyLine(const RectAltUS& rect, const std::wstring& name) const {
  const std::shared_ptr<Page> page = ReplyPage();
  return LinkReply(As<PolyLine>(page->AddRootPolyLine(rect, name)));
}

std::shared_ptr<Highlight> Annotation::AddReplyHighlight(const RectAltUS& rect, bool fit,
                                                         const std::wstring& name) const {
  return LinkReply(ReplyPage()->AddRootHighlight(rect, fit, name));
}

std::shared_ptr<Underline> Annotation::AddReplyUnderline(const RectAltUS& rect, bool fit,
                                                         const std::wstring& name) const {
  return LinkReply(ReplyPage()->AddRootUnderline(rect, fit, name));
}

std::shared_ptr<Squiggly> Annotation::AddReplySquiggly(const RectAltUS& rect, bool fit,
                                                       const std::wstring& name) const {
  return LinkReply(ReplyPage()->AddRootSquiggly(rect, fit, name));
}

std::shared_ptr<StrikeOut> Annotation::AddReplyStrikeOut(const RectAltUS& rect, bool fit,
                                                         const std::wstring& name) const {
  return LinkReply(ReplyPage()->AddRootStrikeOut(rect, fit, name));
}

std::shared_ptr<Stamp> Annotation::AddReplyStamp(const RectAltUS& rect, const std::string& stampName,
                                                 const std::wstring& name) const {
  return LinkReply(ReplyPage()->AddRootStamp(rect, stampName, name));
}

std::shared_ptr<Caret> Annotation::AddReplyCaret(const RectAltUS& rect, bool paragraph,
                                                 const std::wstring& name) const {
  const std::shared_ptr<Page> page = ReplyPage();
  return LinkReply(As<Caret>(page->AddRootCaret(rect, paragraph, name)));
}

std::shared_ptr<Ink> Annotation::AddReplyInk(const RectAltUS& rect, const std::wstring& name) const {
  const std::shared_ptr<Page> page = ReplyPage();
  return LinkReply(As<Ink>(page->AddRootInk(rect, name)));
}

std::shared_ptr<FileAttachment> Annotation::AddReplyFileAttachment(const RectAltUS& rect, const std::wstring& path,
                                                                   const std::wstring& description,
                                                                   const std::wstring& name) const {
  return LinkReply(ReplyPage()->AddRootFileAttachment(rect, path, description, name));
}

std::shared_ptr<Sound> Annotation::AddReplySound(const RectAltUS& rect, const std::wstring& name) const {
  const std::shared_ptr<Page> page = ReplyPage();
  return LinkReply(As<Sound>(page->AddRootSound(rect, name)));
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
