/*
 * Fills the dialog from top to bottom with the icon, the version, the notices and the mark, and
 * calls FinishLayout once the rows are in place. The content is set in the constructor; only the
 * mark has drawing code of its own here.
 */
#include "app/Dialogs/AboutDialog.h"

#include "app/Common/UIHelpers.h"
#include "common/Library.h"
#include "engine/EngineInfo.h"
#include "pdf/Base.h"
#include "text/Library.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QStringList>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

namespace {
// One line a library: common, conversion engine, PDF, text.
QString LibrariesText() {
  const QStringList lines{QString::fromStdString(KOB::GetLibraryInfo()), QString::fromStdString(WRT::GetLibraryInfo()),
                          QString::fromStdString(MUZ::GetLibraryInfo()),
                          QString::fromStdString(JYV::GetLibraryInfo())};
  return lines.join(QLatin1Char('\n'));
}
} // namespace

AboutDialog::AboutDialog(QWidget* parent) : LicensingDialog(2, 2, 2, 2, parent, Qt::WindowFlags()) {
  m_mainLayout->addWidget(new IconLogo(true, this));
  auto* version = new SmallLabel(QStringLiteral("2.0.9"), this);
  // The text is put together once, when the dialog is built.
  version->setToolTip(LibrariesText());
  m_mainLayout->addWidget(version);
  auto* notice = new SmallLabel(tr("This program is provided as is, without warranty of any kind. Use it at your own "
                                   "risk and keep copies of the documents you edit."),
                                this);
  // This text has no line breaks of its own; unwrapped, it would stretch the dialog to the length
  // of one line.
  notice->setWordWrap(true);
  m_mainLayout->addWidget(notice);
  // The product's notice, then the notice of the kit that decodes JPEG 2000
  // and JBIG2 images (OpenJPEG and jbig2dec here), one a line.
  m_mainLayout->addWidget(new SmallLabel(tr("Tovi PDF Reader \u00a9 the Tovi PDF Reader developers.\n"
                                            "JPEG 2000 decoding: OpenJPEG \u00a9 the OpenJPEG authors; "
                                            "JBIG2 decoding: jbig2dec \u00a9 Artifex Software, Inc."),
                                         this));
  // The mark has a fixed size, so the alignment decides where it sits in the wider row.
  m_mainLayout->addWidget(new Logo(this), 0, Qt::AlignRight);
  FinishLayout(true);
}

// At a scale of 1.25 the width 157.5 rounds to 158 and the height is 25.
AboutDialog::Logo::Logo(QWidget* parent) : QWidget(parent) { setFixedSize(UIScaled(126), UIScaled(20)); }

void AboutDialog::Logo::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The drawing is loaded again at each paint and scaled to the whole widget, so no pixmap has to
  // be kept for each scale.
  QSvgRenderer(QStringLiteral(":/Images/LicensingDialogs/Logo.svg")).render(&painter, QRectF(rect()));
}

} // namespace Vyk
} // namespace Brevanteclor
