#include "app/Dialogs/SelectPageRangeDialog.h"

#include "app/Common/UIHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

SelectPageRangeDialog::SelectPageRangeDialog(QWidget* parent) : Dialog(false, parent), m_range(new QLineEdit(this)) {
  RemoveHelpButton();
  setWindowTitle(tr("Select Page Range"));
  auto* grid = new QGridLayout;
  grid->setSpacing(UIScaled(10));
  grid->addWidget(new QLabel(tr("Range:"), this), 0, 0);
  m_range->setMinimumWidth(UIScaled(200));
  grid->addWidget(m_range, 0, 1);
  grid->addWidget(new QLabel(tr("(example: 4-9, 11, 14-19)"), this), 1, 1);
  m_mainLayout->addLayout(grid);
  m_mainLayout->addStretch();
  auto* ok = new StandardButton(tr("&OK"), this);
  auto* cancel = new StandardButton(tr("&Cancel"), this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  AddButtonRow(nullptr, ok, cancel, nullptr, nullptr);
  ok->setDefault(true);
  SetInitialFocus(m_range);
}

QString SelectPageRangeDialog::GetRangeText() const { return m_range->text(); }

bool SelectPageRangeDialog::ParseRanges(const QString& text, quint32 pageCount,
                                        QVector<QPair<quint32, quint32>>& ranges) {
  ranges.clear();
  if (text.isEmpty())
    return false;
  const QStringList items = text.split(',');
  if (items.size() > MaxItems)
    return false;
  QVector<QPair<quint32, quint32>> read;
  for (const QString& item : items) {
    const QStringList parts = item.split('-');
    if (parts.size() > 2)
      return false;
    quint32 numbers[2] = {0, 0};
    for (int i = 0; i < parts.size(); ++i) {
      bool ok = false;
      const uint value = parts[i].trimmed().toUInt(&ok, 10);
      if (!ok || value == 0 || value > pageCount)
        return false;
      numbers[i] = value;
    }
    if (parts.size() == 1)
      numbers[1] = numbers[0];
    read.push_back(qMakePair(std::min(numbers[0], numbers[1]), std::max(numbers[0], numbers[1])));
  }
  ranges = read;
  return true;
}

} // namespace Vyk
} // namespace Brevanteclor
