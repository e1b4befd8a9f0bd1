#include "RenderedStatement.h"

#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "ledger/LedgerCommands.h"
#include "ledger/frmPatientsLedger.h"
#include "platform/components/PatientSearch.h"
#include "platform/report/ShowRecorder.h"
#include "statements/StatementsCommands.h"
#include "statements/frmStatementOfAccountOptions.h"
#include "support/PinnedClock.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// A demo stay whose lines run from December into January, of a patient with a fifty-letter family name and three given
// names holding Ó and Ñ, printed from the ledger as a clerk prints it.
class StatementAcrossTheYearEnd : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    const QString stay = "0000505", hospNum = "00001007";
    const QString family = "DELOSSANTOSMAGBANUAVILLAREALDELACRUZBAUTISTAGARCIA";

    void SetUp() override
    {
        Open(localserver::Seed::Demo);
        AdoptUser({"00101", "ADMINISTRATOR, SYSTEM", "", "(local)", "ADMIN", true});
        ModTOLV::PatientSearch = std::make_shared<components::clsPatientSearch>();
        ModTOLV::PatientSearch->UseConnection(connection_);
        ModTOLV::AdmissionRecord = &ModTOLV::PatientSearch->Admission();
        ModTOLV::PatientQuery = &ModTOLV::PatientSearch->PatientClass();
        ModTOLV::SelectedIsDischarged = true;
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
        ledger::RegisterCommands();
        statements::RegisterCommands();
        ASSERT_EQ(family.size(), 50);
        exec({"UPDATE Patient_Data..tbMaster SET LastName = '" + family +
                  "', FirstName = 'JOSÉ ASUNCIÓN MARÍA', MiddleName = 'PEÑA' WHERE HospNum = '" + hospNum + "'",
              "UPDATE Billing..tbBillDailyBill SET TransDate = '2027-01-02 09:00' WHERE IDNum = '" + stay + "'",
              "UPDATE Billing..tbBillDailyBill SET TransDate = '2026-12-30 14:00' WHERE IDNum = '" + stay +
                  "' AND RefNum = (SELECT min(RefNum) FROM Billing..tbBillDailyBill WHERE IDNum = '" + stay + "')"});
    }

    // The statement of an option, printed from the ledger's statement window.
    report::ShowRecord print(int option)
    {
        report::ShowRecorder shows;
        modals.On<frmStatementOfAccountOptions>([option](frmStatementOfAccountOptions& w) {
            w.optOptions[option]->click();
            if (w.IsLoaded())
                w.Unload();
        });
        modals.On<frmPatientsLedger>([](frmPatientsLedger& ledger) { ledger.cmdOptions[0]->click(); });
        ModTOLV::SelectedAdmissionNumber = stay;
        openers::FindCommand("frmPatientsLedger")(
            {.hospNum = hospNum, .admissionNumber = stay, .layout = ModTOLV::LedgerLayout(1)});
        return shows.Records().value(0);
    }
};

// The complete statement by date lists December's day before January's, and its page heading shows the patient's
// whole name, every given name with its Ó and Ñ.
TEST_F(StatementAcrossTheYearEnd, TheCompleteStatementByDateListsDecemberFirstUnderTheWholeName)
{
    const report::ShowRecord shown = print(11);
    ASSERT_TRUE(shown.report);
    EXPECT_TRUE(shown.layoutPath.endsWith("\\SOACompleteByDate.rpt"));
    const report::Document& doc = shown.report->Fill();
    // The name's cell holds the whole name: it fits its width, or wraps onto further lines of a taller heading.
    int nameCells = 0;
    for (const report::Line& line : doc.pageHeader)
        for (const report::Cell& c : line.cells)
            if (c.text.contains(family)) {
                ++nameCells;
                QFont font(doc.fontFamily);
                font.setPixelSize(std::max(1, qRound(c.style->size * 20)));
                font.setBold(c.style->bold);
                const double width = QFontMetricsF(font).horizontalAdvance(c.text);
                EXPECT_TRUE(width <= c.width || (c.style->wrap && line.height > report::LineHeightFor(c.style->size)))
                    << c.text.toStdString() << " is " << width << " wide in " << c.width;
            }
    EXPECT_EQ(nameCells, 1);
    QStringList days;
    for (const report::Line& line : doc.body)
        if (line.kind == report::LineKind::GroupHeader) {
            QStringList parts;
            for (const report::Cell& c : line.cells)
                parts << c.text.trimmed();
            days << parts.join(u' ').trimmed();
        }
    EXPECT_EQ(days, (QStringList{"Date 12/30/2026", "Date 01/02/2027"}));
    QTemporaryDir out;
    const QString page = RenderedStatement(shown, out.filePath("soa.pdf")).simplified();
    for (const QString& name : {family + ",", QString("JOSÉ"), QString("ASUNCIÓN"), QString("MARÍA"), QString("PEÑA")})
        EXPECT_TRUE(page.contains(name)) << name.toStdString() << "\n" << page.left(1500).toStdString();
}

} // namespace
