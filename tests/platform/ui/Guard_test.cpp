/*
 * Checks that ui::Connect lets handlers take none, some or all of a signal's arguments.
 */
#include "platform/ui/Guard.h"
#include "support/QtPrinters.h"

#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

class Emitter : public QObject {
    Q_OBJECT
signals:
    void Moved(int row, const QString& text);
};

TEST(Connect, HandlerTakesTheLeadingArgumentsItWants)
{
    Emitter emitter;
    QObject context;
    QStringList calls;
    // Qt runs handlers in the order they were connected, so the calls read: no argument, the row,
    // then the row with its text.
    ui::Connect(&emitter, &Emitter::Moved, &context, [&] { calls << "none"; });
    ui::Connect(&emitter, &Emitter::Moved, &context, [&](int row) { calls << QString::number(row); });
    ui::Connect(&emitter, &Emitter::Moved, &context,
                [&](int row, const QString& text) { calls << QStringLiteral("%1 %2").arg(row).arg(text); });
    emit emitter.Moved(3, QStringLiteral("x"));
    EXPECT_EQ(calls, (QStringList{"none", "3", "3 x"}));
}

} // namespace

#include "Guard_test.moc"
