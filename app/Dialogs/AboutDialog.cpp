#include "app/Dialogs/AboutDialog.h"

#include "app/Common/UIHelpers.h"
#include "common/Library.h"
#include "engine/EngineInfo.h"
#include "pdf/Base.h"
#include "text/Library.h"

#include <QHBoxLayout>
#include <QStringList>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

AboutDialog::AboutDialog(QWidget* parent) : LicensingDialog(2, 2, 2, 2, parent), m_version(nullptr) {
  setObjectName("AboutDialog");
  auto* title = new QHBoxLayout;
  title->setContentsMargins(0, 0, 0, 0);
  title->setSpacing(UIScaled(10));
  title->addWidget(new AppLogoLabel(this), 0, Qt::AlignLeft | Qt::AlignVCenter);
  title->addStretch();
  // Room for the close button beside the title.
  title->addSpacing(UIScaled(28));
  m_mainLayout->addLayout(title);
  m_version = new SmallLabel(QStringLiteral("2.0.9"), this);
  m_version->setObjectName("Version");
  m_version->setToolTip(LibrariesText());
  m_mainLayout->addWidget(m_version);
  auto* notice = new SmallLabel(tr("This program is provided as is, without warranty of any kind. Use it at your own "
                                   "risk and keep copies of the documents you edit."),
                                this);
  notice->setWordWrap(true);
  notice->setFixedWidth(UIScaled(420));
  m_mainLayout->addWidget(notice);
  m_mainLayout->addWidget(new SmallLabel(tr("Document reading, conversion and display libraries of this program."),
                                         this));
  FinishLayout(true);
}

QString AboutDialog::LibrariesText() {
  const QStringList lines{QString::fromStdString(KOB::GetLibraryInfo()), QString::fromStdString(WRT::GetLibraryInfo()),
                          QString::fromStdString(MUZ::GetLibraryInfo()),
                          QString::fromStdString(JYV::GetLibraryInfo())};
  return lines.join(QLatin1Char('\n'));
}

} // namespace Vyk
} // namespace Brevanteclor
