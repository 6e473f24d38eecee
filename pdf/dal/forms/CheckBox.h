#pragma once
// A check box widget. The widgets of one check-box field (its /Kids, or the
// field itself when merged with its only widget) share one value: the field's
// /V names the on state of the checked widgets, "Off" none. Each widget has
// an on-state name of its own (with /Opt: its export value and its index)
// and draws its own normal, rollover and down streams for "Off" and that
// name, from its own Rect, /MK and /BS.
#include "pdf/dal/forms/FormField.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace Rendering {
class Renderer;
}

class CheckBox : public FormField {
public:
  typedef std::shared_ptr<CheckBox> Ptr;
  // The on state of one widget: the state name, or (with /Opt) the export
  // value then the state name (the widget's index). V and AS use the last
  // element, DV the first.
  typedef std::vector<std::string> OnStateName;

  // Wraps an existing field and widget.
  CheckBox(Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget);
  // A new unchecked box: a field named name (a partial name; "." is
  // "MUZ::ERR_WRONG_PARAM") with one widget at rect, in the form's /Fields
  // and the page's /Annots, DA in ZapfDingbats at automatic size, and its
  // appearance streams. The form is made ready for fields first; then
  // everything is checked before the box is written.
  CheckBox(Core::Ptr core, PagePtrADP page, const std::u16string& name, const RectAltUS& rect);
  // A new widget at rect on page for the field of other, drawn with other's
  // look and showing its state. A merged field is split first (its widget
  // entries move to a kid of their own); the field stays listed once.
  CheckBox(Core::Ptr core, PagePtrADP page, const Ptr& other, const RectAltUS& rect);

  // The field's widgets: its /Kids in order, or the field itself.
  static void GetAllWidgets(const FieldPtrADP& field, std::vector<FieldPtrADP>& out);
  // "MUZ::ERR_WRONG_PARAM" for an empty pointer; "MUZ::ERR_PDF_STRUCTURE" for
  // an /Opt that does not match the widgets.
  static OnStateName GetOnStateName(const FieldPtrADP& field, const FieldPtrADP& widget);

  bool IsChecked() const;
  // Writes V on the field and AS on every widget; "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION"
  // for a read-only field.
  void SetChecked(bool on);
  bool IsDefaultChecked() const;
  void SetDefaultChecked(bool on);
  std::u16string GetExportedValue() const;
  // Renames this box's on state on every widget (and V when it named it);
  // with /Opt, the options. "MUZ::ERR_WRONG_PARAM" for an empty value.
  void SetExportedValue(const std::u16string& value);
  // The boxes of the field's other widgets, each with the page that lists
  // it; "MUZ::ERR_INCONSISTENCY" for a widget on no page.
  void GetFieldsSameGroup(std::vector<Ptr>& out) const;

  bool HasValue() const override;
  void Reset(bool shared) override;
  FormPtrADP GetDefaultAppStm(Appearance appearance) const override;
  double GetFontSize() const override;

  void SetRect(const RectAltUS& rect) override;
  bool SetBorderStyle(enum ADP::Dictionary_BorderStyle::S style) override;
  bool SetBorderLineWidth(double width) override;
  bool SetBorderColor(const ColorRGBT& color) override;
  bool SetBGColor(const ColorRGBT& color) override;
  bool SetFontSize(double size) override;
  bool SetFontColor(const Color& color) override;
  bool SetBorderDashPattern(const LineDashPattern& pattern) override;

  // Fills stream with this box's appearance (its widget's Rect, MK, BS; the
  // field's DA) for a kind and state, whichever widget the stream is for.
  void CreateAppStm(Appearance appearance, bool checked, const FormPtrADP& stream) const;
  // Draws the box's state from its look (no stream is stored).
  bool RenderValue(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& rect,
                   const KOB::RightAnglesDegs& rotation) const override;
  // The same for the default state.
  bool RenderDefaultValue(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& rect,
                          const KOB::RightAnglesDegs& rotation) const override;
  // A new registered stream filled by CreateAppStm.
  FormPtrADP NewAppStm(Appearance appearance, bool checked) const;
  // Gives the widget N, R and D streams under name, drawn from this box's
  // look; existing ones are filled again only when regenerate is set.
  void EnsureAppStms(bool regenerate, const FieldPtrADP& widget, bool checked, const std::string& name) const;
  // The size of every Tf (resp. the fill colour governing every text
  // operator; 1, 3 or 4 components, else "MUZ::ERR_WRONG_PARAM") patched
  // into one stream; false when it held nothing to patch (as our own
  // streams, which have no text).
  bool UpdateAppStm(ADP::Stream_XObject_FormPtr stream, UserSpace::Unit size);
  bool UpdateAppStm(ADP::Stream_XObject_FormPtr stream, const RawColor& color);
  // The same over every stream of a widget, N, R and D in turn (states in
  // name order): true without /AP, false at the first stream not patched.
  // "MUZ::ERR_WRONG_PARAM" for an empty widget.
  bool UpdateAppStms(ADP::Dictionary_InteractiveForm_FieldPtr widget, UserSpace::Unit size);
  bool UpdateAppStms(ADP::Dictionary_InteractiveForm_FieldPtr widget, const RawColor& color);

private:
  // Rebuilds both states of every widget of the field, resp. of one.
  void Rebuild() const;
  void RebuildWidget(const FieldPtrADP& widget) const;
  // The state name of a widget as the value is written to it.
  std::string StateNameOf(const FieldPtrADP& widget) const;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
