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

AboutDialog::AboutDialog(QWidget* parent) : LicensingDialog(2, 2, 2, 2, parent) {
  m_mainLayout->addWidget(new IconLogo(true, this));
  auto* version = new SmallLabel(QStringLiteral("2.0.9"), this);
  version->setToolTip(LibrariesText());
  m_mainLayout->addWidget(version);
  auto* notice = new SmallLabel(tr("This program is provided as is, without warranty of any kind. Use it at your own "
                                   "risk and keep copies of the documents you edit."),
                                this);
  notice->setWordWrap(true);
  m_mainLayout->addWidget(notice);
  m_mainLayout->addWidget(new SmallLabel(tr("Document reading, conversion and display libraries of this program."),
                                         this));
  m_mainLayout->addWidget(new Logo(this), 0, Qt::AlignRight);
  FinishLayout(true);
}

AboutDialog::Logo::Logo(QWidget* parent) : QWidget(parent) { setFixedSize(UIScaled(126), UIScaled(20)); }

void AboutDialog::Logo::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QSvgRenderer(QStringLiteral(":/Images/LicensingDialogs/Logo.svg")).render(&painter, QRectF(rect()));
}

QString AboutDialog::LibrariesText() {
  const QStringList lines{QString::fromStdString(KOB::GetLibraryInfo()), QString::fromStdString(WRT::GetLibraryInfo()),
                          QString::fromStdString(MUZ::GetLibraryInfo()),
                          QString::fromStdString(JYV::GetLibraryInfo())};
  return lines.join(QLatin1Char('\n'));
}

} // namespace Vyk
} // namespace Brevanteclor
