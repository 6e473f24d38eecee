#pragma once
// A text field. Its value and default value are the text strings of the
// nearest /V and /DV up the tree (a name /V is read as its text). Every
// change of the value rebuilds the widget's N, R and D streams: background,
// border, and the text in the default appearance's font, size and colour,
// placed by /Q, one character a cell for comb fields, wrapped for
// multi-line fields and masked for password fields. A password field's
// value is never written into the document: it is kept in memory, for the
// time the document is open, for form submission.
#include "pdf/dal/forms/FormField.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Text : public FormField {
public:
  typedef std::shared_ptr<Text> Ptr;

  Text(Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget);
  // A new empty field named name (a partial name: "." is
  // "MUZ::ERR_WRONG_PARAM") merged with its widget at rect on page: DA Helv 10
  // black, gray border, white background, listed in the form's /Fields and
  // the page's /Annots, with its appearance streams.
  Text(Core::Ptr core, PagePtrADP page, const std::u16string& name, const RectAltUS& rect);

  bool GetFlag(Flag flag) const override;
  void SetFlag(Flag flag, bool on) override;
  bool HasValue() const override;
  void Reset(bool shared) override;

  // The value; the default value when no dictionary up the tree has one.
  std::u16string GetText() const;
  std::u16string GetDefaultText() const;
  // Writes /V (cut to MaxLen code units) and rebuilds the appearance; a
  // password field keeps the text in memory instead. Nothing when the text
  // is the current one. "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" for a
  // read-only field.
  void SetText(const std::u16string& text);
  // Writes (an empty text removes) /DV, then Reset(false).
  void SetDefaultText(const std::u16string& text);
  // The inherited /MaxLen, 0 without one (or a negative one).
  int64_t GetMaxLen() const;
  // Neither shortens the value nor rebuilds the appearance.
  void SetMaxLen(int64_t maxLen);

  // The widget's stream when the value is the default value, else none.
  FormPtrADP GetDefaultAppStm(Appearance appearance) const override;
  // Draw the widget showing the value (resp. the default value) from a
  // stream built for the call.
  bool RenderValue(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& rect,
                   const KOB::RightAnglesDegs& rotation) const override;
  bool RenderDefaultValue(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& rect,
                          const KOB::RightAnglesDegs& rotation) const override;

  // Rebuilds or creates the N, R and D streams showing text.
  void BuildAppStms(const std::u16string& text);
  void CreateAppStm(Appearance appearance, const std::u16string& text, ADP::Stream_XObject_FormPtr& stream) const;
  FormPtrADP CreateNewAppStm(Appearance appearance, const std::u16string& text) const;
  // Rebuilds the appearance for the current value after a property change.
  void SetRect(const RectAltUS& rect) override;
  bool SetFont(std::shared_ptr<const Font> font) override;
  bool SetFontSize(double size) override;
  bool SetFontColor(const Color& color) override;
  bool SetBorderStyle(enum ADP::Dictionary_BorderStyle::S style) override;
  bool SetBorderLineWidth(double width) override;
  bool SetBorderDashPattern(const LineDashPattern& pattern) override;
  bool SetBorderColor(const ColorRGBT& color) override;
  bool SetBGColor(const ColorRGBT& color) override;

private:
  void Rebuild();
  bool IsPassword() const;
  std::u16string DrawnText(const std::u16string& text) const;
  bool RenderText(Rendering::Renderer& renderer, Appearance kind, const std::u16string& value,
                  const RectAltUS& rect, const KOB::RightAnglesDegs& rotation) const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
