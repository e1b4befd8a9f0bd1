#include "ServerFixture.h"

#include "platform/db/Error.h"
#include "platform/lang/Conversions.h"

// A date the windows accept (lang::IsDate) is a date the server reads, and both read it as the same moment:
// every form of the table goes through the window's check and through the server's conversion of a date
// typed into an invoice's receipt record.
TEST_F(ServerTest, EveryDateFormTheWindowsAcceptIsReadAlikeByTheServer)
{
    const struct {
        const char* typed;
        QDateTime moment;
    } forms[] = {
        {"7-Mar-2025", QDateTime(QDate(2025, 3, 7), QTime(0, 0))},
        {"07-MAR-2025", QDateTime(QDate(2025, 3, 7), QTime(0, 0))},
        {"7-march-25", QDateTime(QDate(2025, 3, 7), QTime(0, 0))},
        {"7 Mar 2025", QDateTime(QDate(2025, 3, 7), QTime(0, 0))},
        {"Mar 7, 2025", QDateTime(QDate(2025, 3, 7), QTime(0, 0))},
        {"March 7 2025", QDateTime(QDate(2025, 3, 7), QTime(0, 0))},
        {"Sept 7, 2025", QDateTime(QDate(2025, 9, 7), QTime(0, 0))},
        {"Mar 2025", QDateTime(QDate(2025, 3, 1), QTime(0, 0))},
        {"3/7/2025", QDateTime(QDate(2025, 3, 7), QTime(0, 0))},
        {"03/07/2025", QDateTime(QDate(2025, 3, 7), QTime(0, 0))},
        {"3-7-2025", QDateTime(QDate(2025, 3, 7), QTime(0, 0))},
        {"3/7/25", QDateTime(QDate(2025, 3, 7), QTime(0, 0))},
        {"12/31/99", QDateTime(QDate(1999, 12, 31), QTime(0, 0))},
        {"2025-03-07", QDateTime(QDate(2025, 3, 7), QTime(0, 0))},
        {"2025/3/7", QDateTime(QDate(2025, 3, 7), QTime(0, 0))},
        {"2025-03-07T14:30", QDateTime(QDate(2025, 3, 7), QTime(14, 30))},
        {"3/7/2025 14:30:15", QDateTime(QDate(2025, 3, 7), QTime(14, 30, 15))},
        {"3/7/2025 2:30 PM", QDateTime(QDate(2025, 3, 7), QTime(14, 30))},
        {"3/7/2025 2PM", QDateTime(QDate(2025, 3, 7), QTime(14, 0))},
        {"Mar 7 2025 8:05AM", QDateTime(QDate(2025, 3, 7), QTime(8, 5))},
        {" 7-Mar-2025 ", QDateTime(QDate(2025, 3, 7), QTime(0, 0))},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.typed);
        const QString typed = QString::fromUtf8(form.typed);
        ASSERT_TRUE(lang::IsDate(typed));
        EXPECT_EQ(lang::CDate(typed), form.moment);
        db->Execute(QStringLiteral("Billing..spTolv_SaveReceivedInvoice '00000042', 'X','%1', '', ''").arg(typed));
        EXPECT_EQ(scalar("SELECT DateReceived FROM Billing..tbTolvInvoiceReceived WHERE InvoiceNum = '00000042'"),
                  QVariant(form.moment));
    }

    // what neither reads as a date; and a year before the server's calendar, which the window lets through
    for (const char* refused : {"13/45/2026", "2/30/2025", "7-Mxr-2025", "1/1/1700"}) {
        SCOPED_TRACE(refused);
        const QString typed = QString::fromUtf8(refused);
        EXPECT_EQ(lang::IsDate(typed), typed == u"1/1/1700");
        EXPECT_THROW(
            db->Execute(QStringLiteral("Billing..spTolv_SaveReceivedInvoice '00000042', 'X','%1', '', ''").arg(typed)),
            db::Error);
    }
}

// The date texts the hospital's server reads otherwise than a loose reading would: a month is named by its full
// name or its three letters only, an hour alone with AM or PM is a time on 1900-01-01, and a sign or a year of
// five digits makes no date.
TEST_F(ServerTest, DateTextsReadAsTheHospitalsServerReadsThem)
{
    const struct {
        const char* typed;
        std::optional<QDateTime> moment; // none: the server's conversion error
    } forms[] = {
        {"Marzipan 2025", std::nullopt},
        {"7-Junk-2025", std::nullopt},
        {"Junk 7 2025", std::nullopt},
        {"7 Marc 2025", std::nullopt},
        {"Mar 7 +2025", std::nullopt},
        {"Mar +7 2025", std::nullopt},
        {"Mar 7 02025", std::nullopt},
        {"7 Mar 02025", std::nullopt},
        {"7-Mar-02025", std::nullopt},
        {"3/7/2025 +2:30", std::nullopt},
        {"2PM", QDateTime(QDate(1900, 1, 1), QTime(14, 0))},
        {"2 pm", QDateTime(QDate(1900, 1, 1), QTime(14, 0))},
        {"12AM", QDateTime(QDate(1900, 1, 1), QTime(0, 0))},
        {"13PM", std::nullopt},
        {"June 7 2025", QDateTime(QDate(2025, 6, 7), QTime(0, 0))},
        {"7-Jun-2025", QDateTime(QDate(2025, 6, 7), QTime(0, 0))},
        {"September 2025", QDateTime(QDate(2025, 9, 1), QTime(0, 0))},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.typed);
        const QString sql =
            QStringLiteral("Billing..spTolv_SaveReceivedInvoice '00000042', 'X','%1', '', ''").arg(form.typed);
        if (!form.moment) {
            EXPECT_THROW(db->Execute(sql), db::Error);
            continue;
        }
        db->Execute(sql);
        EXPECT_EQ(scalar("SELECT DateReceived FROM Billing..tbTolvInvoiceReceived WHERE InvoiceNum = '00000042'"),
                  QVariant(*form.moment));
    }
}
