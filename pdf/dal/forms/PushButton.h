#pragma once
// A push button: a button field with no value, a caption for each
// appearance kind (/MK CA, RC, AC), an action and three appearance streams
// (N, R, D) drawn from its captions, border, background and the icon its
// /MK holds.
#include "pdf/dal/Action.h"
#include "pdf/dal/forms/FormField.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {


class PushButton : public FormField {
public:
  typedef std::shared_ptr<PushButton> Ptr;

  // Wraps an existing button.
  PushButton(Core::Ptr core, PagePtrADP page, FieldPtrADP field, FieldPtrADP widget);
  // A new button named name (a partial name: a full stop is
  // "MUZ::ERR_WRONG_PARAM", once the form is ready for fields) at rect on page:
  // one dictionary for field and widget, Helv 10 black, gray border and
  // background, listed in the form's /Fields and the page's /Annots, with its
  // three appearance streams.
  PushButton(Core::Ptr core, PagePtrADP page, const std::u16string& name, const RectAltUS& rect);

  // The caption of a kind: N its CA; R its RC, else CA; D its AC, else CA;
  // empty without /MK. Another kind is "MUZ::ERR_WRONG_PARAM".
  std::wstring GetCaption(Appearance appearance) const;
  // Stores the caption (setting N keeps the rollover and down captions shown
  // before) and refreshes that kind's appearance; nothing for the caption
  // already shown.
  void SetCaption(Appearance appearance, std::wstring caption);
  // The caption patch of a kind's streams: true when nothing is left to
  // rebuild (no /AP, no stream of that kind).
  bool UpdateAppStms(Appearance appearance, std::wstring caption);
  // A caption cannot be patched into a stream: always false.
  bool UpdateAppStm(FormPtrADP stream, std::wstring caption);
  // The base's patches over the widget (font name, text colour, the size
  // step) beside the caption patch.
  using FormField::UpdateAppStms;

  // The widget's /A as an action; empty without one.
  Action::Ptr GetAction() const;
  // Sets /A (an empty action removes it).
  void SetAction(Action::Ptr action);

  // Fills stream with the appearance of a kind.
  void CreateAppStm(Appearance appearance, FormPtrADP stream) const;
  // A new registered stream filled by CreateAppStm.
  FormPtrADP CreateNewAppStm(Appearance appearance) const;
  // Rebuilds (or makes) the N, R and D streams; a kind held as a state
  // dictionary becomes one stream.
  void BuildAppStms();

  bool HasValue() const override;
  FormPtrADP GetDefaultAppStm(Appearance appearance) const override;
  void Reset(bool shared) override;
  // Draws the look CreateAppStm would build, its turned box stretched onto
  // rect; the widget's streams are neither used nor changed.
  // "KOB::operationNotAvailable" for a look of no area.
  bool RenderValue(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& rect,
                   const KOB::RightAnglesDegs& rotation) const override;
  bool RenderDefaultValue(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& rect,
                          const KOB::RightAnglesDegs& rotation) const override;

  // Property changes bring the streams in step: the font name and the text
  // colour are patched (rebuilt when that fails), everything else rebuilds;
  // a rectangle of the same size only moves.
  void SetRect(const RectAltUS& rect) override;
  bool SetFont(std::shared_ptr<const Font> font) override;
  bool SetFontSize(double size) override;
  bool SetFontColor(const Color& color) override;
  bool SetBorderStyle(enum ADP::Dictionary_BorderStyle::S style) override;
  bool SetBorderLineWidth(double width) override;
  bool SetBorderColor(const ColorRGBT& color) override;
  bool SetBGColor(const ColorRGBT& color) override;
  bool SetBorderDashPattern(const LineDashPattern& pattern) override;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
