#pragma once
// One button of a radio-button group. The group is one field whose widgets
// (its /Kids, or the field itself when merged with its only widget) are its
// buttons; /V names the state of the button that is on, "Off" when none is.
// Each widget has an on state of its own (with /Opt: its export value and
// its index) and draws its own N, R and D streams for "Off" and that state,
// from its own Rect, /MK and /BS.
#include "pdf/dal/forms/FormField.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class RadioButton : public FormField {
public:
  typedef std::shared_ptr<RadioButton> Ptr;
  // The on state of one widget: the state name, or (with /Opt) the export
  // value then the state name (the widget's index). V and AS hold the last
  // element, DV the first.
  typedef std::vector<std::string> OnStateName;

  // Wraps an existing button.
  RadioButton(Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget);
  // A new group named name (a partial name: a full stop is
  // "MUZ::ERR_WRONG_PARAM", once the form is ready for fields) with one
  // button at rect, state "0", off; no toggle to off; in the form's /Fields.
  RadioButton(Core::Ptr core, PagePtrADP page, const std::u16string& name, const RectAltUS& rect);
  // A new button at rect on page in the group of other, off, with other's
  // look and a state name no button of the group has. A merged button is
  // split first; the group stays listed once.
  RadioButton(Core::Ptr core, PagePtrADP page, Ptr other, const RectAltUS& rect);

  // The group's widgets: its /Kids in order, or the field itself.
  static void GetAllWidgets(const FieldPtrADP& field, std::vector<FieldPtrADP>& out);
  // "MUZ::ERR_WRONG_PARAM" for an empty pointer; "MUZ::ERR_PDF_STRUCTURE" for
  // an /Opt that does not match the widgets or a widget not of the group.
  static OnStateName GetOnStateName(const FieldPtrADP& field, const FieldPtrADP& widget);

  bool IsChecked() const;
  bool IsCheckedByDefault() const;
  // Turns this button on (the others off, partners in unison on) or off.
  // A read-only group, or turning off under no toggle to off, is
  // "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION".
  void SetChecked(bool on);
  // Writes DV, then resets the group.
  void SetCheckedByDefault(bool on);
  std::u16string GetExportedValue() const;
  // Renames this button's export value (with /Opt, the options; else its
  // states and AS; V stays). "MUZ::ERR_WRONG_PARAM" for an empty value.
  void SetExportedValue(const std::u16string& value);
  // The other buttons of the group, each with the page that lists it;
  // "MUZ::ERR_INCONSISTENCY" for a widget on no page.
  void GetFieldsSameGroup(std::vector<Ptr>& out) const;

  bool HasValue() const override;
  void Reset(bool shared) override;
  bool GetFlag(Flag flag) const override;
  void SetFlag(Flag flag, bool on) override;
  // The DA's size, else the size that fits the dot to the widget.
  double GetFontSize() const override;
  FormPtrADP GetDefaultAppStm(Appearance appearance) const override;
  // The look CreateAppStm would build for the current (default) state, its
  // turned box stretched onto rect; the widget's streams are neither used
  // nor changed. "KOB::operationNotAvailable" for a look of no area.
  bool RenderValue(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& rect,
                   const KOB::RightAnglesDegs& rotation) const override;
  bool RenderDefaultValue(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& rect,
                          const KOB::RightAnglesDegs& rotation) const override;

  // Fills stream with this button's appearance (its widget's Rect, MK, BS;
  // the field's DA) for a kind and state.
  void CreateAppStm(Appearance appearance, bool on, const FormPtrADP& stream) const;
  // A new registered stream filled by CreateAppStm.
  FormPtrADP CreateNewAppStm(Appearance appearance, bool on) const;
  // Gives the widget N, R and D streams under stateName, drawn as this
  // button; existing ones are filled again only when rebuildExisting is set.
  void BuildWidgetAppStms(bool rebuildExisting, const FieldPtrADP& widget, bool on, const std::string& stateName) const;
  // The font-size and colour patches over all streams of one widget.
  bool UpdateAppStms(ADP::Dictionary_InteractiveForm_FieldPtr widget, UserSpace::Unit fontSize);
  bool UpdateAppStms(ADP::Dictionary_InteractiveForm_FieldPtr widget, const RawColor& color);

  // Property changes rebuild (or patch) the streams of every button of the group.
  void SetRect(const RectAltUS& rect) override;
  bool SetFont(std::shared_ptr<const Font> font) override;
  bool SetFontSize(double size) override;
  bool SetFontColor(const Color& color) override;
  bool SetBorderStyle(enum ADP::Dictionary_BorderStyle::S style) override;
  bool SetBorderLineWidth(double width) override;
  bool SetBorderColor(const ColorRGBT& color) override;
  bool SetBGColor(const ColorRGBT& color) override;
  bool SetBorderDashPattern(const LineDashPattern& pattern) override;

private:
  // Both states of one widget, resp. of every widget of the group.
  void RebuildWidget(const FieldPtrADP& widget) const;
  void RebuildGroup() const;
  // Gives each widget the state on (its own state name) or "Off" as SetChecked does.
  void ApplyState(bool on);
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
