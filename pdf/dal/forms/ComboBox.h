#pragma once
// A combo box: one value, an option chosen from /Opt or, when the box is
// editable, a text of the user's own. Its widget shows the value's display
// text in the default appearance inside its background and border.
#include "pdf/dal/forms/FormField.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class ComboBox : public FormField {
public:
  typedef std::shared_ptr<ComboBox> Ptr;

  struct Selection {
    int32_t kind = 0;                       // 0 none, 1 an option by index, 2 a text that is no option
    size_t index = static_cast<size_t>(-1); // the option for kind 1, all bits set otherwise
    std::wstring text;  // the text for kind 2
    // Kinds differ: unequal; options by index, texts by text.
    // "MUZ::ERR_INCONSISTENCY" for two selections of an unknown kind.
    bool operator==(const Selection& other) const;
  };

  ComboBox(Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget);
  // A new combo box named name (a partial name: "." is
  // "MUZ::ERR_WRONG_PARAM") merged with its widget at rect on page, without
  // options or value, committing on selection change.
  ComboBox(Core::Ptr core, PagePtrADP page, const std::u16string& name, const RectAltUS& rect);

  Options GetOptions() const { return ReadOptions(); }
  // The value: an option, a typed text (with Edit, also when there is no
  // option list) or none. Several values read as none; without a value, the
  // default value.
  Selection GetSelection() const;
  // The option the default value names; all bits set when none.
  size_t GetDefaultSelection() const;
  // Checks everything first ("MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" read-only
  // or a typed text without Edit, "MUZ::ERR_WRONG_PARAM" an unknown kind or an
  // index out of range), then writes /V (the export value) and rebuilds.
  void SetSelection(const Selection& selection);
  // All bits set removes the default value; then Reset(false).
  void SetDefaultSelection(size_t index);
  // Replaces /Opt (pairs), compared by values and texts; then the
  // appearance and Reset(false).
  void SetOptions(Options options);

  bool GetFlag(Flag flag) const override;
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

  // Draws option index as one entry of the drop-down list into the caller's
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
  void CreateAppStm(Appearance appearance, const Selection& selection, const FormPtrADP& stream) const;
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
  Selection DefaultAsSelection() const;
  void Rebuild() { BuildAppStms(GetSelection()); }
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
