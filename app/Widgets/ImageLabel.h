#pragma once
// A label that shows one themed image (SVG or pixmap) at a fixed size, with a
// disabled variant where one exists.
#include "app/Widgets/UIThemedWidget.h"

#include <QLabel>

namespace Brevanteclor {
namespace Vyk {

class ImageLabel : public QLabel, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  ImageLabel(const QString& path, int width, int height, QWidget* parent);
  void SetImage(const QString& path, int width, int height);
  void SetImage(UITheme theme, const QString& path, int width, int height);
  void SetUITheme(UITheme theme) override;
  QString GetEnabledImagePath() const { return m_enabledPath; }
  QString GetDisabledImagePath() const { return m_disabledPath; }
  bool IsSvg() const { return m_svg; }

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  QString m_path;
  QString m_enabledPath;
  QString m_disabledPath;
  bool m_svg = false;
};

} // namespace Vyk
} // namespace Brevanteclor
