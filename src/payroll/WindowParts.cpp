#include "payroll/WindowParts.h"

#include <QLabel>

namespace payroll {

void Emphasize(QLabel* heading)
{
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    heading->setFont(big);
}

} // namespace payroll
