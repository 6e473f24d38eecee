#pragma once
// The document layer's view of one annotation of a page, over its typed
// dictionary: a light handle of three shared references (the annotation
// dictionary, its page dictionary and the document core). Every property
// lives in the dictionary; the kinds differ only by their virtual
// operations. Kinds without a class of their own (3D, printer marks,
// subtypes this library does not know) are held by this class, so that one
// exotic entry never makes a page's list fail.
//
// A direct annotation dictionary (written inside /Annots) is wrapped as it
// is; its first change makes it an indirect object of the document, so that
// it can be saved, referred to by replies and undone like any other.
#include "common/RightAngles.h"
#include "pdf/Spaces.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_BorderStyle.h"
#include "pdf/adp/memory/SwapablePtr.h"
#include "pdf/dal/ColorSpace.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/Date.h"
#include "pdf/dal/LineDashPattern.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Dictionary_Annotation;
class Dictionary_Page;
class Dictionary_Resource;
class Stream_XObject_Form;
class Dictionary_Resource;
namespace Content {
class Operators;
} // namespace Content
} // namespace ADP

typedef KOB::RectAlt<UserSpace> RectAltUS;

namespace DAL {

namespace Rendering {
class Renderer;
} // namespace Rendering

class Document;
class Page;
class Caret;
class Circle;
class FileAttachment;
class FreeText;
class Highlight;
class Ink;
class Line;
class MarkupAnnotation;
class PolyLine;
class Polygon;
class Sound;
class Square;
class Squiggly;
class Stamp;
class StickyNote;
class StrikeOut;
class Underline;

typedef ADP::Memory::SwapablePtr<ADP::Dictionary_Annotation> AnnotationPtrADP;
typedef ADP::Memory::SwapablePtr<ADP::Dictionary_Page> PagePtrADP;
typedef ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form> FormPtrADP;

class Annotation {
public:
  typedef std::shared_ptr<Annotation> Ptr;

  // The appearance kinds, in the order of the appearance dictionary's keys.
  enum Appearance { N = 0, R = 1, D = 2 };
  enum StateMarked { Marked = 0, Unmarked = 1 };
  enum StateReview { Accepted = 0, Rejected = 1, Cancelled = 2, Completed = 3, None = 4 };

  // An annotation colour: no colour, or 8-bit red, green and blue.
  struct ColorRGB {
    bool unset = true;
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    ColorRGB() {}
    ColorRGB(uint8_t r, uint8_t g, uint8_t b) : unset(false), red(r), green(g), blue(b) {}
    // From PDF colour components (none, gray, RGB or CMYK, each 0 to 1);
    // "MUZ::ERR_WRONG_PARAM" for a component outside 0..1 (or not a number)
    // and for 2 or more than 4 components.
    explicit ColorRGB(const std::vector<double>& components);
    // None for no colour, one gray component when red, green and blue agree,
    // else three.
    std::vector<double> GetComponents() const;
    bool operator==(const ColorRGB& o) const {
      return unset == o.unset && red == o.red && green == o.green && blue == o.blue;
    }
    bool operator!=(const ColorRGB& o) const { return !(*this == o); }
  };

  // The object of the dictionary's kind. "MUZ::ERR_WRONG_PARAM" for an empty
  // core, page or annotation. Trap networks are TrapNet objects, printer
  // marks PrinterMark and 3D ThreeD objects; unknown subtypes plain Annotation objects.
  static Ptr Create(Core::Ptr core, PagePtrADP page, AnnotationPtrADP annotation);

  // Wraps an existing dictionary: "MUZ::ERR_WRONG_PARAM" for an empty
  // annotation or page, "MUZ::ERR_INCONSISTENCY" for an empty core.
  Annotation(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core);
  // Fills a new, registered dictionary: Subtype, Rect, NM (a new UUID for an
  // empty name), M, F 0, C 1 1 1. "MUZ::ERR_WRONG_PARAM" for a dictionary
  // that is not indirect, an empty or reversed rectangle and a name another
  // annotation of the page carries (the name as datum).
  Annotation(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page,
             enum ADP::Dictionary_Annotation::Subtype subtype, const RectAltUS& rect, const std::wstring& name);
  virtual ~Annotation();

  // Our artwork document "Annots/<subtype>-<icon>-<N|R|D>.pdf" of the data
  // folder, the subtype by its PDF name, opened read-only and anew on every
  // call; R and D fall back to N when they fail. An empty icon name, then a
  // subtype outside 0 to 23 (the value as datum), then an icon name that is
  // not a plain one (IsIconResourceName) and an appearance that is none of
  // the three are "MUZ::ERR_WRONG_PARAM"; "KOB::externalResourceNotFound"
  // when no folder has the file.
  static std::shared_ptr<Document> GetExtPDFResDoc(enum ADP::Dictionary_Annotation::Subtype subtype,
                                                   const std::string& icon, Appearance appearance);
  // The first page of that artwork: its content operators, moved into
  // operators (emptied first; the caller owns them), and its MediaBox in box.
  // The page's resources stay behind: artwork draws with paths and colours.
  static void GetExtPDFResContent(enum ADP::Dictionary_Annotation::Subtype subtype, const std::string& icon,
                                  Appearance appearance, ADP::Content::Operators& operators, RectAltUS& box);
  const AnnotationPtrADP& GetDictionary() const { return m_annotation; }
  const PagePtrADP& GetPageDictionary() const { return m_page; }
  const Core::Ptr& GetCore() const { return m_core; }

  // Every operation below fails with "MUZ::ERR_OBJECT_NOT_FOUND" when the
  // handle holds no dictionary.

  // The stored subtype (Unknown for one the typed dictionary does not model).
  enum ADP::Dictionary_Annotation::Subtype GetType() const;
  bool IsMarkupAnnotation() const;
  bool IsTextMarkupAnnotation() const;
  bool IsRoot() const;
  bool IsReply() const;
  bool IsStateReply() const;
  bool IsMarkupPopup() const;
  bool IsGroupSubordinate() const;
  std::shared_ptr<Page> GetPage() const;

  bool operator==(const Annotation& other) const;
  bool operator!=(const Annotation& other) const { return !(*this == other); }

  virtual RectAltUS GetRect() const;
  // Refuses NaN and infinite coordinates ("MUZ::ERR_WRONG_PARAM").
  virtual void SetRect(const RectAltUS& rect);
  virtual std::wstring GetContents() const;
  virtual void SetContents(const std::wstring& text);
  // Date from a date object, or the raw text of an /M that is no date;
  // "MUZ::ERR_OBJECT_NOT_FOUND" without /M (date then the no-date value).
  virtual void GetModificationDate(Date& date, std::wstring& text) const;
  void SetModificationDate();
  virtual enum ADP::Dictionary_Annotation::F GetFlags() const;
  virtual void SetFlags(enum ADP::Dictionary_Annotation::F flags);
  // flag must be one of the ten single flag bits ("MUZ::ERR_WRONG_PARAM").
  bool GetFlag(enum ADP::Dictionary_Annotation::F flag) const;
  void SetFlag(enum ADP::Dictionary_Annotation::F flag, bool on);

  std::wstring GetName() const;
  // "MUZ::ERR_WRONG_PARAM" for a name another annotation of the page has.
  void SetName(const std::wstring& name);

  // Border: /BS when present, else /Border.
  double GetBorderLineWidth() const;
  virtual void SetBorderLineWidth(double width);
  // 0 solid, 1 dashed, 2 beveled, 3 inset, 4 underline.
  enum ADP::Dictionary_BorderStyle::S GetBorderStyle() const;
  void SetBorderStyle(enum ADP::Dictionary_BorderStyle::S style);
  LineDashPattern GetBorderDashPattern() const;
  virtual void SetBorderDashPattern(const LineDashPattern& pattern);
  double GetBorderHorizontalCornerRadius() const;
  double GetBorderVerticalCornerRadius() const;
  void SetBorderHorizontalCornerRadius(double radius);
  void SetBorderVerticalCornerRadius(double radius);
  // From /C; clamped to 0..1 when read from a file; a count other than 1, 3
  // or 4 is no colour.
  virtual ColorRGB GetColor() const;
  virtual void SetColor(const ColorRGB& color);

  // The appearance stream of a kind in the current state, empty without /AP;
  // a missing R or D gives N. "MUZ::ERR_PDF_STRUCTURE" for an /AP without N,
  // and for an entry asked that is a state subdictionary without /AS or
  // without the state (the state's name as datum); N is looked up first,
  // so a broken N fails every kind.
  FormPtrADP GetAppStmADP(Appearance appearance) const;
  // Draws one appearance (the stored stream, else the picture the kind
  // generates from its keys, through RenderMissing) into the caller's buffer
  // of width x height pixels in colorSpace (with an alpha channel when alpha
  // is set), rows stride bytes apart (negative: the first row in memory is
  // the top, as in Rendering::Renderer); the buffer shows rect of user space
  // turned by rotation (clockwise, a multiple of 90). The buffer is first
  // filled with background (transparent when empty and alpha is set); where
  // the annotation has nothing to draw for that appearance it ends white (no
  // ink for CMYK), transparent with alpha. Highlights, underlines and
  // squiggles get the page's own content drawn over them, so that the marked
  // text shows on top of the marking. An appearance value that is none of
  // the three draws the normal one. The lookup's errors pass, and a stored
  // stream whose /BBox is flat cannot be fitted ("KOB::operationNotAvailable").
  // Defined with the renderer (muz_render).
  virtual void Render(Appearance appearance, uint8_t* buffer, uint32_t width, uint32_t height, ColorSpace colorSpace,
                      const std::vector<double>& background, bool alpha, int32_t stride, const RectAltUS& rect,
                      const KOB::RightAnglesDegs& rotation) const;
  // Draws a stored stream with a renderer whose area shows rect of user
  // space under rotation, its BBox (carried through its Matrix) stretched
  // onto rect and clipped to. "MUZ::ERR_WRONG_PARAM" for an empty stream;
  // "KOB::operationNotAvailable" for a box of no area. Defined with the
  // renderer.
  void RenderExisting(Rendering::Renderer& renderer, const FormPtrADP& stream, const RectAltUS& rect,
                      const KOB::RightAnglesDegs& rotation) const;
  // Called by Render when the annotation has no appearance stream for
  // appearance, with the renderer over the caller's buffer: a kind that can
  // draw itself from its keys draws that picture and answers true; false
  // when nothing was drawn. The base draws nothing. Nothing is stored in the
  // document.
  virtual bool RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                             const KOB::RightAnglesDegs& rotation) const;
  // The innermost form of a chain of wrapper forms of the normal appearance.
  FormPtrADP FindActiveAppearanceStream() const;

  // Replies and groups: the direct replies and subordinates listed on the page.
  std::vector<Ptr> GetReplies() const;
  std::vector<Ptr> GetGroupSubordinates() const;
  // Makes a markup annotation of the same page that replies to nothing a
  // subordinate of this one; refused ("MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION")
  // on a subordinate, for one with /IRT and for one of another page.
  void AddGroupSubordinate(std::shared_ptr<MarkupAnnotation> subordinate);
  // Links an annotation of the page as reply; a link to itself or one that
  // would close a ring of replies is refused ("MUZ::ERR_WRONG_PARAM").
  void AddReply(AnnotationPtrADP reply) const;
  // New replies of each markup kind: made by the page's AddRoot operation of
  // the kind with the same arguments (whose checks come first), then linked.
  // "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" for an annotation that is neither
  // a root nor a reply; "MUZ::ERR_WRONG_PARAM" without a page dictionary.
  std::shared_ptr<StickyNote> AddReplyStickyNote(const RectAltUS& rect, const std::wstring& name) const;
  std::shared_ptr<FreeText> AddReplyFreeText(const RectAltUS& rect, const std::wstring& name) const;
  std::shared_ptr<Line> AddReplyLine(const RectAltUS& rect, const std::wstring& name) const;
  std::shared_ptr<Square> AddReplySquare(const RectAltUS& rect, const std::wstring& name) const;
  std::shared_ptr<Circle> AddReplyCircle(const RectAltUS& rect, const std::wstring& name) const;
  std::shared_ptr<Polygon> AddReplyPolygon(const RectAltUS& rect, const std::wstring& name) const;
  std::shared_ptr<PolyLine> AddReplyPolyLine(const RectAltUS& rect, const std::wstring& name) const;
  std::shared_ptr<Highlight> AddReplyHighlight(const RectAltUS& rect, bool fit, const std::wstring& name) const;
  std::shared_ptr<Underline> AddReplyUnderline(const RectAltUS& rect, bool fit, const std::wstring& name) const;
  std::shared_ptr<Squiggly> AddReplySquiggly(const RectAltUS& rect, bool fit, const std::wstring& name) const;
  std::shared_ptr<StrikeOut> AddReplyStrikeOut(const RectAltUS& rect, bool fit, const std::wstring& name) const;
  std::shared_ptr<Stamp> AddReplyStamp(const RectAltUS& rect, const std::string& stampName,
                                       const std::wstring& name) const;
  std::shared_ptr<Caret> AddReplyCaret(const RectAltUS& rect, bool paragraph, const std::wstring& name) const;
  std::shared_ptr<Ink> AddReplyInk(const RectAltUS& rect, const std::wstring& name) const;
  std::shared_ptr<FileAttachment> AddReplyFileAttachment(const RectAltUS& rect, const std::wstring& path,
                                                         const std::wstring& description,
                                                         const std::wstring& name) const;
  std::shared_ptr<Sound> AddReplySound(const RectAltUS& rect, const std::wstring& name) const;

  // Review and marked states, kept as state replies (sticky notes with
  // /StateModel and /IRT). The current reply of a model is the one with the
  // latest /M (an undated one ranks earliest; ties: the later in /Annots);
  // review states count through chains of state replies, walked without
  // recursion and each reply once. The getters and setters fail with
  // "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" for an annotation that is neither
  // a root nor a reply.
  // The lookups search this annotation's page for the state replies of
  // annot (normally this annotation's own dictionary); an empty annot is
  // "MUZ::ERR_WRONG_PARAM", a page without Annots "MUZ::ERR_OBJECT_NOT_FOUND".
  AnnotationPtrADP GetMarkedStateAnnotADP(AnnotationPtrADP annot) const;
  AnnotationPtrADP GetReviewStateAnnotADP(AnnotationPtrADP annot) const;
  AnnotationPtrADP GetLatestStateAnnotADP(AnnotationPtrADP annot) const;
  StateMarked GetStateMarked() const;
  StateReview GetStateReview() const;
  // The current reply of each model as a sticky note, empty for none.
  std::shared_ptr<StickyNote> GetStateMarkedReply() const;
  std::shared_ptr<StickyNote> GetStateReviewReply() const;
  // The direct state replies of both models in the page's order; also for a
  // state reply, whose own replies continue a review chain.
  std::vector<std::shared_ptr<StickyNote>> GetStateReplies() const;
  // Marking updates the current "Marked" reply in place or adds one; a
  // review state always adds a reply to the chain, with its pop-up.
  void SetStateMarked(StateMarked state, const std::wstring& user);
  void SetStateReview(StateReview state, const std::wstring& user);

  // Removes the annotation with its pop-up, replies and state replies and
  // detaches its group subordinates. Checks everything first: a failure
  // leaves the document as it was.
  void Delete();

protected:
  // Joining a group names the primary in /IRT, which needs the primary's
  // dictionary to be an object of its own (Modify).
  friend class MarkupAnnotation;

  // Throws "MUZ::ERR_OBJECT_NOT_FOUND" without a dictionary.
  void Check() const;
  // Marks the dictionary modified; a direct one becomes indirect first and
  // the list holding it is marked so that it is written as a reference.
  void Modify() const;
  // "MUZ::ERR_WRONG_PARAM" (the subtype) unless the dictionary's subtype is
  // expected; for the kinds' wrapping constructors.
  void RequireSubtype(int32_t expected) const;
  // The opacity of markup kinds, 1 for others (the generated appearances use it).
  double StoredOpacity() const;
  // The page of a new reply, after the checks every AddReply kind makes.
  std::shared_ptr<Page> ReplyPage() const;
  // Links made as a reply; should linking fail, made leaves the page again.
  template <class Kind> std::shared_ptr<Kind> LinkReply(std::shared_ptr<Kind> made) const;

  // In this order, so that an object lets go of the core first, then of the
  // page dictionary, then of the annotation dictionary.
  AnnotationPtrADP m_annotation;
  PagePtrADP m_page;
  Core::Ptr m_core;

private:
  // GetExtPDFResDoc once the subtype is a checked PDF name.
  static std::shared_ptr<Document> GetExtPDFResDoc(const std::string& subtype, const std::string& icon,
                                                   Appearance appearance);
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
