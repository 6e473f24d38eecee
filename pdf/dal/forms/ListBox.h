#pragma once
// A list box: options of /Opt selected by /V (their export values) with /I
// (their indices) kept in step. Its widget shows the option texts one a
// line from the first, the selected lines highlighted.
#include "pdf/dal/forms/FormField.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class ListBox : public FormField {
public:
  typedef std::shared_ptr<ListBox> Ptr;
  // Option indices, ascending.
  typedef std::vector<size_t> Selection;

  ListBox(Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget);
  // A new list box named name (a partial name: "." is
  // "MUZ::ERR_WRONG_PARAM") merged with its widget at rect on page, without
  // options, with multiple selection and commit on selection change.
  ListBox(Core::Ptr core, PagePtrADP page, const std::u16string& name, const RectAltUS& rect);

  Options GetOptions() const { return ReadOptions(); }
  // The options the value names (/I when it agrees with /V); without a
  // value, the default selection. Several without MultiSelect read as the
  // first; a value that names no option, or more values than options,
  // selects nothing.
  Selection GetSelection() const;
  Selection GetDefaultSelection() const;
  // "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" read-only or several without
  // MultiSelect; "MUZ::ERR_WRONG_PARAM" an index out of range or twice. Writes
  // /V and /I on the field (an empty selection over an inherited value: an
  // empty /V array) and rebuilds.
  void SetSelection(Selection selection);
  // The same checks (read-only allowed); /DV, then Reset(false).
  void SetDefaultSelection(Selection selection);
  void SetOptions(Options options);

  bool GetFlag(Flag flag) const override;
  // Clearing MultiSelect keeps the first of /V, /I and /DV.
  void SetFlag(Flag flag, bool on) override;
  bool HasValue() const override;
  void Reset(bool shared) override;

  FormPtrADP GetDefaultAppStm(Appearance appearance) const override;
  // Draw the widget showing the value (resp. the default value) from a
  // stream built for the call.
  bool RenderValue(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& rect,
                   const KOB::RightAnglesDegs& rotation) const override;
  bool RenderDefaultValue(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& rect,
                          const KOB::RightAnglesDegs& rotation) const override;

  // Draws option index as one entry of the list into the caller's
  // buffer (the renderer's arguments), highlighted when selected is true and
  // the option is the current selection. No widget:
  // "MUZ::ERR_OBJECT_NOT_FOUND"; an index not below the option count:
  // "MUZ::ERR_WRONG_PARAM" with the index; a widget of negative size:
  // "KOB::wrongParam"; a document without an interactive form:
  // "MUZ::ERR_MM_GENERAL_FAILURE".
  void RenderOption(size_t index, bool selected, uint8_t* buffer, uint32_t width, uint32_t height,
                    ColorSpace colourSpace, const std::vector<double>& background, bool alpha, int32_t stride,
                    const RectAltUS& area, const KOB::RightAnglesDegs& rotation) const;

  void BuildAppStms(const Selection& selection);
  void CreateAppStm(Appearance appearance, const Selection& selection, ADP::Stream_XObject_FormPtr stream) const;
  FormPtrADP CreateNewAppStm(Appearance appearance, const Selection& selection) const;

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
  Selection ReadSelection(bool defaultValue) const;
  // Range and duplicate checks, then sorted.
  Selection Checked(Selection selection, size_t optionCount) const;
  void Rebuild() { BuildAppStms(GetSelection()); }
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
