/*
 * Each object pushes one override cursor and raises a shared count; held_ lets Release undo both
 * only once, keeping Qt's cursor stack balanced.
 */
#include "platform/ui/Hourglass.h"

#include <QApplication>
#include <QCursor>

namespace ui {
namespace {
int active = 0;
} // namespace

Hourglass::Hourglass()
{
    ++active;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

Hourglass::~Hourglass()
{
    Release();
}

void Hourglass::Release()
{
    if (!held_)
        return;
    held_ = false;
    --active;
    QApplication::restoreOverrideCursor();
}

bool Hourglass::Active()
{
    return active > 0;
}

} // namespace ui
